# cmake -DINPUT=ombrelix_icon.txt -DOUTPUT=icon.json -P icon_to_json.cmake
#
# The icon grid as JSON for the browser program's PNG icons: the palette
# (character -> RRGGBB) and the 32 rows, read by the same function as the
# Windows resource and the Linux pixels.
include(${CMAKE_CURRENT_LIST_DIR}/../../resources/icon/icon_grid.cmake)
ombrelix_read_icon_grid("${INPUT}" icon)
set(palette "")
foreach(char rgb IN ZIP_LISTS icon_chars icon_rgbs)
  if(NOT palette STREQUAL "")
    string(APPEND palette ", ")
  endif()
  string(APPEND palette "\"${char}\": \"${rgb}\"")
endforeach()
set(rows "")
foreach(row IN LISTS icon_rows)
  if(NOT rows STREQUAL "")
    string(APPEND rows ",\n    ")
  endif()
  string(APPEND rows "\"${row}\"")
endforeach()
file(WRITE "${OUTPUT}" "{\n  \"palette\": {${palette}},\n  \"rows\": [\n    ${rows}\n  ]\n}\n")
