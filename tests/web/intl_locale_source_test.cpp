// The browser's locale source: Intl's parts put into the Windows items, the
// currency of a language from CLDR's tables, and the whole road under Node's
// own Intl.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/locale/builtin_string_table.h"
#include "platform/locale/intl_locale_source.h"

namespace ombrelix {
namespace {

// Parts as Intl writes 1234.5 and -1234.5 in a currency: S symbol, N the
// figure, - the sign, and the literal text between them.
IntlParts Amount(const std::vector<std::string>& pieces) {
  IntlParts parts;
  for (const std::string& piece : pieces) {
    if (piece == "S") {
      parts.push_back({"currency", "$"});
    } else if (piece == "N") {
      parts.push_back({"integer", "1"});
      parts.push_back({"group", ","});
      parts.push_back({"integer", "234"});
      parts.push_back({"decimal", "."});
      parts.push_back({"fraction", "50"});
    } else if (piece == "-") {
      parts.push_back({"minusSign", "-"});
    } else {
      parts.push_back({"literal", piece});
    }
  }
  return parts;
}

TEST(IntlLocaleSource, CurrencyPatternsByShape) {
  struct Case {
    std::vector<std::string> pieces;
    std::optional<unsigned> positive;
    std::optional<unsigned> negative;
  };
  const Case cases[] = {
      {{"S", "N"}, 0u, std::nullopt},                     // $1,234.50
      {{"N", "\u00A0", "S"}, 3u, std::nullopt},           // 1.234,50 € (no-break space)
      {{"S", "\u00A0", "N"}, 2u, std::nullopt},           // R$ 1.234,50
      {{"N", "S"}, 1u, std::nullopt},
      {{"-", "S", "N"}, std::nullopt, 1u},                // -$1,234.50
      {{"(", "S", "N", ")"}, std::nullopt, 0u},           // accounting
      {{"S", "-", "N"}, std::nullopt, 2u},                // CHF-1'234.50
      {{"-", "N", "\u00A0", "S"}, std::nullopt, 8u},      // -1.234,50 €
      {{"-", "S", "\u00A0", "N"}, std::nullopt, 9u},      // -R$ 1.234,50
      {{"S", "\u00A0", "N", "-"}, std::nullopt, 11u},
      // Arabic: direction marks around the sign and after the symbol.
      {{"\u061C", "-", "\u200F", "N", "\u00A0", "S", "\u200F"}, std::nullopt, 8u},
      {{"N", "\u202F", "S"}, 3u, std::nullopt},           // narrow no-break space
      {{"S", "N", "x"}, std::nullopt, std::nullopt},      // a text with no place
  };
  for (const Case& c : cases) {
    const IntlParts parts = Amount(c.pieces);
    std::string shown;
    for (const std::string& piece : c.pieces) shown += "[" + piece + "]";
    if (c.positive) EXPECT_EQ(PositiveCurrencyPatternOf(parts), c.positive) << shown;
    if (c.negative || !c.positive) EXPECT_EQ(NegativeCurrencyPatternOf(parts), c.negative) << shown;
  }
  EXPECT_EQ(PositiveCurrencyPatternOf({{"currency", "$"}, {"plusSign", "+"}, {"integer", "1"}}),
            std::nullopt);
}

TEST(IntlLocaleSource, ShortDatePatterns) {
  struct Case {
    IntlParts parts;  // 5 January 2033
    std::optional<std::string> pattern;
    std::optional<std::string> separator;
  };
  const Case cases[] = {
      {{{"month", "1"}, {"literal", "/"}, {"day", "5"}, {"literal", "/"}, {"year", "33"}},
       "m/d/yy", "/"},
      {{{"day", "05"}, {"literal", "."}, {"month", "01"}, {"literal", "."}, {"year", "33"}},
       "dd.mm.yy", "."},
      {{{"year", "2033"}, {"literal", "/"}, {"month", "01"}, {"literal", "/"}, {"day", "05"}},
       "yyyy/mm/dd", "/"},
      // Arabic digits and right-to-left marks after each field.
      {{{"day", "\u0665"}, {"literal", "\u200F/"}, {"month", "\u0661"}, {"literal", "\u200F/"},
        {"year", "\u0662\u0660\u0663\u0663"}},
       "d/m/yyyy", "/"},
      {{{"year", "33"}, {"literal", ". "}, {"month", "1"}, {"literal", ". "}, {"day", "5"},
        {"literal", "."}},
       "yy. m. d.", "."},
      {{{"day", "5"}, {"literal", " de "}, {"month", "jan"}}, "d \"d\"\"e\" mmm", std::nullopt},
      {{{"era", "AD"}, {"year", "2033"}}, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShortDatePatternOf(c.parts), c.pattern) << (c.pattern ? *c.pattern : "none");
    EXPECT_EQ(DateSeparatorOf(c.parts), c.separator) << (c.pattern ? *c.pattern : "none");
  }
}

TEST(IntlLocaleSource, CurrencyOfTheLanguagesRegion) {
  const struct {
    const char* tag;
    const char* currency;
  } cases[] = {
      {"en-US", "USD"}, {"de-DE", "EUR"}, {"fr-FR", "EUR"}, {"de-CH", "CHF"},
      {"ja-JP", "JPY"}, {"hi-IN", "INR"}, {"ar-EG", "EGP"}, {"pt-BR", "BRL"},
      // No region: the language's likeliest one.
      {"de", "EUR"}, {"ja", "JPY"}, {"pt", "BRL"}, {"zh-Hant", "TWD"}, {"zh", "CNY"},
      // Case and underscores as some systems write them; extensions name no region.
      {"EN_gb", "GBP"}, {"fr-CA-u-ca-gregory", "CAD"}, {"sr-Latn-RS", "RSD"},
      {"en-x-us", "USD"},
      // A region with no currency of its own falls back to the language's.
      {"es-419", "EUR"},
      // Norway's code and language read as false where a build script
      // tests a value bare.
      {"nb-NO", "NOK"}, {"nn-NO", "NOK"}, {"se-NO", "NOK"}, {"en-NO", "NOK"},
      {"nb", "NOK"}, {"no", "NOK"}, {"nn", "NOK"},
      // The kuna ended in January 2023: the currency of the build's day.
      {"hr-HR", "EUR"}, {"hr", "EUR"},
      {"qq", ""}, {"", ""}, {"1234", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CurrencyOfLanguageTag(c.tag), c.currency) << c.tag;
}

// What Intl could not say takes the fallbacks of the Windows items.
TEST(IntlLocaleSource, NothingKnownGivesTheFallbacks) {
  const IntlLocaleSource source{IntlFacts{}};
  const RegionalSettings settings = LoadRegionalSettings(source, BuiltinStringTable());
  EXPECT_EQ(settings.CurrencySymbol, "");
  EXPECT_EQ(settings.CurrencyDigits, 0u);
  EXPECT_EQ(settings.DecimalPoint, ".");
  EXPECT_EQ(settings.GroupSeparator, ",");
  EXPECT_EQ(settings.ShortDatePattern, "m/d/yy");
  EXPECT_EQ(settings.MonthNames[0], "January");
  EXPECT_EQ(settings.DayAbbreviations[0], "Sun");
}

// The whole road with Node's Intl, which shares its data (CLDR through ICU)
// with the browsers'.
TEST(IntlLocaleSource, NodesIntl) {
  const struct {
    const char* tag;
    const char* symbol;
    unsigned positive;
    unsigned negative;
    const char* group;
    const char* point;
    unsigned digits;
    const char* date;
    const char* january;
    const char* sunday;
  } cases[] = {
      {"en-US", "$", 0, 1, ",", ".", 2, "m/d/yy", "January", "Sun"},
      {"de-DE", "\u20AC", 3, 8, ".", ",", 2, "dd.mm.yy", "Januar", "So"},
      {"de-CH", "CHF", 2, 2, "'", ".", 2, "dd.mm.yy", "Januar", "So"},
      {"ja-JP", "\uFFE5", 0, 1, ",", ".", 0, "yyyy/mm/dd", "1\u6708", "\u65E5"},
      {"nb-NO", "kr", 3, 8, "\u00A0", ",", 2, "dd.mm.yyyy", "januar", "s\u00F8n."},
      {"hr-HR", "\u20AC", 3, 8, ".", ",", 2, "dd. mm. yyyy.", "sije\u010Danj", "ned"},
      // The separators of the ASCII digits the program writes, not U+066C
      // and U+066B: "1234.5" and "0.00" are amounts.
      {"ar-EG", "\u062C.\u0645.", 3, 8, ",", ".", 2, "d/m/yyyy",
       "\u064A\u0646\u0627\u064A\u0631", "\u0627\u0644\u0623\u062D\u062F"},
  };
  for (const auto& c : cases) {
    const IntlFacts facts = ReadIntlFacts(c.tag);
    const RegionalSettings s = LoadRegionalSettings(IntlLocaleSource(facts), BuiltinStringTable());
    EXPECT_EQ(s.CurrencySymbol, c.symbol) << c.tag;
    EXPECT_EQ(s.PositiveCurrencyPattern, c.positive) << c.tag;
    EXPECT_EQ(s.NegativeCurrencyPattern, c.negative) << c.tag;
    EXPECT_EQ(s.GroupSeparator, c.group) << c.tag;
    EXPECT_EQ(s.DecimalPoint, c.point) << c.tag;
    EXPECT_EQ(s.CurrencyDigits, c.digits) << c.tag;
    EXPECT_EQ(s.ShortDatePattern, c.date) << c.tag;
    EXPECT_EQ(s.MonthNames[0], c.january) << c.tag;
    EXPECT_EQ(s.DayAbbreviations[0], c.sunday) << c.tag;
  }
}

TEST(IntlLocaleSource, RegionLanguageOf) {
  const struct {
    const char* tag;
    const char* language;
  } cases[] = {
      {"gl-ES", "es-Latn-ES"}, {"gl", "es-Latn-ES"}, {"ca-FR", "fr-Latn-FR"},
      {"nn-NO", "nb-Latn-NO"}, {"se", "nb-Latn-NO"}, {"en-CH", "de-Latn-CH"},
      // The region's own language, or no region known: none.
      {"es-ES", ""}, {"nb", ""}, {"qq", ""}, {"x-private", ""}, {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(RegionLanguageOf(c.tag), c.language) << c.tag;
}

// The first of the user's languages Intl has data for; Node's ICU is full,
// so an unknown language stands for one the browser lacks.
TEST(IntlLocaleSource, FirstLanguageIntlFormats) {
  const struct {
    std::vector<std::string> languages;
    const char* chosen;
  } cases[] = {
      {{"de-DE", "fr-FR"}, "de-DE"},
      {{"x-private", "qq-QQ", "fr-CA", "en"}, "fr-CA"},
      {{"", "1234", "pt-BR"}, "pt-BR"},
      // None known: the likeliest language of a listed language's region.
      {{"qq-ES", "zz"}, "es-Latn-ES"},
      // Nor that: the first still names the region whose currency is paid.
      {{"qq", "zz"}, "qq"},
      {{}, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FirstLanguageIntlFormats(c.languages), c.chosen) << c.chosen;
  }
}

}  // namespace
}  // namespace ombrelix
