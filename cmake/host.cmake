# The portable core on the build machine, with its unit tests.
find_package(GTest REQUIRED)
include(GoogleTest)
include(cmake/payloads.cmake)

file(GLOB host_test_sources CONFIGURE_DEPENDS tests/host/*.cpp)
add_executable(host_tests ${host_test_sources})
target_link_libraries(host_tests PRIVATE installer_app installer_payloads GTest::gtest_main)
target_include_directories(host_tests PRIVATE tests)
gtest_discover_tests(host_tests)
