#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>

#include "core/regional_settings.h"
#include "core/string_ids.h"
#include "core/tax.h"
#include "platform/locale/posix_locale_source.h"
#include "platform/locale/system_locale.h"

namespace ombrelix {
namespace {

// Run with LC_ALL=C: the C locale defines no currency, so those items fall
// back, and everything else has the C library's plain values.
TEST(PosixLocaleSource, TheCLocale) {
  const std::unique_ptr<LocaleSource> source = SystemLocaleSource();
  EXPECT_FALSE(source->Fetch(LocaleItem::CurrencyDigits, 256).has_value());
  EXPECT_FALSE(source->Fetch(LocaleItem::PositiveCurrency, 256).has_value());
  EXPECT_EQ(source->Fetch(LocaleItem::Decimal, 2), ".");
  EXPECT_FALSE(source->Fetch(LocaleItem::MonthName1, 2).has_value());  // does not fit

  const RegionalSettings s = LoadRegionalSettings(*source, *ProgramStringTable());
  EXPECT_EQ(s.CurrencySymbol, "");
  EXPECT_EQ(s.CurrencyDigits, 0u);
  EXPECT_EQ(s.DecimalPoint, ".");
  EXPECT_EQ(s.GroupSeparator, "");  // C has none
  EXPECT_EQ(s.DateSeparatorChar, '/');
  EXPECT_EQ(s.ShortDatePattern, "mm/dd/yy");
  EXPECT_EQ(s.MonthNames[0], "January");
  EXPECT_EQ(s.MonthAbbreviations[11], "Dec");
  EXPECT_EQ(s.DayAbbreviations[0], "Sun");
  EXPECT_EQ(s.DayAbbreviations[1], "Mon");
}

// Run under LC_ALL=C and, by the tests of the same name with a locale
// after it, under each of the other locales below. A group separator of
// several bytes fell back to ",", the decimal point of these locales.
TEST(PosixLocaleSource, SeparatorsAreKeptWhole) {
  const struct {
    const char* locale;
    const char* group;
    const char* point;
    const char* amount;
    const char* total;  // "_": the group separator
  } cases[] = {
      {"C", "", ".", "1234567.5", "1234568"},
      {"fr_FR.UTF-8", "\xE2\x80\xAF", ",", "1234567,5", "1_234_567,50 €"},  // U+202F
      {"de_CH.UTF-8", "’", ".", "1234567.5", "CHF 1_234_567.50"},
      // No number group separator but a money one: figures showed no
      // grouping at all.
      {"pt_PT.UTF-8", ".", ",", "1234567,5", "1_234_567,50 €"},
      {"bg_BG.UTF-8", "\xE2\x80\xAF", ",", "1234567,5", "1_234_567,50 лв."},  // U+202F
  };
  const char* environment = std::getenv("LC_ALL");
  const std::string locale = environment ? environment : "";
  const auto found = std::find_if(std::begin(cases), std::end(cases),
                                  [&](const auto& c) { return locale == c.locale; });
  ASSERT_NE(found, std::end(cases)) << "no expectations for LC_ALL=" << locale;

  const std::unique_ptr<LocaleSource> source = SystemLocaleSource();
  EXPECT_EQ(source->Fetch(LocaleItem::Thousand, 256), found->group);
  const RegionalSettings s = LoadRegionalSettings(*source, *ProgramStringTable());
  EXPECT_EQ(s.GroupSeparator, found->group);
  EXPECT_EQ(s.DecimalPoint, found->point);
  std::string total = found->total;
  for (std::size_t at; (at = total.find('_')) != std::string::npos;)
    total.replace(at, 1, s.GroupSeparator);
  EXPECT_EQ(ComputeTaxAndTotal(found->amount, "0", s).Total, total);
}

TEST(PosixLocaleSource, CurrencyPatterns) {
  EXPECT_EQ(PositiveCurrencyPatternOf(1, 0), 0u);  // en_US: $1.00
  EXPECT_EQ(PositiveCurrencyPatternOf(0, 1), 3u);  // de_DE: 1,00 €
  EXPECT_EQ(PositiveCurrencyPatternOf(0, 0), 1u);
  EXPECT_EQ(PositiveCurrencyPatternOf(1, 1), 2u);
  EXPECT_FALSE(PositiveCurrencyPatternOf(CHAR_MAX, 0).has_value());

  const struct {
    int precedes, space, position;
    unsigned expected;
  } cases[] = {
      {1, 0, 1, 1},  // en_US: -$1.00
      {0, 1, 1, 8},  // de_DE: -1,00 €
      {1, 0, 0, 0},  {1, 1, 0, 14}, {0, 0, 0, 4},  {0, 1, 0, 15}, {1, 0, 2, 3},
      {1, 1, 2, 11}, {1, 0, 4, 2},  {1, 1, 4, 12}, {0, 0, 2, 7},  {0, 1, 2, 10},
      {0, 0, 3, 6},  {0, 1, 3, 13}, {1, 2, 1, 9},  {0, 0, 1, 5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NegativeCurrencyPatternOf(c.precedes, c.space, c.position), c.expected)
        << c.precedes << c.space << c.position;
  }
  EXPECT_FALSE(NegativeCurrencyPatternOf(1, 0, CHAR_MAX).has_value());
}

TEST(PosixLocaleSource, DateFormats) {
  const struct {
    const char* format;
    const char* pattern;    // nullptr: none
    const char* separator;  // nullptr: none
  } cases[] = {
      {"%m/%d/%y", "mm/dd/yy", "/"},
      {"%d.%m.%Y", "dd.mm.yyyy", "."},
      {"%Y-%m-%d", "yyyy-mm-dd", "-"},
      {"%F", "yyyy-mm-dd", "-"},
      {"%D", "mm/dd/yy", "/"},
      {"%e %b %Y", "d mmm yyyy", nullptr},
      {"%Y年%m月%d日", "yyyy年mm月dd日", nullptr},
      {"%x", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    const auto pattern = ShortDatePatternOf(c.format);
    const auto separator = DateSeparatorOf(c.format);
    EXPECT_EQ(pattern.has_value(), c.pattern != nullptr) << c.format;
    if (pattern && c.pattern) {
      EXPECT_EQ(*pattern, c.pattern) << c.format;
    }
    EXPECT_EQ(separator.has_value(), c.separator != nullptr) << c.format;
    if (separator && c.separator) {
      EXPECT_EQ(*separator, c.separator) << c.format;
    }
  }
}

TEST(BuiltinStringTable, HoldsTheResourceTexts) {
  const std::unique_ptr<StringTable> strings = ProgramStringTable();
  EXPECT_EQ(strings->Load(strings::kMonthName1), "January");
  EXPECT_EQ(strings->Load(strings::kMonthName1 + 11), "December");
  EXPECT_EQ(strings->Load(strings::kMonthAbbreviation1 + 4), "May");
  EXPECT_EQ(strings->Load(strings::kDayAbbreviation1), "Sun");
  EXPECT_EQ(strings->Load(strings::kDayAbbreviation1 + 6), "Sat");
  EXPECT_EQ(strings->Load(1), "");
}

}  // namespace
}  // namespace ombrelix
