# The build options, what a vendor's build may change, declared and checked by
# cmake/inputs.py, which names them: every option is checked here, before anything is
# built from it; a refused one sets input_refusals, one line each naming the option and
# the reason, which the top level reports.
# File options are strings, not FILEPATHs: CMake would turn a backslash in a FILEPATH
# into a slash and split one at a semicolon, and so take another file than the one named.
set(inputs_script "${CMAKE_SOURCE_DIR}/cmake/inputs.py")
execute_process(COMMAND "${Python3_EXECUTABLE}" "${inputs_script}" declare "${CMAKE_BINARY_DIR}" "${CMAKE_SOURCE_DIR}"
                COMMAND_ERROR_IS_FATAL ANY)
include("${CMAKE_BINARY_DIR}/inputs/declared.cmake")

if(WIN32)
  set(input_platform windows)
  if(NOT "${SigningCertificate}${SigningKey}${SigningPkcs12}" STREQUAL "")
    find_program(OSSLSIGNCODE osslsigncode REQUIRED)
    find_program(OPENSSL openssl REQUIRED)
  endif()
else()
  set(input_platform host)
endif()

# Each value whole, whatever it holds: on a command line CMake would split it at a
# semicolon or a bracket, so it goes through a variable of the environment; neither
# execute_process nor inputs.py runs a shell or evaluates a generator expression.
foreach(option IN LISTS build_options)
  set(ENV{BUILD_OPTION_${option}} "${${option}}")
endforeach()
execute_process(
  COMMAND "${Python3_EXECUTABLE}" "${inputs_script}" configure
          "${CMAKE_BINARY_DIR}" ${input_platform} "${CMAKE_SOURCE_DIR}"
          "OSSLSIGNCODE=${OSSLSIGNCODE}" "OPENSSL=${OPENSSL}"
  RESULT_VARIABLE input_refused OUTPUT_VARIABLE input_refusals OUTPUT_STRIP_TRAILING_WHITESPACE)
foreach(option IN LISTS build_options)
  unset(ENV{BUILD_OPTION_${option}})
endforeach()
if(input_refused)
  if(input_refusals STREQUAL "")
    set(input_refusals "cmake/inputs.py could not check the build options (exit status ${input_refused})")
  endif()
  # A line that begins with a blank is one CMake prints as it stands, without wrapping it.
  string(REPLACE "\n" "\n " input_refusals " ${input_refusals}")
  return()
endif()
# Relative paths, made absolute against the folder CMake was started in, and the fixed
# names of the files the build makes of the options (taken_<option>, settings, ...).
include("${CMAKE_BINARY_DIR}/inputs/resolved.cmake")

# The files are taken into the build at every build, and checked again when they have
# changed: the rest of the build names them only by their fixed paths.
add_custom_target(take_inputs
  COMMAND Python3::Interpreter "${inputs_script}" take "${CMAKE_BINARY_DIR}"
  BYPRODUCTS ${taken_files}
  COMMENT "Taking the build's input files" VERBATIM)
