# The program icon's pixels as a C++ initialiser, made at build time from
# the icon grid, for every target that carries the icon in its code (the
# Qt and browser backends, the Linux desktop icons).
#
#   ombrelix_icon_pixels(<output .inc>)
set(OMBRELIX_ICON_TO_ARGB ${CMAKE_CURRENT_LIST_DIR}/icon_to_argb.cmake)
function(ombrelix_icon_pixels output)
  set(grid ${OMBRELIX_ROOT}/resources/icon/ombrelix_icon.txt)
  add_custom_command(OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${grid} -DOUTPUT=${output} -P ${OMBRELIX_ICON_TO_ARGB}
    DEPENDS ${grid} ${OMBRELIX_ICON_TO_ARGB} ${OMBRELIX_ROOT}/resources/icon/icon_grid.cmake
    COMMENT "Program icon pixels from resources/icon/ombrelix_icon.txt")
endfunction()
