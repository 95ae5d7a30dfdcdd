# tests/support: what the tests share, one library for every ring, the tools and the
# benchmark drivers. Portable files serve every ring; the _win32 ones only Windows.
#   test_support_library(GTEST_TARGETS...)
function(test_support_library)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
  list(FILTER sources EXCLUDE REGEX "_(win32|host)\\.cpp$")
  file(GLOB platform_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*_${platform}.cpp)
  add_library(test_support STATIC ${sources} ${platform_sources})
  target_include_directories(test_support PUBLIC ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(test_support PUBLIC installer_app ${ARGN})
endfunction()
