// Ids of the program's string table. The texts live in resources/strings.rc.
#pragma once

namespace ombrelix::strings {

constexpr unsigned kMonthName1 = 100;        // .. 111, January first
constexpr unsigned kMonthAbbreviation1 = 120;  // .. 131
constexpr unsigned kDayAbbreviation1 = 140;  // .. 146, Sunday first

}  // namespace ombrelix::strings
