# Checks that every source file includes only from its own folder and the
# folders below it, and that only the Qt front end and its consumers include
# a Qt header. Run as
#   cmake -DSOURCE_DIR=<tree> -P scripts/check-layers.cmake
# It prints every wrong-way include and fails when there is one; the build
# runs it on every invocation (target check_layers), so a wrong-way include
# stops the build.
#
# The floors, lowest first. Each folder may include itself and the folders
# listed after its name; a test folder tests/X sees what X sees, plus X
# itself and tests/support (tests/windows sees what win32 sees, below).
# Folders not in the table (bench, fuzz) sit on top and may include
# anything.
set(floors
  "numeric"
  "geometry numeric"
  "picture numeric"
  "command numeric geometry picture"
  "form numeric geometry picture command"
  "diagram numeric geometry"
  "capi numeric geometry diagram"
  "qt numeric geometry picture command form"
  "win32 numeric geometry picture command form"
  "cli numeric geometry picture command diagram"
  "app numeric geometry picture command form qt win32"
  "support numeric geometry picture"
)
# The folders whose files may include Qt headers (<QWidget>, <QtTest>, ...).
set(qt_folders qt app)
# Test folders named apart from the folder they check, each with that
# folder: tests/windows drives the Windows programs of win32/.
set(tested_folders "windows win32")

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "check-layers: pass -DSOURCE_DIR=<source tree>")
endif()

foreach(row IN LISTS floors)
  string(REPLACE " " ";" row "${row}")
  list(POP_FRONT row folder)
  set(allowed_${folder} ${folder} ${row})
  list(APPEND known_folders ${folder})
endforeach()

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
set(faults 0)
foreach(source IN LISTS sources)
  if(source MATCHES "^(build[^/]*|\\.[^/]*)/")
    continue()
  endif()
  # The folder whose rules apply: tests/X follows X (or the folder it checks).
  if(source MATCHES "^tests/([^/]+)/")
    set(folder ${CMAKE_MATCH_1})
    foreach(pair IN LISTS tested_folders)
      string(REPLACE " " ";" pair "${pair}")
      list(GET pair 0 test_folder)
      if(folder STREQUAL test_folder)
        list(GET pair 1 folder)
      endif()
    endforeach()
    set(qt_folder ${folder})
  elseif(source MATCHES "^([^/]+)/")
    set(folder ${CMAKE_MATCH_1})
    set(qt_folder ${folder})
  else()
    continue()
  endif()
  if(NOT folder IN_LIST known_folders)
    continue()
  endif()
  set(allowed ${allowed_${folder}})
  if(source MATCHES "^tests/")
    list(APPEND allowed support)
  endif()
  file(STRINGS "${SOURCE_DIR}/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
  foreach(line IN LISTS includes)
    if(line MATCHES "#[ \t]*include[ \t]*\"(tests/)?([^/\"]+)/")
      set(target ${CMAKE_MATCH_2})
      if(target IN_LIST known_folders AND NOT target IN_LIST allowed)
        message("${source}: ${folder}/ may not include ${target}/: ${line}")
        math(EXPR faults "${faults} + 1")
      endif()
    elseif(line MATCHES "#[ \t]*include[ \t]*<(Q[A-Za-z]*)")
      if(NOT qt_folder IN_LIST qt_folders)
        message("${source}: only ${qt_folders} may include Qt headers: ${line}")
        math(EXPR faults "${faults} + 1")
      endif()
    endif()
  endforeach()
endforeach()

if(faults GREATER 0)
  message(FATAL_ERROR "check-layers: ${faults} include(s) against the floor order")
endif()
