# cmake -DPO_DIR=resources/po -DOUTPUT=catalogs.inc -P po_to_inc.cmake
#
# Turns the template (ombrelix.pot) and the catalogs named in
# PO_DIR/LINGUAS into C++ initialisers, kept small for the Windows
# program: the English texts once, in the template's order, as one string
# of NUL-ended pieces; each language's translations the same way, in the
# same order, an empty piece where a text is fuzzy or untranslated (the
# English text stands in for it). A .po string's escapes are C's, so the
# texts are copied as they stand.
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/po.cmake)

# ENTRIES' texts (the msgids, or with TRANSLATED the msgstrs in the order
# of the template's IDS) as adjacent literals, each ended by "\0" in a
# literal of its own so that no digit after it joins the escape.
function(pieces var ids)
  set(text "")
  foreach(id IN LISTS ids)
    string(APPEND text "\n    \"${id}\" \"\\0\"")
  endforeach()
  set(${var} "${text}" PARENT_SCOPE)
endfunction()

read_po("${PO_DIR}/ombrelix.pot" template)
set(english "")
foreach(entry IN LISTS template)
  string(FIND "${entry}" "${separator}" at)
  string(SUBSTRING "${entry}" 0 ${at} id)
  list(APPEND english "${id}")
endforeach()
list(LENGTH english count)
pieces(english_text "${english}")
set(body "// Generated from ${PO_DIR}; edit the catalogs instead.\n")
string(APPEND body "constexpr std::size_t kTextCount = ${count};\n")
string(APPEND body "constexpr char kEnglish[] =${english_text};\n")

file(STRINGS "${PO_DIR}/LINGUAS" linguas REGEX "^[^#]")
set(list "")
foreach(language IN LISTS linguas)
  string(STRIP "${language}" language)
  read_po("${PO_DIR}/${language}.po" entries)
  set(translated "")
  foreach(id IN LISTS english)
    set(found "")
    foreach(entry IN LISTS entries)
      string(FIND "${entry}" "${separator}" at)
      string(SUBSTRING "${entry}" 0 ${at} key)
      if(key STREQUAL id)
        math(EXPR after "${at} + 1")
        string(SUBSTRING "${entry}" ${after} -1 found)
        break()
      endif()
    endforeach()
    list(APPEND translated "${found}")
  endforeach()
  pieces(language_text "${translated}")
  string(MAKE_C_IDENTIFIER "${language}" name)
  string(APPEND body "constexpr char k${name}[] =${language_text};\n")
  string(APPEND list "    {\"${language}\", k${name}},\n")
endforeach()
string(APPEND body "constexpr Catalog kCatalogs[] = {\n${list}};\n")
file(WRITE "${OUTPUT}.tmp" "${body}")
configure_file("${OUTPUT}.tmp" "${OUTPUT}" COPYONLY)  # rewrites only on change
file(REMOVE "${OUTPUT}.tmp")
