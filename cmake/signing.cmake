# Authenticode signing of installer.exe, when a signer is given: a PEM certificate and
# key, or a PKCS#12 file with, where it has one, a file holding its password.
set(SigningCertificate "" CACHE FILEPATH "PEM certificate (chain) to sign installer.exe with; empty for no signature")
set(SigningKey "" CACHE FILEPATH "PEM private key of SigningCertificate")
set(SigningPkcs12 "" CACHE FILEPATH "PKCS#12 file with certificate and key, instead of the two PEM files")
set(SigningPasswordFile "" CACHE FILEPATH "File holding the password of SigningPkcs12; empty for none")
set(TimestampUrl "" CACHE STRING "RFC 3161 time-stamping server for the signature; empty for none")

function(require_file option)
  if(NOT EXISTS "${${option}}" OR IS_DIRECTORY "${${option}}")
    message(FATAL_ERROR "${option} must name a file, not '${${option}}'")
  endif()
endfunction()

if(SigningCertificate OR SigningKey)
  if(SigningPkcs12)
    message(FATAL_ERROR "SigningPkcs12 replaces SigningCertificate and SigningKey; give one or the other")
  endif()
  require_file(SigningCertificate)
  require_file(SigningKey)
  set(signer -certs "${SigningCertificate}" -key "${SigningKey}")
  set(signer_files "${SigningCertificate}" "${SigningKey}")
elseif(SigningPkcs12)
  require_file(SigningPkcs12)
  set(signer -pkcs12 "${SigningPkcs12}")
  set(signer_files "${SigningPkcs12}")
  if(SigningPasswordFile)
    require_file(SigningPasswordFile)
    list(APPEND signer -readpass "${SigningPasswordFile}")
    list(APPEND signer_files "${SigningPasswordFile}")
  endif()
elseif(TimestampUrl OR SigningPasswordFile)
  message(FATAL_ERROR "TimestampUrl and SigningPasswordFile need a signer: SigningCertificate and SigningKey, or SigningPkcs12")
else()
  return()
endif()
find_program(OSSLSIGNCODE osslsigncode REQUIRED)

# The signature describes the program as its version block does.
file(STRINGS "${CMAKE_SOURCE_DIR}/src/app/installer.rc" description REGEX "VALUE \"FileDescription\"")
string(REGEX REPLACE ".*\"FileDescription\", \"([^\"]*)\".*" "\\1" description "${description}")
if(TimestampUrl)
  list(APPEND signer -ts "${TimestampUrl}")
endif()

add_custom_command(TARGET installer POST_BUILD
  COMMAND sh "${CMAKE_SOURCE_DIR}/cmake/sign.sh" "${OSSLSIGNCODE}" "$<TARGET_FILE:installer>" "${CMAKE_SOURCE_DIR}"
          -n "${description}" ${signer}
  VERBATIM)
# A new signer signs again.
set_property(TARGET installer APPEND PROPERTY LINK_DEPENDS ${signer_files})
