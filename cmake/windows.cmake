# Settings for the Windows build (cmake/mingw-w64-i686.cmake cross-compiles
# it). Test programs run under wine through tests/windows/wine-run in one
# session per build folder, which the fixture `wine_session` starts and ends
# (tests/windows/CMakeLists.txt).
set(LENSCALC_WINE_SESSION ${PROJECT_BINARY_DIR}/wine-session)
# A 32-bit prefix for the 32-bit build, a 64-bit one for the 64-bit build.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(LENSCALC_WINE_ARCH win64)
  set(LENSCALC_PE_FORMAT pei-x86-64)
else()
  set(LENSCALC_WINE_ARCH win32)
  set(LENSCALC_PE_FORMAT pei-i386)
endif()
if(CMAKE_CROSSCOMPILING)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tests/windows/wine-run ${LENSCALC_WINE_SESSION})
endif()

# lenscalc_emulated_test(NAME): a test that runs Windows programs under wine:
# it needs the run's wine session and gets a time limit.
function(lenscalc_emulated_test name)
  set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine_session TIMEOUT 300
                                          LABELS windows)
endfunction()

# The tests' high-precision references come from Boost's header-only
# libraries, which hold no platform code: the build machine's serve the
# target too. Only the boost folder is made visible, not the build machine's
# other headers.
if(CMAKE_CROSSCOMPILING AND EXISTS /usr/include/boost)
  file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/host-headers)
  file(CREATE_LINK /usr/include/boost ${PROJECT_BINARY_DIR}/host-headers/boost SYMBOLIC)
  include_directories(SYSTEM ${PROJECT_BINARY_DIR}/host-headers)
endif()
