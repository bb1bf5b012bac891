# cmake -DSCRIPT=cldr_to_inc.cmake -DCLDR=<cldr-core> -DOUT=<dir> -P cldr_tables_test.cmake
#
# The region currencies on a day before and after Croatia's change, and
# Norway's, whose code a bare if() reads as false.
function(expect day region currency)
  set(inc "${OUT}/cldr_tables_${day}.inc")
  # Made afresh each run: a table kept from an older script would hide a
  # change of it.
  execute_process(COMMAND "${CMAKE_COMMAND}" -DCLDR=${CLDR} -DOUTPUT=${inc} -DTODAY=${day}
                          -P "${SCRIPT}" RESULT_VARIABLE failed)
  if(NOT failed STREQUAL "0")
    message(FATAL_ERROR "${SCRIPT} failed for ${day}")
  endif()
  # The region's currency (or the language's region), not the region's
  # likely language ("hr-Latn-HR"), which a later table keys alike.
  file(STRINGS "${inc}" lines REGEX "^\\{\"${region}\", \"[^\"-]*\"\\},$")
  if(NOT lines STREQUAL "{\"${region}\", \"${currency}\"},")
    message(FATAL_ERROR "${region} on ${day}: '${lines}', not ${currency}")
  endif()
endfunction()

expect(2022-12-31 HR HRK)
expect(2023-01-01 HR EUR)
expect(2023-01-01 NO NOK)
# Sierra Leone's new leone, listed first, from 1 July 2022 on.
expect(2022-06-30 SL SLL)
expect(2022-07-01 SL SLE)
expect(2023-01-01 nb NO)
expect(2023-01-01 no NO)
