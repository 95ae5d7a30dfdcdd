# The two pictures of the window, replaceable per build. A replacement the program
# cannot show is refused here, when configuring, rather than found blank at run time.
set(BannerPicture "${CMAKE_SOURCE_DIR}/assets/banner.jpg" CACHE FILEPATH
    "Baseline JPEG with three components, drawn across the top of the window")
set(WindowIcon "${CMAKE_SOURCE_DIR}/assets/window_icon.ico" CACHE FILEPATH
    "Icon file with one 128 x 128 image at 32 bits per pixel stored as a DIB")

# Checks the picture named by the option and copies it to a fixed path in the build:
# one the assembler and the resource compiler can name whatever the source path holds,
# and whose copying reruns the check whenever the picture changes.
function(take_picture option kind copy)
  execute_process(COMMAND "${Python3_EXECUTABLE}" "${CMAKE_SOURCE_DIR}/cmake/check_picture.py" ${kind} "${${option}}"
    RESULT_VARIABLE refused ERROR_VARIABLE reason ERROR_STRIP_TRAILING_WHITESPACE)
  if(refused)
    message(FATAL_ERROR "${option} '${${option}}' is refused: ${reason}")
  endif()
  configure_file("${${option}}" "${copy}" COPYONLY)
endfunction()

set(banner_picture "${CMAKE_BINARY_DIR}/pictures/banner.jpg")
set(window_icon "${CMAKE_BINARY_DIR}/pictures/window_icon.ico")
take_picture(BannerPicture banner "${banner_picture}")
take_picture(WindowIcon icon "${window_icon}")
