# What both Windows toolchain files share (mingw-w64-i686.cmake and
# mingw-w64-x86_64.cmake set CMAKE_SYSTEM_PROCESSOR, LENSCALC_MINGW_PREFIX
# and LENSCALC_MINGW_FLAGS, then include this).
#
# The posix thread model is the one that has std::mutex (GoogleTest needs it).
# The MinGW stdio gives printf and strtold C99 behaviour for long double (the
# Microsoft runtime has no 80-bit format).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_C_COMPILER ${LENSCALC_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${LENSCALC_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${LENSCALC_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${LENSCALC_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_C_FLAGS_INIT "${LENSCALC_MINGW_FLAGS} -D__USE_MINGW_ANSI_STDIO=1")
set(CMAKE_CXX_FLAGS_INIT "${LENSCALC_MINGW_FLAGS} -D__USE_MINGW_ANSI_STDIO=1")
# Everything static: the programs need no DLL beyond Windows' own. The
# runtime's binmode.o opens files and the standard streams in binary mode,
# so that what the programs write is byte for byte what they write on Linux
# (no CR before each LF).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -l:binmode.o")
