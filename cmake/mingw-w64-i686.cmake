# Cross-compiles lenscalc for 32-bit Windows with Debian's MinGW-w64 (i686).
#   cmake -S . -B build-win32 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake
#
# Its long double is the same 80-bit x87 format as on Linux; SSE2 for double
# keeps double arithmetic at double precision, as on x86-64, instead of the
# x87 unit's extended precision, which the exact pairs-of-doubles steps and
# every double store rely on.
set(CMAKE_SYSTEM_PROCESSOR i686)
set(LENSCALC_MINGW_PREFIX i686-w64-mingw32)
set(LENSCALC_MINGW_FLAGS "-msse2 -mfpmath=sse")
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64-common.cmake)
