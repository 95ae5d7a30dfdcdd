# installer.exe as released (target `release`, what scripts/release builds): signed
# when the options name a signer, and a plain-text build record beside it.
set(installer_image "${CMAKE_BINARY_DIR}/bin/installer.exe")
set(build_record "${CMAKE_BINARY_DIR}/bin/installer.record.txt")
set(signature "${CMAKE_BINARY_DIR}/signing/signature.json")
# The signature describes the program as its version block does.
file(STRINGS "${CMAKE_SOURCE_DIR}/src/app/installer.rc" description REGEX "VALUE \"FileDescription\"")
string(REGEX REPLACE ".*\"FileDescription\", \"([^\"]*)\".*" "\\1" description "${description}")
if(NOT "${SigningCertificate}${SigningKey}${SigningPkcs12}" STREQUAL "")
  # Linked under another name: installer.exe appears only once signed and verified.
  set_target_properties(installer PROPERTIES OUTPUT_NAME installer-unsigned
    RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/unsigned")
  # Checked and signed at every build: a signer's files are read when signing, never
  # named on a command line, and cost less to sign with again than to track.
  file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/signing")
  add_custom_target(signed_installer ALL
    COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/cmake/signer.py" sign
            "${options_file}" "${CMAKE_SOURCE_DIR}" "$<TARGET_FILE:installer>"
            "${installer_image}" "${signature}" "${description}"
    BYPRODUCTS "${installer_image}" "${signature}"
    COMMENT "Signing installer.exe and verifying its signature" VERBATIM)
  add_dependencies(signed_installer installer)
  set(released signed_installer)
else()
  set(released installer)
endif()

set(compiler_line "${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION} (${CMAKE_CXX_COMPILER})")
add_custom_target(release
  COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/cmake/build_record.py" "${CMAKE_BINARY_DIR}"
          "${CMAKE_SOURCE_DIR}" "${installer_image}" "${build_record}" "${signature}"
          "${CMAKE_BUILD_TYPE}" "${compiler_line}" "${CMAKE_CXX_COMPILER}" "${CMAKE_LINKER}"
  BYPRODUCTS "${build_record}"
  COMMENT "Writing the build record beside installer.exe" VERBATIM)
add_dependencies(release ${released})

# What scripts/release --hosts (cmake/variants.py) needs to make a variant as this build
# makes installer.exe, one NAME=VALUE a line: the unsigned link's output, the settings'
# file, its record's source, symbol and object, the names its link writes beside the
# output, and what the build record and the signature say.
get_target_property(settings_source installer_settings EMBED_SOURCE)
get_target_property(settings_symbol installer_settings EMBED_SYMBOLS)
file(GENERATE OUTPUT "${CMAKE_BINARY_DIR}/variant_steps.txt" CONTENT "unsigned=$<TARGET_FILE:installer>
settings=${settings}
settings_template=${settings_template}
settings_source=${settings_source}
settings_symbol=${settings_symbol}
settings_object=$<JOIN:$<TARGET_OBJECTS:installer_settings>,\nsettings_object=>
map=$<TARGET_PROPERTY:installer,LINK_MAP>
build_type=${CMAKE_BUILD_TYPE}
compiler=${compiler_line}
compiler_path=${CMAKE_CXX_COMPILER}
linker=${CMAKE_LINKER}
description=${description}
ninja=${CMAKE_MAKE_PROGRAM}
")
