# cmake -DCLDR=/usr/share/unicode/cldr/common -DOUTPUT=cldr_tables.inc -P cldr_to_inc.cmake
#
# The two tables the browser's regional settings need, from CLDR's
# supplemental data: each region's current legal tender (the first currency
# of the region with no end date and not marked tender="false"), and the
# likeliest region of each language and language_Script. Both are written
# sorted, for a binary search.
set(supplemental "${CLDR}/supplemental/supplementalData.xml")
set(likely "${CLDR}/supplemental/likelySubtags.xml")
foreach(file IN ITEMS "${supplemental}" "${likely}")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "${file} is missing (Debian's unicode-cldr-core)")
  endif()
endforeach()

file(STRINGS "${supplemental}" lines REGEX "<region iso3166=|<currency iso4217=|</region>|currencyData>")
set(in_data FALSE)
set(region "")
set(currencies "")
foreach(line IN LISTS lines)
  if(line MATCHES "<currencyData>")
    set(in_data TRUE)
  elseif(line MATCHES "</currencyData>")
    set(in_data FALSE)
  elseif(NOT in_data)
    continue()
  elseif(line MATCHES "<region iso3166=\"([A-Z0-9]+)\"")
    set(region "${CMAKE_MATCH_1}")
    set(found FALSE)
  elseif(line MATCHES "</region>")
    set(region "")
  elseif(region AND NOT found AND line MATCHES "<currency iso4217=\"([A-Z]+)\"")
    set(code "${CMAKE_MATCH_1}")
    if(NOT line MATCHES " to=\"" AND NOT line MATCHES "tender=\"false\"")
      list(APPEND currencies "{\"${region}\", \"${code}\"},")
      set(found TRUE)
    endif()
  endif()
endforeach()

file(STRINGS "${likely}" lines REGEX "<likelySubtag from=")
set(regions "")
foreach(line IN LISTS lines)
  # Languages (xx, xxx) and languages with a script (xx_Yyyy) whose region is known.
  if(line MATCHES "from=\"([a-z][a-z][a-z]?(_[A-Z][a-z][a-z][a-z])?)\" to=\"[a-z]+(_[A-Z][a-z][a-z][a-z])?_([A-Z][A-Z]|[0-9][0-9][0-9])\"")
    if(NOT CMAKE_MATCH_4 STREQUAL "ZZ")
      list(APPEND regions "{\"${CMAKE_MATCH_1}\", \"${CMAKE_MATCH_4}\"},")
    endif()
  endif()
endforeach()

list(LENGTH currencies currency_count)
list(LENGTH regions region_count)
if(currency_count LESS 200 OR region_count LESS 100)
  message(FATAL_ERROR "CLDR data: only ${currency_count} currencies and ${region_count} likely regions read")
endif()
list(SORT currencies)
list(SORT regions)
string(REPLACE ";" "\n" currencies "${currencies}")
string(REPLACE ";" "\n" regions "${regions}")
file(WRITE "${OUTPUT}.tmp"
"// Generated from CLDR's supplemental data (${CLDR}); do not edit.
constexpr CldrPair kRegionCurrencies[] = {
${currencies}
};
constexpr CldrPair kLikelyRegions[] = {
${regions}
};
")
configure_file("${OUTPUT}.tmp" "${OUTPUT}" COPYONLY)
file(REMOVE "${OUTPUT}.tmp")
