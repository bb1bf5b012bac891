# Turns the program icon's text grid (resources/icon/ombrelix_icon.txt) into a C++
# initialiser of 32 x 32 ARGB pixels (0xAARRGGBB, top row first), so the
# program carries its icon without reading a file.
#
#   cmake -DINPUT=<grid> -DOUTPUT=<inc> -P icon_to_argb.cmake

include(${CMAKE_CURRENT_LIST_DIR}/../resources/icon/icon_grid.cmake)
ombrelix_read_icon_grid(${INPUT} grid)
set(chars "${grid_chars}")
set(rgbs "${grid_rgbs}")
set(rows "${grid_rows}")

get_filename_component(source_name ${INPUT} NAME)
set(text "// Generated from ${source_name}; edit that grid, not this file.\n")
foreach(row IN LISTS rows)
  string(LENGTH "${row}" width)
  if(NOT width EQUAL 32)
    message(FATAL_ERROR "${INPUT}: a row is not 32 pixels wide: '${row}'")
  endif()
  set(line "")
  foreach(x RANGE 0 31)
    string(SUBSTRING "${row}" ${x} 1 c)
    if(c STREQUAL ".")
      string(APPEND line "0x00000000u, ")
    else()
      list(FIND chars "${c}" index)
      if(index LESS 0)
        message(FATAL_ERROR "${INPUT}: '${c}' has no colour line")
      endif()
      list(GET rgbs ${index} rgb)
      string(APPEND line "0xFF${rgb}u, ")
    endif()
  endforeach()
  string(APPEND text "${line}\n")
endforeach()

file(WRITE ${OUTPUT}.tmp "${text}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUTPUT}.tmp ${OUTPUT})
file(REMOVE ${OUTPUT}.tmp)
