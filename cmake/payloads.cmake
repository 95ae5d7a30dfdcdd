# What the installer carries: the main program, the home-page settings (generated
# from HomePageHost) and the banner picture, as records in read-only data.
set(HomePageHost "search.example.com" CACHE STRING
    "Bare ASCII host of the public web search portal written into the settings")
set(MainProgramImage "" CACHE FILEPATH
    "Executable shipped as quavel.exe; empty for the project's stand-in")
option(CompressPayloads "Store the main program compressed in installer.exe, decoded when it is installed" OFF)
include(cmake/pictures.cmake)

# A bare host: letters, digits, dots and hyphens; no scheme, port, path or slash.
if(NOT HomePageHost MATCHES "^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?$")
  message(FATAL_ERROR "HomePageHost must be a bare ASCII host name, not '${HomePageHost}'")
endif()

set(settings_utf8 "${CMAKE_BINARY_DIR}/payloads/home_page_settings.utf8")
set(settings "${CMAKE_BINARY_DIR}/payloads/home_page_settings.ini")
configure_file(${CMAKE_SOURCE_DIR}/assets/home_page_settings.in "${settings_utf8}" @ONLY NEWLINE_STYLE UNIX)
add_custom_command(OUTPUT "${settings}"
  COMMAND sh ${CMAKE_SOURCE_DIR}/cmake/gbk_crlf.sh "${settings_utf8}" "${settings}"
  DEPENDS "${settings_utf8}" ${CMAKE_SOURCE_DIR}/cmake/gbk_crlf.sh
  COMMENT "Encoding the home-page settings as GBK with CR LF")

if(MainProgramImage)
  set(main_program "${MainProgramImage}")
elseif(WIN32)
  add_subdirectory(assets/standin)
  # A fixed path for the assembler to include and for the build to track.
  set(main_program "${CMAKE_BINARY_DIR}/payloads/standin_main_program.exe")
  add_custom_command(OUTPUT "${main_program}"
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:standin_main_program> "${main_program}"
    DEPENDS standin_main_program)
else()
  # The host has no stand-in to build; any fixed bytes serve its tests.
  set(main_program "${CMAKE_SOURCE_DIR}/assets/standin/standin_main_win32.cpp")
endif()

add_library(installer_payloads OBJECT)
target_embed_records(installer_payloads
  MainProgramImage "${main_program}"
  HomePageSettings "${settings}"
  BannerPicture "${banner_picture}")
add_custom_target(payload_files DEPENDS "${settings}" "${main_program}")
add_dependencies(installer_payloads payload_files)
if(WIN32)
  # The same records with the main program compressed: installer.exe's with
  # CompressPayloads, and beside it, whatever the option says, installer_compressed.exe's
  # for the end-to-end tests.
  add_library(installer_payloads_compressed OBJECT)
  target_embed_records(installer_payloads_compressed
    MainProgramImage "${main_program}"
    HomePageSettings "${settings}"
    BannerPicture "${banner_picture}"
    COMPRESS MainProgramImage)
  add_dependencies(installer_payloads_compressed payload_files)
endif()
if(CompressPayloads)
  set(product_payloads installer_payloads_compressed installer_decoder)
else()
  set(product_payloads installer_payloads installer_without_decoder)
endif()
# What the payload tests compare the embedded records against.
target_compile_definitions(installer_payloads INTERFACE
  "PAYLOAD_HOME_PAGE_HOST=\"${HomePageHost}\""
  "PAYLOAD_MAIN_PROGRAM_FILE=\"${main_program}\"")
if(WIN32)
  # Wine maps an image's sections straight from the file only when they start on page
  # boundaries in it; otherwise it reads every section, payloads included, into private
  # memory when the program loads. Windows maps them either way.
  target_link_options(installer_payloads INTERFACE "LINKER:--file-alignment,4096")
  target_link_options(installer_payloads_compressed INTERFACE "LINKER:--file-alignment,4096")
endif()
