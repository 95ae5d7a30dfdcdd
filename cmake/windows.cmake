# The product for 32-bit Windows, and the tests that run it under Wine.
include(GoogleTest)
# No link time in any image, the embedded stand-in's included: the same sources give
# the same bytes, so a release can be checked against them.
add_link_options(LINKER:--no-insert-timestamp)
include(cmake/payloads.cmake)

# No C runtime printf in the product; should one come, msvcrt's serves, not mingw's own.
target_compile_definitions(product_flags INTERFACE __USE_MINGW_ANSI_STDIO=0)

# Windows 7 and later: the progress bar's error state, SetDefaultDllDirectories.
add_compile_definitions(_WIN32_WINNT=0x0601 WINVER=0x0601)

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/scripts/wine-run ${CMAKE_BINARY_DIR}/wineprefix)

find_library(JPEG_LIBRARY NAMES libjpeg.a jpeg REQUIRED)
find_path(JPEG_INCLUDE_DIR jpeglib.h REQUIRED)

# The system DLLs beyond kernel32 and msvcrt. The loader resolves a program's imports
# before its first instruction, searching the program's own folder first, so a DLL
# planted in a download folder would be loaded in place of a system one. The product
# therefore imports only what the loader needs before that, kernel32 and msvcrt, and
# links the others through delay-import libraries made from the toolchain's import
# libraries: each is loaded at the first call into it, after the start-up has limited
# the search to the system folder. Any other target that links them imports them as
# usual.
set(delay_loaded_dlls user32 gdi32 comctl32 ole32 shell32 advapi32)
set(delay_import_folder ${CMAKE_BINARY_DIR}/delay_import)
file(MAKE_DIRECTORY ${delay_import_folder})
foreach(dll IN LISTS delay_loaded_dlls)
  find_library(${dll}_import_library NAMES lib${dll}.a REQUIRED)
  set(delay_library ${delay_import_folder}/lib${dll}_delay.a)
  add_custom_command(OUTPUT ${delay_library}
    COMMAND sh ${CMAKE_SOURCE_DIR}/cmake/delay_import_library.sh ${CMAKE_NM} ${CMAKE_DLLTOOL}
      ${CMAKE_OBJCOPY} ${${dll}_import_library} ${delay_library}
    DEPENDS ${CMAKE_SOURCE_DIR}/cmake/delay_import_library.sh ${${dll}_import_library}
    VERBATIM)
  add_custom_target(${dll}_delay_library DEPENDS ${delay_library})
  add_library(system_${dll} INTERFACE)
  add_dependencies(system_${dll} ${dll}_delay_library)
  target_link_libraries(system_${dll} INTERFACE
    "$<IF:$<BOOL:$<TARGET_PROPERTY:DELAY_LOAD_SYSTEM_DLLS>>,${delay_library},${dll}>")
endforeach()

# What each folder's _win32 files call.
target_include_directories(installer_ui SYSTEM PRIVATE ${JPEG_INCLUDE_DIR})
target_link_libraries(installer_ui PUBLIC ${JPEG_LIBRARY} system_comctl32 system_gdi32 system_user32 kernel32)
target_link_libraries(installer_wizard PUBLIC system_shell32 system_ole32)
target_link_libraries(installer_install PUBLIC system_advapi32)
target_link_libraries(installer_app PUBLIC system_ole32)

# Static, so that no runtime DLL is loaded from beside the program before main runs.
set(static_link -static -static-libgcc -static-libstdc++)

include(cmake/resources.cmake)
# An installer from the product's libraries, with the decoder or none, and the objects of
# the compressed records when it carries those: they define the symbols of the stored
# ones that come with the ui library, which are then never taken from its archive. The
# settings' objects are named on the link line too, so that a partner's variant is the
# same link with its own settings' objects (cmake/variants.py).
function(add_installer name)
  add_executable(${name} WIN32 src/app/main_win32.cpp "${resource_object}")
  target_link_libraries(${name} PRIVATE installer_settings installer_app ${ARGN})
  set_target_properties(${name} PROPERTIES DELAY_LOAD_SYSTEM_DLLS ON)
  # The map file feeds bench/size_breakdown.py. Named from the build folder, where the link
  # runs: CMake does not quote a dollar in a link option's path for the shell.
  target_link_options(${name} PRIVATE ${static_link} -s -Wl,--gc-sections -Wl,-Map,${name}.map)
  set_target_properties(${name} PROPERTIES LINK_MAP ${name}.map)
  add_dependencies(${name} take_inputs)
endfunction()
add_installer(installer ${product_payloads})
# The end-to-end tests install from a compressed main program too.
add_installer(installer_compressed installer_payloads_compressed installer_decoder)
include(cmake/release.cmake)

# The floor for the start-up benchmark: a bare window and nothing else.
add_executable(bare_window WIN32 bench/bare_window_win32.cpp)
target_link_libraries(bare_window PRIVATE product_flags)
target_link_options(bare_window PRIVATE ${static_link} -s -Wl,--gc-sections)

find_library(GTEST_LIBRARY NAMES libgtest.a REQUIRED)
find_library(GTEST_MAIN_LIBRARY NAMES libgtest_main.a REQUIRED)
find_path(GTEST_INCLUDE_DIR gtest/gtest.h REQUIRED)

include(cmake/test_support.cmake)
test_support_library(${GTEST_LIBRARY})
target_include_directories(test_support SYSTEM PUBLIC ${GTEST_INCLUDE_DIR})
target_link_options(test_support INTERFACE ${static_link})

# Ring 2: the Win32 side for real, in-process.
file(GLOB win32_test_sources CONFIGURE_DEPENDS tests/win32/*.cpp)
# With the installer's resources, so that the real window in the tests loads its icons
# and binds the common controls it binds in the product.
add_executable(win32_tests ${win32_test_sources} "${resource_object}")
target_link_libraries(win32_tests PRIVATE test_support installer_decoder ${GTEST_MAIN_LIBRARY})
gtest_discover_tests(win32_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 300
  PROPERTIES RESOURCE_LOCK desktop FIXTURES_REQUIRED leftover_links)
# The Wine wrapper's --stop ends its own Xvfb and no other process.
add_test(NAME WineRun.StopEndsOnlyTheXvfbThePidFileRecords
  COMMAND bash ${CMAKE_SOURCE_DIR}/tests/build/wine_run_stop_test.sh ${CMAKE_SOURCE_DIR}/scripts/wine-run)
# Links named like temporaries, which only the Linux side can make, for the clean-up.
foreach(step make check)
  add_test(NAME LeftoverLinks.${step}
    COMMAND sh ${CMAKE_SOURCE_DIR}/tests/build/leftover_links.sh ${step} ${CMAKE_BINARY_DIR}/leftover_links)
endforeach()
set_tests_properties(LeftoverLinks.make PROPERTIES FIXTURES_SETUP leftover_links)
set_tests_properties(LeftoverLinks.check PROPERTIES FIXTURES_CLEANUP leftover_links)

# Ring 3: a driver that runs the real installer.exe with real input.
file(GLOB e2e_sources CONFIGURE_DEPENDS tests/e2e/*.cpp)
add_executable(e2e_tests ${e2e_sources})
target_link_libraries(e2e_tests PRIVATE test_support installer_decoder version ${GTEST_MAIN_LIBRARY})
add_dependencies(e2e_tests installer installer_compressed)
if(TARGET standin_main_program)
  add_dependencies(e2e_tests standin_main_program)
  # The process tests run copies of the stand-in.
  add_dependencies(win32_tests standin_main_program)
endif()
gtest_discover_tests(e2e_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 300
  PROPERTIES RESOURCE_LOCK desktop ENVIRONMENT "SCREENSHOT_DIR=${CMAKE_SOURCE_DIR}/build/screenshots")

# Both rings again, whole, where the system's ANSI code page is not 936: English (1252)
# and Traditional Chinese (950), each test under its own name (CodePage1252.<test>), so
# that a test which holds only at one code page fails. Pictures of those runs land in a
# folder of their own.
# (One variable each through ENVIRONMENT and ENVIRONMENT_MODIFICATION: this CMake's test
# discovery would take a second one of a list for a property's name.)
foreach(code_page_and_locale IN ITEMS "1252;en_US.UTF-8" "950;zh_TW.UTF-8")
  list(GET code_page_and_locale 0 code_page)
  list(GET code_page_and_locale 1 locale)
  gtest_discover_tests(win32_tests TEST_PREFIX CodePage${code_page}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 300
    PROPERTIES RESOURCE_LOCK desktop FIXTURES_REQUIRED leftover_links ENVIRONMENT "WINE_RUN_LOCALE=${locale}")
  gtest_discover_tests(e2e_tests TEST_PREFIX CodePage${code_page}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 300
    PROPERTIES RESOURCE_LOCK desktop ENVIRONMENT "WINE_RUN_LOCALE=${locale}"
      ENVIRONMENT_MODIFICATION "SCREENSHOT_DIR=set:${CMAKE_SOURCE_DIR}/build/screenshots/${code_page}")
endforeach()
# The system's reason once more in a language that neither GBK nor Big5 can write:
# Korean (949), whose messages a conversion to either would turn into question marks.
foreach(target_and_test IN ITEMS "win32_tests;CodePage.IsTheOneThisRunStandsFor"
                                 "e2e_tests;Install.AFailureShowsTheSystemsReasonWhole")
  list(GET target_and_test 0 target)
  list(GET target_and_test 1 name)
  add_test(NAME CodePage949.${name} COMMAND ${target} --gtest_filter=${name})
  set_tests_properties(CodePage949.${name} PROPERTIES RESOURCE_LOCK desktop
    ENVIRONMENT "WINE_RUN_LOCALE=ko_KR.UTF-8"
    PASS_REGULAR_EXPRESSION "\\[       OK \\] ${name} ")
endforeach()

# The window again at the display scales of today's screens, 125, 150 and 200 %: Wine's
# DPI at 120, 144 and 192, each in a prefix of its own that scripts/wine-run makes at that
# DPI (WINE_RUN_DPI) with a screen as much larger. The tests take the DPI from the screen,
# and the first checks that it is the one the run stands for; each must be seen to pass.
# At 144 and 192 the welcome page's picture lands in build/screenshots beside the one at 96.
set(display_scale_win32_tests
  RealWindowOnly.CarriesItsFonts
  DisplayScale.OnANewDpiTheControlsFollowAndEveryStateIsKept)
set(display_scale_e2e_tests
  Window.FollowsTheDpiThisRunStandsFor
  Window.OpensCentredWithItsTitleSizeAndFixedFrame
  Window.ControlsStandWhereTheLayoutPutsThem
  Window.TheClientAreaHoldsThePageContainerAndEveryControlOnIt
  Window.NoCaptionIsWiderThanItsButtonAndNoLabelIsCut
  Window.TheBannerShowsItsBlueFieldAndItsWhiteDisc
  Window.TheBannerIsStretchedWithHalftone
  CodePage.TheWelcomeLabelsShowTheirCharacters
  Install.ThroughAllFivePagesIntoAWineDriveFolderAndFinish)
foreach(dpi IN ITEMS 120 144 192)
  foreach(target IN ITEMS win32_tests e2e_tests)
    foreach(name IN LISTS display_scale_${target})
      add_test(NAME Dpi${dpi}.${name} COMMAND ${CMAKE_SOURCE_DIR}/scripts/wine-run
        ${CMAKE_BINARY_DIR}/wineprefix-dpi${dpi} $<TARGET_FILE:${target}> --gtest_filter=${name})
      set_tests_properties(Dpi${dpi}.${name} PROPERTIES RESOURCE_LOCK desktop
        ENVIRONMENT "WINE_RUN_DPI=${dpi};EXPECTED_DPI=${dpi};SCREENSHOT_DIR=${CMAKE_SOURCE_DIR}/build/screenshots"
        PASS_REGULAR_EXPRESSION "\\[       OK \\] ${name} ")
    endforeach()
  endforeach()
endforeach()

# installer.exe imports at load time only KERNEL32 and msvcrt.
add_test(NAME DelayLoading.TheImportTableNamesOnlyKernel32AndMsvcrt
  COMMAND sh ${CMAKE_SOURCE_DIR}/tests/build/import_table_test.sh ${CMAKE_OBJDUMP} $<TARGET_FILE:installer>)
# Beside it, the test side's own crossing: the tests, the tools and the benchmark drivers
# call no ANSI form of a Windows function, which would take or give text in the
# system's code page. Tried first on a file that does, which it must name.
find_path(WINDOWS_INCLUDE_DIR windows.h REQUIRED)
set(ansi_calls_fixture "${CMAKE_BINARY_DIR}/ansi_calls_fixture/calls_win32.cpp")
file(CONFIGURE OUTPUT "${ansi_calls_fixture}" CONTENT
  "#include <windows.h>\nvoid F() { CreateDirectoryA(\"x\", nullptr); MessageBox(nullptr, \"x\", \"y\", 0); }\n")
add_test(NAME TestSide.TheAnsiCallCheckNamesEachCall
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tests/build/ansi_calls_test.py ${WINDOWS_INCLUDE_DIR} "${ansi_calls_fixture}")
set_tests_properties(TestSide.TheAnsiCallCheckNamesEachCall PROPERTIES
  PASS_REGULAR_EXPRESSION "calls_win32.cpp:2: CreateDirectoryA\n[^\n]*calls_win32.cpp:2: MessageBox\n")
add_test(NAME TestSide.CallsNoAnsiFormOfAWindowsFunction
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tests/build/ansi_calls_test.py ${WINDOWS_INCLUDE_DIR}
          ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/bench)
# Every thunk of installer.exe's code, called through under Wine in a program linked the
# same way.
add_executable(delay_import_probe tests/tools/delay_import_probe_win32.cpp)
target_link_libraries(delay_import_probe PRIVATE installer_app ${product_payloads})
set_target_properties(delay_import_probe PROPERTIES DELAY_LOAD_SYSTEM_DLLS ON)
list(JOIN delay_loaded_dlls ")X(" delay_loaded_list)
target_compile_definitions(delay_import_probe PRIVATE "DELAY_LOADED_DLLS=X(${delay_loaded_list})")
target_link_options(delay_import_probe PRIVATE ${static_link})
add_test(NAME DelayLoading.EveryThunkFindsItsFunctionInTheSystemsDll COMMAND delay_import_probe)

# Planted beside a copy of the installer under the names of system DLLs: it only leaves
# a mark when it is loaded. It imports kernel32 alone, which is loaded before it can be.
add_library(planted_dll SHARED tests/tools/planted_dll_win32.cpp)
set_target_properties(planted_dll PROPERTIES PREFIX "" OUTPUT_NAME planted)
target_link_options(planted_dll PRIVATE -nostdlib -Wl,-e,_DllMain@12 -s)
target_link_libraries(planted_dll PRIVATE kernel32)
add_dependencies(e2e_tests planted_dll)

# For scripts/run without a display: a picture of the window, then Esc.
add_executable(snapshot tests/tools/snapshot_win32.cpp)
target_link_libraries(snapshot PRIVATE test_support)
add_dependencies(snapshot installer)
# The test prefix links the CJK font to its UI font, as Windows does: a button's caption
# under 1252 is then what a user sees, and looks as under 936.
add_test(NAME FontLink.AButtonsCaptionLooksTheSameUnder1252AsUnder936
  COMMAND Python3::Interpreter ${CMAKE_SOURCE_DIR}/tests/build/button_caption_test.py
          ${CMAKE_SOURCE_DIR}/scripts/wine-run ${CMAKE_BINARY_DIR}/wineprefix $<TARGET_FILE:snapshot>
          ${CMAKE_SOURCE_DIR}/build/screenshots/caption)
set_tests_properties(FontLink.AButtonsCaptionLooksTheSameUnder1252AsUnder936 PROPERTIES RESOURCE_LOCK desktop)

# The fatal path under test: a real window, then an allocation that cannot succeed.
add_executable(fatal_probe WIN32 tests/tools/fatal_probe_win32.cpp)
target_link_libraries(fatal_probe PRIVATE installer_app installer_without_decoder)
target_link_options(fatal_probe PRIVATE ${static_link})
add_dependencies(e2e_tests fatal_probe)

# bench/startup_bench.sh: the installer's start-up against the bare window.
add_executable(startup_driver bench/startup_driver_win32.cpp)
target_link_libraries(startup_driver PRIVATE test_support)
add_dependencies(startup_driver installer bare_window)

# bench/install_bench.sh: the installation timed and its memory read from outside, and
# what the payload check costs on its own.
add_executable(install_driver bench/install_driver_win32.cpp)
target_link_libraries(install_driver PRIVATE test_support psapi)
# The drivers that take paths read their arguments in UTF-16: wmain.
target_link_options(install_driver PRIVATE -municode)
add_executable(checksum_driver bench/checksum_driver_win32.cpp)
target_link_libraries(checksum_driver PRIVATE test_support installer_without_decoder)
target_link_options(checksum_driver PRIVATE -municode)

# bench/compress_bench.sh: the decoder's throughput, on its own.
add_executable(decode_driver bench/decode_driver_win32.cpp)
target_link_libraries(decode_driver PRIVATE test_support installer_decoder)
target_link_options(decode_driver PRIVATE -municode)

include(cmake/release_tests.cmake)
