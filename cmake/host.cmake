# The portable core on the build machine, with its unit tests.
find_package(GTest REQUIRED)
include(GoogleTest)
include(cmake/payloads.cmake)

file(GLOB host_test_sources CONFIGURE_DEPENDS tests/host/*.cpp)
add_executable(host_tests ${host_test_sources})
target_link_libraries(host_tests PRIVATE installer_app installer_decoder installer_payloads GTest::gtest_main)
target_include_directories(host_tests PRIVATE tests)
gtest_discover_tests(host_tests)
target_compile_definitions(host_tests PRIVATE "BANNER_FILE=\"${CMAKE_SOURCE_DIR}/assets/banner.jpg\"")

# The decoder's test inputs with their records, made by the build's own compressor.
set(fixtures "${CMAKE_BINARY_DIR}/compressed_fixtures")
add_custom_command(OUTPUT "${fixtures}/code_page.record"
  COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/tests/host/compressed_fixtures.py"
          "${CMAKE_SOURCE_DIR}/cmake/compress.py" "${fixtures}"
  DEPENDS "${CMAKE_SOURCE_DIR}/tests/host/compressed_fixtures.py" "${CMAKE_SOURCE_DIR}/cmake/compress.py"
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
# configurations of this tree; a bare host configures.
set(host_refusal "HomePageHost must be a bare ASCII host name")
function(add_home_page_host_test name host)
  add_test(NAME HomePageHost.${name}
    COMMAND ${CMAKE_COMMAND} -S ${CMAKE_SOURCE_DIR} -B ${CMAKE_BINARY_DIR}/home_page_host/${name}
            -G ${CMAKE_GENERATOR} -DHomePageHost=${host})
endfunction()
add_home_page_host_test(RefusesAScheme "https://search.example.com")
add_home_page_host_test(RefusesAPort "search.example.com:8080")
add_home_page_host_test(RefusesAPath "search.example.com/search")
add_home_page_host_test(RefusesATrailingSlash "search.example.com/")
add_home_page_host_test(RefusesNonAscii "搜索.example.com")
set_tests_properties(HomePageHost.RefusesAScheme HomePageHost.RefusesAPort HomePageHost.RefusesAPath
  HomePageHost.RefusesATrailingSlash HomePageHost.RefusesNonAscii
  PROPERTIES PASS_REGULAR_EXPRESSION "${host_refusal}")
add_home_page_host_test(TakesABareHost "mirror-2.search.example.org")
set_tests_properties(HomePageHost.TakesABareHost PROPERTIES FAIL_REGULAR_EXPRESSION "${host_refusal}")

# The settings text's conversion to GBK with CR LF, and its refusal of a text GBK
# cannot hold.
add_test(NAME SettingsText.ConvertsToGbkAndRefusesWhatGbkCannotHold
  COMMAND sh "${CMAKE_SOURCE_DIR}/tests/build/gbk_crlf_test.sh" "${CMAKE_SOURCE_DIR}/cmake/gbk_crlf.sh")
