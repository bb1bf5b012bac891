# cmake -DPO_DIR=resources/po -DOUTPUT=catalogs.inc -P po_to_inc.cmake
#
# Turns the catalogs named in PO_DIR/LINGUAS into C++ initialisers: one
# array of {english, translated} per language, then the list of languages.
# A .po string's escapes are C's, so the texts are copied as they stand;
# fuzzy and untranslated entries are left out (the English text stands in
# for them).
cmake_minimum_required(VERSION 3.20)
file(STRINGS "${PO_DIR}/LINGUAS" linguas REGEX "^[^#]")
set(body "// Generated from ${PO_DIR}; edit the catalogs instead.\n")
set(list "")

include(${CMAKE_CURRENT_LIST_DIR}/po.cmake)

foreach(language IN LISTS linguas)
  string(STRIP "${language}" language)
  read_po("${PO_DIR}/${language}.po" entries)
  list(FILTER entries INCLUDE REGEX "${separator}.")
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
