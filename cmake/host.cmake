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

# The build options' checks and the signer's, called directly on tables of values
# (tests/build/inputs_test.py, tests/release/signer_test.py), and the compressor's
# dictionary (tests/build/compress_test.py); and one configure of this
# tree, which shows that a refused option reaches the vendor as the checker's line.
add_test(NAME BuildOptions.Checks COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/tests/build/inputs_test.py")
add_test(NAME BuildOptions.SignerChecks COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/tests/release/signer_test.py")
add_test(NAME CompressedRecord.TheStreamReachesNoFurtherBackThanItsDictionary
  COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/tests/build/compress_test.py")
add_test(NAME BuildOptions.AConfigureShowsTheRefusalInOneLine
  COMMAND ${CMAKE_COMMAND} -S ${CMAKE_SOURCE_DIR} -B ${CMAKE_BINARY_DIR}/home_page_host -G ${CMAKE_GENERATOR}
          "-DHomePageHost=https://search.example.com")
set_tests_properties(BuildOptions.AConfigureShowsTheRefusalInOneLine PROPERTIES PASS_REGULAR_EXPRESSION
  "CMake Error at CMakeLists.txt:[0-9]+ \\(message\\):\n   HomePageHost 'https://search.example.com' is refused: it begins with a scheme \\('https://'\\); give the host alone: 'search.example.com'\n")

# The settings text's conversion to GBK with CR LF, and its refusal of a text GBK
# cannot hold.
add_test(NAME SettingsText.ConvertsToGbkAndRefusesWhatGbkCannotHold
  COMMAND sh "${CMAKE_SOURCE_DIR}/tests/build/gbk_crlf_test.sh" "${CMAKE_SOURCE_DIR}/cmake/gbk_crlf.sh")
