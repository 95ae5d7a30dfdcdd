# Cross build for 32-bit Windows with Debian's mingw-w64. The posix thread model,
# because GoogleTest needs std::mutex; the product spawns no threads and is built
# with -fno-threadsafe-statics, so nothing of the threading runtime is linked in.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)
set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_ASM_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32 ${CMAKE_CURRENT_LIST_DIR}/../.deps/libjpeg-mingw
    ${CMAKE_CURRENT_LIST_DIR}/../.deps/deflate-mingw
    ${CMAKE_CURRENT_LIST_DIR}/../.deps/gtest-mingw
    ${CMAKE_CURRENT_LIST_DIR}/../.deps/lzma2dec-mingw)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
