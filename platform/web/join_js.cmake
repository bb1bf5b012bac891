# The page side of the browser backend: its pieces, in order, joined in one
# function's scope, so that they share its state and the page sees only
# OmbrelixDom (what the pieces share). A plain join: no eval, nothing the
# page's policy forbids.
#
#   cmake -DOUTPUT=<dom.js> -DPIECES=<a.js,b.js,...> -P join_js.cmake
string(REPLACE "," ";" pieces "${PIECES}")
set(text "var OmbrelixDom = (function () {\n'use strict';\n")
foreach(piece IN LISTS pieces)
  file(READ ${piece} content)
  string(APPEND text "${content}")
endforeach()
string(APPEND text "return dom;\n})();\n")
file(WRITE ${OUTPUT}.tmp "${text}")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUTPUT}.tmp ${OUTPUT})
file(REMOVE ${OUTPUT}.tmp)
