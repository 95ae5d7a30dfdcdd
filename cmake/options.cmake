# The build options, what a vendor's build may change, one line each (scripts/release
# reads its list of options from these lines). Every option is checked here, before
# anything is built from it, by cmake/inputs.py; a refused one sets input_refusals, one
# line each naming the option and the reason, which the top level reports.
# File options are strings, not FILEPATHs: CMake would turn a backslash in a FILEPATH
# into a slash and split one at a semicolon, and so take another file than the one named.
set(HomePageHost "search.example.com" CACHE STRING "Bare ASCII host of the public web search portal written into the settings")
set(MainProgramImage "" CACHE STRING "32-bit Windows program shipped as quavel.exe; empty for the project's stand-in")
set(BannerPicture "${CMAKE_SOURCE_DIR}/assets/banner.jpg" CACHE STRING "Baseline JPEG with three components, drawn across the top of the window")
set(WindowIcon "${CMAKE_SOURCE_DIR}/assets/window_icon.ico" CACHE STRING "Icon file with one 128 x 128 image at 32 bits per pixel stored as a DIB")
set(SigningCertificate "" CACHE STRING "PEM certificate with its chain to sign installer.exe with; empty for no signature")
set(SigningKey "" CACHE STRING "PEM private key of SigningCertificate")
set(SigningPkcs12 "" CACHE STRING "PKCS#12 file with certificate, chain and key, instead of the two PEM files")
set(SigningPasswordFile "" CACHE STRING "File whose first line is the password of SigningKey or SigningPkcs12; empty for none")
set(TimestampUrl "" CACHE STRING "RFC 3161 time-stamping server for the signature; empty for none")
set(TimestampRoots "" CACHE STRING "PEM file of roots trusted for TimestampUrl's time stamps, beside the signer's and this machine's")
option(CompressPayloads "Store the main program compressed in installer.exe, decoded when it is installed" OFF)
foreach(option MainProgramImage BannerPicture WindowIcon SigningCertificate SigningKey SigningPkcs12 SigningPasswordFile
               TimestampRoots)
  set_property(CACHE ${option} PROPERTY TYPE STRING)  # a folder configured before they were
endforeach()

if(WIN32)
  set(input_platform windows)
  if(NOT "${SigningCertificate}${SigningKey}${SigningPkcs12}" STREQUAL "")
    find_program(OSSLSIGNCODE osslsigncode REQUIRED)
    find_program(OPENSSL openssl REQUIRED)
  endif()
else()
  set(input_platform host)
endif()

# Each value as one argument, whatever it holds: execute_process runs no shell, and
# neither it nor inputs.py evaluates a generator expression.
execute_process(
  COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/cmake/inputs.py" configure
          "${CMAKE_BINARY_DIR}" ${input_platform} "${CMAKE_SOURCE_DIR}"
          "HomePageHost=${HomePageHost}"
          "MainProgramImage=${MainProgramImage}"
          "BannerPicture=${BannerPicture}"
          "WindowIcon=${WindowIcon}"
          "SigningCertificate=${SigningCertificate}"
          "SigningKey=${SigningKey}"
          "SigningPkcs12=${SigningPkcs12}"
          "SigningPasswordFile=${SigningPasswordFile}"
          "TimestampUrl=${TimestampUrl}"
          "TimestampRoots=${TimestampRoots}"
          "CompressPayloads=${CompressPayloads}"
          "OSSLSIGNCODE=${OSSLSIGNCODE}"
          "OPENSSL=${OPENSSL}"
  RESULT_VARIABLE input_refused OUTPUT_VARIABLE input_refusals OUTPUT_STRIP_TRAILING_WHITESPACE)
if(input_refused)
  if(input_refusals STREQUAL "")
    set(input_refusals "cmake/inputs.py could not check the build options (exit status ${input_refused})")
  endif()
  # A line that begins with a blank is one CMake prints as it stands, without wrapping it.
  string(REPLACE "\n" "\n " input_refusals " ${input_refusals}")
  return()
endif()
# Relative paths, made absolute against the folder CMake was started in.
include("${CMAKE_BINARY_DIR}/inputs/resolved.cmake")

# The files are taken into the build at every build, and checked again when they have
# changed: the rest of the build names them only by these fixed paths.
set(taken_main_program "${CMAKE_BINARY_DIR}/payloads/main_program.exe")
set(banner_picture "${CMAKE_BINARY_DIR}/pictures/banner.jpg")
set(window_icon "${CMAKE_BINARY_DIR}/pictures/window_icon.ico")
set(taken_files "${banner_picture}" "${window_icon}")
if(NOT MainProgramImage STREQUAL "")
  list(APPEND taken_files "${taken_main_program}")
endif()
add_custom_target(take_inputs
  COMMAND Python3::Interpreter "${CMAKE_SOURCE_DIR}/cmake/inputs.py" take "${CMAKE_BINARY_DIR}"
  BYPRODUCTS ${taken_files}
  COMMENT "Taking the build's input files" VERBATIM)
