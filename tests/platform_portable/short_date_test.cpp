#include "platform/portable/short_date.h"

#include <gtest/gtest.h>

namespace ombrelix {
namespace {

RegionalSettings EnglishSettings() {
  RegionalSettings s;
  s.MonthNames = {"January", "February", "March",     "April",   "May",      "June",
                  "July",    "August",   "September", "October", "November", "December"};
  s.MonthAbbreviations = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  s.DayAbbreviations = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  return s;
}

TEST(ShortDate, FallbackPattern) {
  const RegionalSettings s = EnglishSettings();
  EXPECT_EQ(FormatShortDate(Date{1996, 6, 19}, s), "6/19/96");
  EXPECT_EQ(FormatShortDate(Date{2005, 12, 1}, s), "12/1/05");
}

TEST(ShortDate, Patterns) {
  struct Case {
    const char* pattern;
    Date date;
    const char* text;
  };
  const Case cases[] = {
      {"dd.mm.yyyy", {1996, 6, 9}, "09.06.1996"},
      {"DD.MM.YYYY", {1996, 6, 9}, "09.06.1996"},
      {"d/M/yy", {1996, 6, 9}, "9-6-96"},
      // A run is one character in one case: these are two one-digit fields.
      {"mM", {1996, 6, 9}, "66"},
      {"dD", {1996, 6, 9}, "99"},
      {"yY", {1996, 6, 9}, "9696"},
      {"ddd d mmm", {1996, 6, 9}, "Sun 9 Jun"},
      {"dddd", {1996, 6, 19}, "Wed"},
      {"ddddddd", {1996, 6, 19}, "Wed"},
      {"mmmm d, yyyy", {1996, 6, 19}, "June 19, 1996"},
      {"MMMMMM", {1996, 9, 1}, "September"},
      {"y", {1996, 6, 19}, "96"},
      {"yyy", {1996, 6, 19}, "1996"},
      {"yyyyy", {1996, 6, 19}, "1996"},
      {"y/yyyy", {1, 1, 1}, "01-0001"},
      {"y/yyyy", {9999, 12, 31}, "99-9999"},
      {"yy", {2000, 1, 1}, "00"},
      {"'Day' d", {1996, 6, 19}, "Day 19"},
      {"\"d/m\" d", {1996, 6, 19}, "d/m 19"},
      {"'a\"b' \"c'd\"", {1996, 6, 19}, "a\"b c'd"},
      {"''d", {1996, 6, 19}, "19"},
      {"d 'yy", {1996, 6, 19}, "19 yy"},
      {"yyyy'", {1996, 6, 19}, "1996"},
      {"yyyy\xE5. d ", {1996, 6, 19}, "1996\xE5. 19 "},
      {"h:nn:ss", {1996, 6, 19}, "0:00:00"},
      {"HH-N-S", {1996, 6, 19}, "00-0-0"},
      {"", {1996, 6, 19}, ""},
  };
  RegionalSettings s = EnglishSettings();
  s.DateSeparatorChar = '-';
  for (const Case& c : cases) {
    EXPECT_EQ(FormatDateText(c.pattern, c.date, s), c.text) << "pattern " << c.pattern;
  }
}

TEST(ShortDate, UsesTheRecordsTablesAndSeparator) {
  RegionalSettings s = EnglishSettings();
  s.MonthNames[5] = "juin";
  s.MonthAbbreviations[5] = "juin.";
  s.DayAbbreviations[3] = "mer.";
  s.DateSeparatorChar = '.';
  s.ShortDatePattern = "ddd d/MMM/yyyy, MMMM";
  EXPECT_EQ(FormatShortDate(Date{1996, 6, 19}, s), "mer. 19.juin..1996, juin");
}

TEST(ShortDate, LocaleWithoutSeparatorWritesNone) {
  // A NUL in the text would cut the panel's caption short.
  RegionalSettings s = EnglishSettings();
  s.DateSeparatorChar = '\0';
  const std::string text = FormatShortDate(Date{1996, 6, 19}, s);
  EXPECT_EQ(text, "61996");
}

}  // namespace
}  // namespace ombrelix
