// Date text by a locale date pattern; FormatShortDate (platform/ui/date.h)
// writes by the short date pattern.
//
// A run of one character (same case) is one specifier; the letter is
// recognised in either case, so "MM" is a two-digit month and "mM" two
// one-digit months.
//   d  day          dd  two digits     ddd or more  DayAbbreviations entry
//                                                   (the record has no full
//                                                   day names)
//   m  month        mm  two digits     mmm  MonthAbbreviations entry
//                                      mmmm or more MonthNames entry
//   y, yy  year modulo 100, two digits;  yyy or more  year, four digits
//   h, n, s  hour, minute, second: a whole-day date is at 00:00:00, so one
//            letter writes "0" and two or more "00"
//   /  DateSeparatorChar (nothing when the locale has none)
//   '...' or "..."  copied without the quotes; an unclosed quote runs to the end
// Everything else is copied, including the letters of am/pm markers ("m"
// in them still being the month).
#pragma once

#include <string>
#include <string_view>

#include "core/regional_settings.h"
#include "platform/portable/dates.h"
#include "platform/ui/date.h"

namespace ombrelix {

std::string FormatDateText(std::string_view pattern, const Date& date,
                           const RegionalSettings& settings);

// A date as screen readers say it, the month in words, whatever the short
// date pattern: "19 June 1996".
std::string SpokenDate(const Date& date, const RegionalSettings& settings);

}  // namespace ombrelix
