# Cross-compiles lenscalc for 64-bit Windows with Debian's MinGW-w64
# (x86-64, g++-mingw-w64-x86-64-posix).
#   cmake -S . -B build-win64 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake
#
# As on Linux x86-64, double arithmetic is SSE2's and long double the x87
# unit's 80-bit format, so no flags are needed for either.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(LENSCALC_MINGW_PREFIX x86_64-w64-mingw32)
set(LENSCALC_MINGW_FLAGS "")
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
