# Authenticode signing of installer.exe, when a certificate and its key are given.
set(SigningCertificate "" CACHE FILEPATH "PEM certificate (chain) to sign installer.exe with; empty for no signature")
set(SigningKey "" CACHE FILEPATH "PEM private key of SigningCertificate")
set(TimestampUrl "" CACHE STRING "RFC 3161 time-stamping server for the signature; empty for none")

if(NOT SigningCertificate AND NOT SigningKey)
  if(TimestampUrl)
    message(FATAL_ERROR "TimestampUrl needs SigningCertificate and SigningKey")
  endif()
  return()
endif()
foreach(option SigningCertificate SigningKey)
  if(NOT EXISTS "${${option}}")
    message(FATAL_ERROR "${option} must name a PEM file, not '${${option}}'")
  endif()
endforeach()
find_program(OSSLSIGNCODE osslsigncode REQUIRED)

# The signature describes the program as its version block does.
file(STRINGS src/app/installer.rc description REGEX "VALUE \"FileDescription\"")
string(REGEX REPLACE ".*\"FileDescription\", \"([^\"]*)\".*" "\\1" description "${description}")

add_custom_command(TARGET installer POST_BUILD
  COMMAND sh "${CMAKE_SOURCE_DIR}/cmake/sign.sh" "${OSSLSIGNCODE}" "$<TARGET_FILE:installer>"
          "${SigningCertificate}" "${SigningKey}" "${description}" "${CMAKE_SOURCE_DIR}" "${TimestampUrl}"
  VERBATIM)
# A new certificate or key signs again.
set_property(TARGET installer APPEND PROPERTY LINK_DEPENDS "${SigningCertificate}" "${SigningKey}")
