# Cross-compiles lenscalc for 32-bit Windows with Debian's MinGW-w64 (i686).
#   cmake -S . -B build-win32 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake
#
# The posix thread model is the one that has std::mutex (GoogleTest needs it).
# Its long double is the same 80-bit x87 format as on Linux; SSE2 for double
# keeps double arithmetic at double precision, as on x86-64, instead of the
# x87 unit's extended precision, which the exact pairs-of-doubles steps and
# every double store rely on. The MinGW stdio gives printf and strtold C99
# behaviour for long double (the Microsoft runtime has no 80-bit format).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(LENSCALC_MINGW_PREFIX i686-w64-mingw32)
set(CMAKE_C_COMPILER ${LENSCALC_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${LENSCALC_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${LENSCALC_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${LENSCALC_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse -D__USE_MINGW_ANSI_STDIO=1")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse -D__USE_MINGW_ANSI_STDIO=1")
# Everything static: the programs need no DLL beyond Windows' own. The
# runtime's binmode.o opens files and the standard streams in binary mode,
# so that what the programs write is byte for byte what they write on Linux
# (no CR before each LF).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -l:binmode.o")
