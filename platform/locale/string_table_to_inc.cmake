# cmake -DINPUT=strings.rc -DOUTPUT=builtin_strings.inc -P string_table_to_inc.cmake
#
# Turns the entries of a STRINGTABLE, one per line as  id, "text", into C++
# initialisers {id, "text"},. The resource compiler writes a quote inside a
# string as "", C++ as \"; the other escapes are the same in both.
file(STRINGS "${INPUT}" lines)
set(body "// Generated from ${INPUT}; edit that file instead.\n")
set(count 0)
foreach(line IN LISTS lines)
  if(line MATCHES "^[ \t]*([0-9]+)[ \t]*,[ \t]*\"((\"\"|[^\"])*)\"[ \t]*(//.*)?$")
    string(REPLACE "\"\"" "\\\"" text "${CMAKE_MATCH_2}")
    string(APPEND body "{${CMAKE_MATCH_1}, \"${text}\"},\n")
    math(EXPR count "${count} + 1")
  endif()
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "${INPUT}: no string table entries")
endif()
file(WRITE "${OUTPUT}.tmp" "${body}")
configure_file("${OUTPUT}.tmp" "${OUTPUT}" COPYONLY)  # rewrites only on change
file(REMOVE "${OUTPUT}.tmp")
