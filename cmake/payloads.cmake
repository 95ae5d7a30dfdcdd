# What the installer carries: the main program, the home-page settings (generated
# from HomePageHost) and the banner picture, as records in read-only data. The options
# are declared and checked in cmake/options.cmake, whose take_inputs step copies their
# files into the build under the fixed names cmake/inputs.py gives them.

# The host has a file of its own, which the settings are written from.
file(CONFIGURE OUTPUT "${home_page_host_file}" CONTENT "@HomePageHost@" @ONLY)
set(settings_template "${CMAKE_SOURCE_DIR}/assets/home_page_settings.in")
add_custom_command(OUTPUT "${settings_text}"
  COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/cmake/host_name.py" settings "${home_page_host_file}"
          "${settings_template}" "${settings_text}"
  DEPENDS "${home_page_host_file}" "${settings_template}"
          "${CMAKE_SOURCE_DIR}/cmake/host_name.py" "${CMAKE_SOURCE_DIR}/cmake/refusal.py"
  COMMENT "Writing the home-page settings for the host" VERBATIM)
add_custom_command(OUTPUT "${settings}"
  COMMAND sh "${CMAKE_SOURCE_DIR}/cmake/gbk_crlf.sh" "${settings_text}" "${settings}"
  DEPENDS "${settings_text}" "${CMAKE_SOURCE_DIR}/cmake/gbk_crlf.sh"
  COMMENT "Encoding the home-page settings as GBK with CR LF" VERBATIM)

if(NOT MainProgramImage STREQUAL "")
  set(main_program "${taken_MainProgramImage}")
elseif(WIN32)
  add_subdirectory(assets/standin)
  # The same fixed path as a given main program's, for the assembler and the build record.
  set(main_program "${taken_MainProgramImage}")
  add_custom_command(OUTPUT "${main_program}"
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:standin_main_program> "${main_program}"
    DEPENDS standin_main_program VERBATIM)
else()
  # The host has no stand-in to build; any fixed bytes serve its tests.
  set(main_program "${CMAKE_SOURCE_DIR}/assets/standin/standin_main_win32.cpp")
endif()

# The settings, the one payload that follows the host, are a record of their own with
# its own checksum, which an installer links as objects of its own: a partner's variant
# (cmake/variants.py) is these two objects made again for its host and the link, from
# the same commands, while everything else is built once.
add_library(installer_settings OBJECT)
target_embed_records(installer_settings HomePageSettings "${settings}")
add_dependencies(installer_settings payload_files)
target_link_libraries(installer_ui PUBLIC installer_settings)

add_library(installer_payloads OBJECT)
target_embed_records(installer_payloads
  MainProgramImage "${main_program}"
  BannerPicture "${taken_BannerPicture}")
add_custom_target(payload_files DEPENDS "${settings}" "${main_program}")
add_dependencies(installer_payloads payload_files take_inputs)
if(WIN32)
  # The same records with the main program compressed: installer.exe's with
  # CompressPayloads, and beside it, whatever the option says, installer_compressed.exe's
  # for the end-to-end tests. A program links their objects itself; the stored ones come
  # with the ui library.
  add_library(installer_payloads_compressed OBJECT)
  target_embed_records(installer_payloads_compressed
    MainProgramImage "${main_program}"
    BannerPicture "${taken_BannerPicture}"
    COMPRESS MainProgramImage)
  add_dependencies(installer_payloads_compressed payload_files take_inputs)
endif()
if(CompressPayloads)
  set(product_payloads installer_payloads_compressed installer_decoder)
else()
  set(product_payloads installer_without_decoder)
endif()
if(WIN32)
  # Wine maps an image's sections straight from the file only when they start on page
  # boundaries in it; otherwise it reads every section, payloads included, into private
  # memory when the program loads. Windows maps them either way.
  target_link_options(installer_payloads INTERFACE "LINKER:--file-alignment,4096")
  target_link_options(installer_payloads_compressed INTERFACE "LINKER:--file-alignment,4096")
endif()
