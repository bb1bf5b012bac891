# cmake -DCLDR=node_modules/cldr-core -DOUTPUT=cldr_tables.inc [-DTODAY=YYYY-MM-DD] -P cldr_to_inc.cmake
#
# The three tables the browser's regional settings need, from CLDR's
# supplemental data as the cldr-core package carries it: each region's legal
# tender on TODAY (the first currency of the region, in CLDR's order, whose
# dates hold that day and that is not marked _tender "false"), the likeliest
# region of each language and language_Script, and the likeliest language of
# each region. All are written sorted, for a binary search. TODAY is the
# build's date (UTC; the build honours SOURCE_DATE_EPOCH) unless given.
#
# Region codes are data: "NO" (Norway) or "ON" would read as false in a
# bare if(), so every test of a value here is a comparison.
cmake_minimum_required(VERSION 3.20)

set(currency_file "${CLDR}/supplemental/currencyData.json")
set(likely_file "${CLDR}/supplemental/likelySubtags.json")
foreach(file IN ITEMS "${currency_file}" "${likely_file}" "${CLDR}/supplemental/plurals.json")
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "${file} is missing (the cldr-core package: tools/install-deps.sh web)")
  endif()
endforeach()
if("${TODAY}" STREQUAL "")
  string(TIMESTAMP TODAY "%Y-%m-%d" UTC)
endif()
if(NOT TODAY MATCHES "^[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]$")
  message(FATAL_ERROR "TODAY must be YYYY-MM-DD, not '${TODAY}'")
endif()

# A currency's dates hold on TODAY: from on or before it, to (its last day)
# on or after it; ISO dates compare as text.
function(holds_today entry code out)
  set(${out} FALSE PARENT_SCOPE)
  string(JSON tender ERROR_VARIABLE missing GET "${entry}" "${code}" "_tender")
  if("${missing}" STREQUAL "NOTFOUND" AND "${tender}" STREQUAL "false")
    return()
  endif()
  string(JSON from ERROR_VARIABLE missing GET "${entry}" "${code}" "_from")
  if("${missing}" STREQUAL "NOTFOUND" AND "${from}" STRGREATER "${TODAY}")
    return()
  endif()
  string(JSON to ERROR_VARIABLE missing GET "${entry}" "${code}" "_to")
  if("${missing}" STREQUAL "NOTFOUND" AND "${to}" STRLESS "${TODAY}")
    return()
  endif()
  set(${out} TRUE PARENT_SCOPE)
endfunction()

file(READ "${currency_file}" json)
string(JSON version GET "${json}" supplemental version _cldrVersion)
string(JSON regions_json GET "${json}" supplemental currencyData region)
string(JSON region_count LENGTH "${regions_json}")
math(EXPR last_region "${region_count} - 1")
set(currencies "")
foreach(r RANGE ${last_region})
  string(JSON region MEMBER "${regions_json}" ${r})
  if(NOT region MATCHES "^([A-Z][A-Z]|[0-9][0-9][0-9])$")
    continue()
  endif()
  string(JSON list GET "${regions_json}" "${region}")
  string(JSON entry_count LENGTH "${list}")
  math(EXPR last_entry "${entry_count} - 1")
  foreach(e RANGE ${last_entry})
    string(JSON entry GET "${list}" ${e})
    string(JSON code MEMBER "${entry}" 0)
    holds_today("${entry}" "${code}" current)
    if(current)
      list(APPEND currencies "{\"${region}\", \"${code}\"},")
      break()
    endif()
  endforeach()
endforeach()

# The languages CLDR has locale data for (their plural rules), the only
# ones a browser can format; the likely subtags list thousands more, which
# would only weigh on the download.
file(READ "${CLDR}/supplemental/plurals.json" json)
string(JSON plurals GET "${json}" supplemental plurals-type-cardinal)
string(JSON plural_count LENGTH "${plurals}")
set(formatted "")
math(EXPR last "${plural_count} - 1")
foreach(i RANGE ${last})
  string(JSON language MEMBER "${plurals}" ${i})
  list(APPEND formatted "${language}")
endforeach()

# "nb": "nb-Latn-NO", "zh_Hant" as "zh-Hant": "zh-Hant-TW"; "und" and the
# region and script keys ("und-NO", "und-Latn") are not languages.
file(READ "${likely_file}" json)
string(JSON likely GET "${json}" supplemental likelySubtags)
string(REGEX MATCHALL "\"[^\"]+\" *: *\"[^\"]+\"" pairs "${likely}")
set(regions "")
set(languages "")
foreach(pair IN LISTS pairs)
  # "und-ES": "es-Latn-ES", the likeliest language of a region.
  if(pair MATCHES "^\"und-([A-Z][A-Z]|[0-9][0-9][0-9])\" *: *\"([a-z][a-z][a-z]?-[A-Z][a-z][a-z][a-z]-([A-Z][A-Z]|[0-9][0-9][0-9]))\"$")
    list(APPEND languages "{\"${CMAKE_MATCH_1}\", \"${CMAKE_MATCH_2}\"},")
    continue()
  endif()
  if(pair MATCHES "^\"([a-z][a-z][a-z]?)(-([A-Z][a-z][a-z][a-z]))?\" *: *\"[a-z]+(-[A-Z][a-z][a-z][a-z])?-([A-Z][A-Z]|[0-9][0-9][0-9])\"$")
    set(key "${CMAKE_MATCH_1}")
    if(NOT "${CMAKE_MATCH_3}" STREQUAL "")
      string(APPEND key "_${CMAKE_MATCH_3}")
    endif()
    set(to "${CMAKE_MATCH_5}")
    if(NOT key STREQUAL "und" AND NOT to STREQUAL "ZZ" AND "${CMAKE_MATCH_1}" IN_LIST formatted)
      list(APPEND regions "{\"${key}\", \"${to}\"},")
    endif()
  endif()
endforeach()

list(LENGTH currencies currency_count)
list(LENGTH regions region_count)
list(LENGTH languages language_count)
if(currency_count LESS 200 OR region_count LESS 100 OR language_count LESS 100)
  message(FATAL_ERROR "CLDR data: only ${currency_count} currencies, ${region_count} likely regions "
                      "and ${language_count} likely languages read")
endif()
list(SORT currencies)
list(SORT regions)
list(SORT languages)
string(REPLACE ";" "\n" currencies "${currencies}")
string(REPLACE ";" "\n" regions "${regions}")
string(REPLACE ";" "\n" languages "${languages}")
file(WRITE "${OUTPUT}.tmp"
"// Generated from CLDR ${version}'s supplemental data (cldr-core) for ${TODAY}; do not edit.
constexpr CldrPair kRegionCurrencies[] = {
${currencies}
};
constexpr CldrPair kLikelyRegions[] = {
${regions}
};
constexpr CldrPair kLikelyLanguages[] = {
${languages}
};
")
configure_file("${OUTPUT}.tmp" "${OUTPUT}" COPYONLY)
file(REMOVE "${OUTPUT}.tmp")
