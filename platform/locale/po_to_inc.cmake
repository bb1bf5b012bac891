# cmake -DPO_DIR=resources/po -DOUTPUT=catalogs.inc -P po_to_inc.cmake
#
# Turns the catalogs named in PO_DIR/LINGUAS into C++ initialisers: one
# array of {english, translated} per language, then the list of languages. A .po string's escapes
# are C's, so the texts are copied as they stand; fuzzy and untranslated
# entries are left out (the English text stands in for them).
cmake_minimum_required(VERSION 3.20)
file(STRINGS "${PO_DIR}/LINGUAS" linguas REGEX "^[^#]")
set(body "// Generated from ${PO_DIR}; edit the catalogs instead.\n")
set(list "")

string(ASCII 31 separator)

# Every entry of FILE as  msgid<US>msgstr  in VAR, the header left out. A
# semicolon, which would split the list, is written as its octal escape.
function(read_po file var)
  file(STRINGS "${file}" lines ENCODING UTF-8)
  list(TRANSFORM lines REPLACE ";" "\\\\073")
  set(entries "")
  set(field "")
  set(fuzzy OFF)
  set(id "")
  set(str "")
  # A sentinel line ends the last entry.
  list(APPEND lines "#end")
  foreach(line IN LISTS lines)
    if(line MATCHES "^msgid \"(.*)\"$")
      set(field id)
      set(id "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^msgstr \"(.*)\"$")
      set(field str)
      set(str "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^\"(.*)\"$" AND field)
      string(APPEND ${field} "${CMAKE_MATCH_1}")
    else()
      if(field STREQUAL "str")
        if(NOT id STREQUAL "" AND NOT str STREQUAL "" AND NOT fuzzy)
          list(APPEND entries "${id}${separator}${str}")
        endif()
        set(fuzzy OFF)
      endif()
      set(field "")
      if(line MATCHES "^#,.*fuzzy")
        set(fuzzy ON)
      endif()
    endif()
  endforeach()
  set(${var} "${entries}" PARENT_SCOPE)
endfunction()

foreach(language IN LISTS linguas)
  string(STRIP "${language}" language)
  read_po("${PO_DIR}/${language}.po" entries)
  string(MAKE_C_IDENTIFIER "${language}" name)
  string(APPEND body "constexpr CatalogText k${name}[] = {\n")
  foreach(entry IN LISTS entries)
    string(REPLACE "${separator}" "\", \"" pair "${entry}")
    string(APPEND body "    {\"${pair}\"},\n")
  endforeach()
  string(APPEND body "};\n")
  string(APPEND list "    {\"${language}\", k${name}, std::size(k${name})},\n")
endforeach()
string(APPEND body "constexpr Catalog kCatalogs[] = {\n${list}};\n")
file(WRITE "${OUTPUT}.tmp" "${body}")
configure_file("${OUTPUT}.tmp" "${OUTPUT}" COPYONLY)  # rewrites only on change
file(REMOVE "${OUTPUT}.tmp")
