# The portable core on the build machine, with its unit tests.
find_package(GTest REQUIRED)
include(GoogleTest)
include(cmake/payloads.cmake)
include(cmake/test_support.cmake)
test_support_library(GTest::gtest)

file(GLOB host_test_sources CONFIGURE_DEPENDS tests/host/*.cpp)
add_executable(host_tests ${host_test_sources})
target_link_libraries(host_tests PRIVATE test_support installer_decoder GTest::gmock GTest::gtest_main)
gtest_discover_tests(host_tests)
# What the payload tests compare the embedded records against, as C string literals.
string(REPLACE "\\" "\\\\" main_program_literal "${main_program}")
string(REPLACE "\"" "\\\"" main_program_literal "${main_program_literal}")
target_compile_definitions(host_tests PRIVATE "BANNER_FILE=\"${CMAKE_SOURCE_DIR}/assets/banner.jpg\""
  "PAYLOAD_HOME_PAGE_HOST=\"${HomePageHost}\"" "PAYLOAD_MAIN_PROGRAM_FILE=\"${main_program_literal}\"")

# The decoder's test inputs with their records, made by the build's own compressor.
set(fixtures "${CMAKE_BINARY_DIR}/compressed_fixtures")
add_custom_command(OUTPUT "${fixtures}/code_page.record"
  COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/tests/host/compressed_fixtures.py"
          "${CMAKE_SOURCE_DIR}/cmake/records.py" "${fixtures}"
  DEPENDS "${CMAKE_SOURCE_DIR}/tests/host/compressed_fixtures.py" "${CMAKE_SOURCE_DIR}/cmake/records.py"
          "${CMAKE_SOURCE_DIR}/cmake/compress.py"
  COMMENT "Compressing the decoder's test inputs" VERBATIM)
add_custom_target(compressed_fixtures DEPENDS "${fixtures}/code_page.record")
add_dependencies(host_tests compressed_fixtures)
target_compile_definitions(host_tests PRIVATE "COMPRESSED_FIXTURES=\"${fixtures}\"")
# An empty file embedded in both forms, as the build embeds a main program.
set(empty_file "${CMAKE_BINARY_DIR}/payloads/empty")
file(CONFIGURE OUTPUT "${empty_file}" CONTENT "")
add_library(empty_records OBJECT)
target_embed_records(empty_records EmptyStored "${empty_file}" EmptyCompressed "${empty_file}" COMPRESS EmptyCompressed)
target_link_libraries(host_tests PRIVATE empty_records)

# The configure step's refusal of a home-page host that is not bare, tried on scratch
# configurations of this tree, each with the reason it must give; a bare host, given
# with an empty reason, configures.
function(add_home_page_host_test name host reason)
  add_test(NAME HomePageHost.${name}
    COMMAND ${CMAKE_COMMAND} -S ${CMAKE_SOURCE_DIR} -B ${CMAKE_BINARY_DIR}/home_page_host/${name}
            -G ${CMAKE_GENERATOR} "-DHomePageHost=${host}")
  if(reason STREQUAL "")
    set_tests_properties(HomePageHost.${name} PROPERTIES FAIL_REGULAR_EXPRESSION "is refused")
  else()
    set_tests_properties(HomePageHost.${name} PROPERTIES
      PASS_REGULAR_EXPRESSION "HomePageHost '[^\n]*' is refused: ${reason}")
  endif()
endfunction()
add_home_page_host_test(RefusesAScheme "https://search.example.com"
  "it begins with a scheme \\('https://'\\); give the host alone: 'search.example.com'")
add_home_page_host_test(RefusesAPort "search.example.com:8080" "it has a port \\(':8080'\\)")
add_home_page_host_test(RefusesAPath "search.example.com/search" "it has a path \\('/search'\\)")
add_home_page_host_test(RefusesATrailingSlash "search.example.com/" "it ends in a slash")
add_home_page_host_test(RefusesNonAscii "搜索.example.com"
  "it is not ASCII; its ASCII \\(punycode\\) form is 'xn--u2uy07c.example.com'")
add_home_page_host_test(RefusesAnEmptyHost "" "it is empty")
add_home_page_host_test(RefusesAnEmptyLabel "search..example.com" "it has an empty label")
add_home_page_host_test(RefusesATrailingDot "search.example.com." "it ends in a dot")
add_home_page_host_test(RefusesALeadingHyphen "-search.example.com" "its label '-search' begins with a hyphen")
add_home_page_host_test(RefusesAnUnderscore "search_1.example.com" "it holds '_'")
string(REPEAT "a" 64 long_label)
add_home_page_host_test(RefusesALabelOf64 "${long_label}.example.com" "its label 'a+' is 64 characters long")
string(REPEAT "abc." 63 long_host)
add_home_page_host_test(RefusesAHostOf254 "${long_host}ab" "it is 254 characters long; a host name has at most 253")
add_home_page_host_test(TakesABareHost "mirror-2.search.example.org" "")
string(REPEAT "a" 63 longest_label)
string(REPEAT "abc." 47 longest_host)  # 63 + 1 + 188 + 1 = 253
add_home_page_host_test(TakesTheLongestLabelAndHost "${longest_label}.${longest_host}a" "")

# The settings text's conversion to GBK with CR LF, and its refusal of a text GBK
# cannot hold.
add_test(NAME SettingsText.ConvertsToGbkAndRefusesWhatGbkCannotHold
  COMMAND sh "${CMAKE_SOURCE_DIR}/tests/build/gbk_crlf_test.sh" "${CMAKE_SOURCE_DIR}/cmake/gbk_crlf.sh")
