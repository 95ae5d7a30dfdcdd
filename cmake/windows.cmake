# The product for 32-bit Windows, and the tests that run it under Wine.
include(GoogleTest)
# No link time in any image, the embedded stand-in's included: the same sources give
# the same bytes, so a release can be checked against them.
add_link_options(LINKER:--no-insert-timestamp)
include(cmake/payloads.cmake)

# The product formats a few numbers only: msvcrt's printf family, not mingw's
# replacement, which would add ~25 KiB.
target_compile_definitions(product_flags INTERFACE __USE_MINGW_ANSI_STDIO=0)

# Windows 7 and later: the progress bar's error state, SetDefaultDllDirectories.
add_compile_definitions(_WIN32_WINNT=0x0601 WINVER=0x0601)

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/scripts/wine-run ${CMAKE_BINARY_DIR}/wineprefix)

find_library(JPEG_LIBRARY NAMES libjpeg.a jpeg REQUIRED)
find_path(JPEG_INCLUDE_DIR jpeglib.h REQUIRED)

# What each folder's _win32 files call.
target_include_directories(installer_ui SYSTEM PRIVATE ${JPEG_INCLUDE_DIR})
target_link_libraries(installer_ui PUBLIC ${JPEG_LIBRARY} comctl32 gdi32 user32 kernel32)
target_link_libraries(installer_wizard PUBLIC shell32 ole32)
target_link_libraries(installer_app PUBLIC ole32)

# Static, so that no runtime DLL is loaded from beside the program before main runs.
set(static_link -static -static-libgcc -static-libstdc++)

# An installer from the product's libraries, one object of payload records and the
# decoder, or none, that its records need.
function(add_installer name)
  add_executable(${name} WIN32 src/app/main_win32.cpp src/app/installer.rc)
  target_link_libraries(${name} PRIVATE installer_app ${ARGN})
  # The map file feeds bench/size_breakdown.py.
  target_link_options(${name} PRIVATE ${static_link} -s -Wl,--gc-sections -Wl,-Map,${CMAKE_BINARY_DIR}/${name}.map)
  # The resource compiler finds the icon's copy through the include path.
  target_include_directories(${name} PRIVATE "${CMAKE_BINARY_DIR}/pictures")
endfunction()
add_installer(installer ${product_payloads})
# The end-to-end tests install from a compressed main program too.
add_installer(installer_compressed installer_payloads_compressed installer_decoder)
set_property(SOURCE src/app/installer.rc APPEND PROPERTY OBJECT_DEPENDS
  "${window_icon}" ${CMAKE_SOURCE_DIR}/src/app/installer.manifest)
include(cmake/signing.cmake)

# The floor for the start-up benchmark: a bare window and nothing else.
add_executable(bare_window WIN32 bench/bare_window_win32.cpp)
target_link_libraries(bare_window PRIVATE product_flags)
target_link_options(bare_window PRIVATE ${static_link} -s -Wl,--gc-sections)

find_library(GTEST_LIBRARY NAMES libgtest.a REQUIRED)
find_library(GTEST_MAIN_LIBRARY NAMES libgtest_main.a REQUIRED)
find_path(GTEST_INCLUDE_DIR gtest/gtest.h REQUIRED)

# Ring 2: the Win32 side for real, in-process.
file(GLOB win32_test_sources CONFIGURE_DEPENDS tests/win32/*.cpp)
add_executable(win32_tests ${win32_test_sources})
target_include_directories(win32_tests PRIVATE tests)
target_include_directories(win32_tests SYSTEM PRIVATE ${GTEST_INCLUDE_DIR})
target_link_libraries(win32_tests PRIVATE installer_app installer_decoder installer_payloads
  ${GTEST_MAIN_LIBRARY} ${GTEST_LIBRARY})
target_link_options(win32_tests PRIVATE ${static_link})
gtest_discover_tests(win32_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 300
  PROPERTIES RESOURCE_LOCK desktop)

# Ring 3: a driver that runs the real installer.exe with real input.
file(GLOB e2e_sources CONFIGURE_DEPENDS tests/e2e/*.cpp)
add_executable(e2e_tests ${e2e_sources})
target_include_directories(e2e_tests PRIVATE tests)
target_include_directories(e2e_tests SYSTEM PRIVATE ${GTEST_INCLUDE_DIR})
target_link_libraries(e2e_tests PRIVATE installer_app installer_decoder installer_payloads version
  ${GTEST_MAIN_LIBRARY} ${GTEST_LIBRARY})
target_link_options(e2e_tests PRIVATE ${static_link})
add_dependencies(e2e_tests installer installer_compressed)
if(TARGET standin_main_program)
  add_dependencies(e2e_tests standin_main_program)
  # The process tests run copies of the stand-in.
  add_dependencies(win32_tests standin_main_program)
endif()
gtest_discover_tests(e2e_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 300
  PROPERTIES RESOURCE_LOCK desktop ENVIRONMENT "SCREENSHOT_DIR=${CMAKE_SOURCE_DIR}/build/screenshots")

# For scripts/run without a display: a picture of the window, then Esc.
add_executable(snapshot tests/tools/snapshot_win32.cpp tests/e2e/harness.cpp)
target_include_directories(snapshot PRIVATE tests)
target_link_libraries(snapshot PRIVATE installer_ui)
target_link_options(snapshot PRIVATE ${static_link})
add_dependencies(snapshot installer)

# The fatal path under test: a real window, then an allocation that cannot succeed.
add_executable(fatal_probe WIN32 tests/tools/fatal_probe_win32.cpp)
target_link_libraries(fatal_probe PRIVATE installer_app installer_without_decoder installer_payloads)
target_link_options(fatal_probe PRIVATE ${static_link})
add_dependencies(e2e_tests fatal_probe)

# bench/startup_bench.sh: the installer's start-up against the bare window.
add_executable(startup_driver bench/startup_driver_win32.cpp tests/e2e/harness.cpp)
target_include_directories(startup_driver PRIVATE tests)
target_link_libraries(startup_driver PRIVATE installer_ui)
target_link_options(startup_driver PRIVATE ${static_link})
add_dependencies(startup_driver installer bare_window)

# bench/install_bench.sh: what the payload check costs, on its own.
add_executable(checksum_driver bench/checksum_driver_win32.cpp tests/e2e/harness.cpp)
target_include_directories(checksum_driver PRIVATE tests)
target_link_libraries(checksum_driver PRIVATE installer_without_decoder)
target_link_options(checksum_driver PRIVATE ${static_link})

# bench/compress_bench.sh: the decoder's throughput, on its own.
add_executable(decode_driver bench/decode_driver_win32.cpp tests/e2e/harness.cpp)
target_include_directories(decode_driver PRIVATE tests)
target_link_libraries(decode_driver PRIVATE installer_decoder)
target_link_options(decode_driver PRIVATE ${static_link})

include(cmake/release_tests.cmake)
