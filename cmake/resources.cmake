# The installers' resources: icon, manifest and version block. windres hands its input's
# and include folders' paths to the preprocessor through the shell, which would run a
# backtick or expand a dollar in them; so it compiles copies in a folder of the build
# and is given only their bare names, from that folder.
set(resources "${CMAKE_BINARY_DIR}/resources")
set(resource_object "${resources}/installer.res")
add_custom_command(OUTPUT "${resource_object}"
  COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/src/app/installer.rc"
          "${CMAKE_SOURCE_DIR}/src/app/installer.manifest" "${window_icon}" "${resources}"
  COMMAND ${CMAKE_RC_COMPILER} -O coff -DWINVER=0x0601 -D_WIN32_WINNT=0x0601 -I . installer.rc installer.res
  WORKING_DIRECTORY "${resources}"
  DEPENDS "${CMAKE_SOURCE_DIR}/src/app/installer.rc" "${CMAKE_SOURCE_DIR}/src/app/installer.manifest"
          "${window_icon}"
  COMMENT "Compiling installer.exe's resources" VERBATIM)
file(MAKE_DIRECTORY "${resources}")
set_source_files_properties("${resource_object}" PROPERTIES EXTERNAL_OBJECT TRUE GENERATED TRUE)
