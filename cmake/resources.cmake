# The installers' resources: icon, manifest and version block. windres hands its input's
# and include folders' paths to the preprocessor through the shell, which would run a
# backtick or expand a dollar in them; so it compiles copies in a folder of the build
# and is given only their bare names, from that folder. The version block and the
# manifest take the project's version as they are copied.
set(resources "${CMAKE_BINARY_DIR}/resources")
set(resource_object "${resources}/installer.res")
foreach(file installer.rc installer.manifest)
  configure_file("${CMAKE_SOURCE_DIR}/src/app/${file}" "${resources}/${file}" @ONLY)
endforeach()
add_custom_command(OUTPUT "${resource_object}"
  COMMAND ${CMAKE_COMMAND} -E copy "${taken_WindowIcon}" "${resources}"
  COMMAND ${CMAKE_RC_COMPILER} -O coff -DWINVER=0x0601 -D_WIN32_WINNT=0x0601 -I . installer.rc installer.res
  WORKING_DIRECTORY "${resources}"
  DEPENDS "${resources}/installer.rc" "${resources}/installer.manifest" "${taken_WindowIcon}"
  COMMENT "Compiling installer.exe's resources" VERBATIM)
set_source_files_properties("${resource_object}" PROPERTIES EXTERNAL_OBJECT TRUE GENERATED TRUE)
