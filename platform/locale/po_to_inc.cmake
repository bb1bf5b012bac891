# cmake -DPO_DIR=resources/po -DOUTPUT=catalogs.inc -P po_to_inc.cmake
#
# Turns the template (ombrelix.pot) and the catalogs named in
# PO_DIR/LINGUAS into C++ initialisers, kept small for the Windows
# program: the English texts once, in the template's order, as NUL-ended
# pieces; each language's translations the same way, in the same order, an
# empty piece where a text is fuzzy or untranslated (the English text
# stands in for it). The bytes of all of them are then encoded by byte
# pairs: again and again the most frequent pair of neighbouring bytes (no
# NUL among them) is replaced by a byte value the texts do not use, and
# kPairs says what each such value stands for (catalogs.cpp expands them);
# about a third smaller than the texts as they stand. Each byte but the
# NULs is stored turned by half the byte range, so that no piece of a text
# stands in the program as text: package checkers read such pieces (a
# word whose end became a pair) as misspelt words.
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/po.cmake)

# The bytes of TEXT, a .po string with its C escapes, as ",xx" units of
# lower-case hex, each piece ended by ",00".
function(append_piece var text)
  string(HEX "${text}" hex)
  string(REGEX REPLACE "(..)" ",\\1" units "${hex}")
  # An escaped backslash first, so that it starts no other escape.
  string(REPLACE ",5c,5c" ",bs" units "${units}")
  string(REPLACE ",5c,22" ",22" units "${units}")
  string(REPLACE ",5c,6e" ",0a" units "${units}")
  string(REPLACE ",5c,74" ",09" units "${units}")
  string(REPLACE ",5c,30,37,33" ",3b" units "${units}")  # po.cmake's semicolon
  string(REPLACE ",bs" ",5c" units "${units}")
  set(${var} "${${var}}${units},00" PARENT_SCOPE)
endfunction()

read_po("${PO_DIR}/ombrelix.pot" template)
set(english "")
foreach(entry IN LISTS template)
  string(FIND "${entry}" "${separator}" at)
  string(SUBSTRING "${entry}" 0 ${at} id)
  list(APPEND english "${id}")
endforeach()
list(LENGTH english count)

# All texts, English first, then each language in LINGUAS' order.
set(data "")
foreach(id IN LISTS english)
  append_piece(data "${id}")
endforeach()
file(STRINGS "${PO_DIR}/LINGUAS" linguas REGEX "^[^#]")
set(languages "")
foreach(language IN LISTS linguas)
  string(STRIP "${language}" language)
  list(APPEND languages "${language}")
  read_po("${PO_DIR}/${language}.po" entries)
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
    append_piece(data "${found}")
  endforeach()
endforeach()

# The byte values free for pairs.
string(REPLACE "," ";" units "${data}")
list(REMOVE_AT units 0)
list(REMOVE_DUPLICATES units)
set(free "")
foreach(value RANGE 1 255)
  math(EXPR hex "${value}" OUTPUT_FORMAT HEXADECIMAL)
  string(SUBSTRING "${hex}" 2 -1 hex)
  string(LENGTH "${hex}" length)
  if(length EQUAL 1)
    set(hex "0${hex}")
  endif()
  if(NOT hex IN_LIST units)
    list(APPEND free "${hex}")
  endif()
endforeach()

# The most frequent pair of DATA without a NUL, as "first;second;count".
function(most_frequent_pair var data)
  string(REPLACE "," ";" units "${data}")
  list(REMOVE_AT units 0)
  set(previous "00")
  set(best "")
  set(best_count 1)
  foreach(unit IN LISTS units)
    if(NOT unit STREQUAL "00" AND NOT previous STREQUAL "00")
      set(key "p${previous}${unit}")
      if(DEFINED ${key})
        math(EXPR ${key} "${${key}} + 1")
      else()
        set(${key} 1)
      endif()
      if(${${key}} GREATER best_count)
        set(best_count ${${key}})
        set(best "${previous};${unit}")
      endif()
    endif()
    set(previous "${unit}")
  endforeach()
  set(${var} "${best};${best_count}" PARENT_SCOPE)
endfunction()

set(pairs "")
foreach(code IN LISTS free)
  most_frequent_pair(best "${data}")
  list(LENGTH best length)
  if(length LESS 3)
    break()
  endif()
  list(GET best 0 first)
  list(GET best 1 second)
  # Replaced until none is left: a run of one byte overlaps itself.
  set(before "")
  while(NOT before STREQUAL data)
    set(before "${data}")
    string(REPLACE ",${first},${second}," ",${code}," data "${data},")
    string(REGEX REPLACE ",$" "" data "${data}")
  endwhile()
  string(APPEND pairs "  {0x${code}, 0x${first}, 0x${second}},\n")
endforeach()

if(pairs STREQUAL "")
  set(pairs "  {0x00, 0x00, 0x00},\n")  # none: an entry no text reaches
endif()

# Back into one array per catalog: COUNT pieces each.
string(REPLACE "," ";" units "${data}")
list(REMOVE_AT units 0)
set(body "// Generated from ${PO_DIR}; edit the catalogs instead.\n")
string(APPEND body "constexpr std::size_t kTextCount = ${count};\n")
string(APPEND body "// A byte value that stands for a pair: the value, the pair.\n")
string(APPEND body "constexpr unsigned char kPairs[][3] = {\n${pairs}};\n")
set(names "English;${languages}")
set(catalog_index 0)
set(pieces 0)
set(text "")
set(list "")
foreach(unit IN LISTS units)
  if(unit STREQUAL "00")
    string(APPEND text "0x00,")
  else()
    math(EXPR turned "(0x${unit} - 1 + 128) % 255 + 1" OUTPUT_FORMAT HEXADECIMAL)
    string(APPEND text "${turned},")
  endif()
  if(unit STREQUAL "00")
    math(EXPR pieces "${pieces} + 1")
    if(pieces EQUAL count)
      list(GET names ${catalog_index} language)
      string(MAKE_C_IDENTIFIER "${language}" name)
      string(APPEND body "constexpr unsigned char k${name}[] = {${text}};\n")
      if(catalog_index GREATER 0)
        string(APPEND list "    {\"${language}\", k${name}},\n")
      endif()
      math(EXPR catalog_index "${catalog_index} + 1")
      set(pieces 0)
      set(text "")
    endif()
  endif()
endforeach()
string(APPEND body "constexpr Catalog kCatalogs[] = {\n${list}};\n")
file(WRITE "${OUTPUT}.tmp" "${body}")
configure_file("${OUTPUT}.tmp" "${OUTPUT}" COPYONLY)  # rewrites only on change
file(REMOVE "${OUTPUT}.tmp")
