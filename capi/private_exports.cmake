# Writes the shared library's version script: the stable node of
# lenscalc.map, then a private node for lenscalc's own programs naming
# every function and object that the core's libraries define themselves
# (nm's T, D, R and B), and the virtual tables and type information of the
# core's classes (weak, V, though only the file of a class's first virtual
# function defines them). Other weak definitions -- the instantiations of
# templates, the standard library's among them, and inline functions --
# are left out: each program has its own, and none of them holds state.
# Run as
#   cmake -DNM=nm -DSTABLE_MAP=lenscalc.map -DNODE=LENSCALC_PRIVATE_0.1.0
#         -DOUTPUT=exports.map "-DLIBRARIES=a.a;b.a" -P private_exports.cmake
cmake_minimum_required(VERSION 3.25)

foreach(variable NM STABLE_MAP NODE OUTPUT LIBRARIES)
  if(NOT ${variable})
    message(FATAL_ERROR "private_exports: pass -D${variable}=...")
  endif()
endforeach()

execute_process(COMMAND ${NM} --defined-only --extern-only --format=posix ${LIBRARIES}
                OUTPUT_VARIABLE table RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "private_exports: ${NM} failed: ${errors}")
endif()

# A line of the table is "name type [value size]"; an archive's member
# starts with "archive[member]:".
string(REPLACE "\n" ";" lines "${table}")
set(names)
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^([^ ]+) ([A-Za-z])( |$)")
    continue()
  endif()
  set(name ${CMAKE_MATCH_1})
  set(type ${CMAKE_MATCH_2})
  # A class's table, type information or its name (_ZTV, _ZTI, _ZTS),
  # unless the class is the standard library's (std::, __gnu_cxx::, the
  # ABI's __cxxabiv1::).
  set(class_table FALSE)
  if(name MATCHES "^_ZT[VIS]" AND NOT name MATCHES "^_ZT[VIS]N?(S[a-z]|9__gnu_cxx|10__cxxabiv1)")
    set(class_table TRUE)
  endif()
  # The C API's names belong to the stable node alone.
  if(name MATCHES "^lenscalc_")
    continue()
  endif()
  if(type MATCHES "^[TDRB]$" OR (type STREQUAL "V" AND class_table))
    list(APPEND names ${name})
  endif()
endforeach()
list(REMOVE_DUPLICATES names)
list(SORT names)
list(LENGTH names count)
if(count EQUAL 0)
  message(FATAL_ERROR "private_exports: the libraries define no symbol: ${LIBRARIES}")
endif()

file(READ ${STABLE_MAP} script)
string(APPEND script "\n/* Generated from the core's libraries: for lenscalc's own programs only, never stable. */\n")
string(APPEND script "${NODE} {\n  global:\n")
foreach(name IN LISTS names)
  string(APPEND script "    ${name};\n")
endforeach()
string(APPEND script "};\n")
file(WRITE ${OUTPUT} "${script}")
