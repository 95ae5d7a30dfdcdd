# The portable core on the build machine, with its unit tests.
find_package(GTest REQUIRED)
include(GoogleTest)
include(cmake/payloads.cmake)

file(GLOB host_sources CONFIGURE_DEPENDS src/*/*_host.cpp)
add_library(installer_host STATIC ${host_sources})
target_link_libraries(installer_host PUBLIC installer_core)
target_link_libraries(installer_core PUBLIC installer_host)

file(GLOB host_test_sources CONFIGURE_DEPENDS tests/host/*.cpp)
add_executable(host_tests ${host_test_sources})
target_link_libraries(host_tests PRIVATE installer_core installer_host installer_payloads GTest::gtest_main)
target_include_directories(host_tests PRIVATE tests)
# Every release of a text passes through tests/host/text_release_probe.cpp.
target_link_options(host_tests PRIVATE -Wl,--wrap=_Z12TextHeapFreePv)
gtest_discover_tests(host_tests)
target_compile_definitions(host_tests PRIVATE "BANNER_FILE=\"${CMAKE_SOURCE_DIR}/assets/banner.jpg\"")
