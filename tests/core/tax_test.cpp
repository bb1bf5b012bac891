#include "core/tax.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "core/error.h"
#include "core/number_text.h"

namespace ombrelix {
namespace {

unsigned CountBits(std::uint64_t x) {  // the bit length
  unsigned n = 0;
  for (; x != 0; x >>= 1) ++n;
  return n;
}

RegionalSettings Dollars() {
  RegionalSettings s;
  s.CurrencySymbol = "$";
  s.GroupSeparator = ",";
  s.DecimalPoint = ".";
  s.CurrencyDigits = 2;
  return s;
}

RegionalSettings Euros() {
  RegionalSettings s;
  s.CurrencySymbol = "EUR";
  s.PositiveCurrencyPattern = 3;
  s.NegativeCurrencyPattern = 8;
  s.GroupSeparator = ".";
  s.DecimalPoint = ",";
  s.CurrencyDigits = 2;
  return s;
}

RegionalSettings NoDecimals() {
  RegionalSettings s;
  s.CurrencyDigits = 0;
  return s;
}

struct Row {
  const char* amount;
  const char* rate;
  const char* tax;
  const char* total;
};

void ExpectRows(const RegionalSettings& settings, const Row* begin, const Row* end) {
  for (const Row* row = begin; row != end; ++row) {
    const TaxResult result = ComputeTaxAndTotal(row->amount, row->rate, settings);
    EXPECT_EQ(result.Tax, row->tax) << row->amount << " at " << row->rate;
    EXPECT_EQ(result.Total, row->total) << row->amount << " at " << row->rate;
  }
}

TEST(ComputeTaxAndTotal, DollarTable) {
  const Row rows[] = {
      {"100", "6", "$6.00", "$106.00"},
      {"1", "6", "$0.06", "$1.06"},
      {"19.99", "8.25", "$1.65", "$21.64"},
      {"1234567.89", "8.25", "$101,851.86", "$1,336,419.75"},
      {"1", "0.01", "$0.01", "$1.01"},
      {"1", "0.009", "$0.00", "$1.00"},
      // Held a few parts in 10^13 below 8.01 and 1.82: the cents round down.
      {"1.00", "8.01", "$0.08", "$1.08"},
      {"1.82", "5.5", "$0.10", "$1.92"},
      {"0.00", "0.00", "$0.00", "$0.00"},
      {"50", "0", "$0.00", "$50.00"},
      {"-100", "6", "($6.00)", "($106.00)"},
      // -0.0021 rounds to no digit but keeps its sign.
      {"-0.1", "7", "($0.00)", "($0.10)"},
      // The nudge survives the 18 digits as 0.005 and rounds up a cent.
      {"1e15", "10", "$100,000,000,000,000.01", "$1,100,000,000,000,000.00"},
      {"1152921504606846976", "0", "$0.00", "1.15292150460684698E18"},
      {"-1152921504606846976", "0", "$0.00", "-1.15292150460684698E18"},
      // 19 digits needed, 18 produced: the last decimal is a filler 0.
      {"1152921504606846976", "6", "$69,175,290,276,410,818.60", "1.22209679488325779E18"},
      {"1e38", "100", "9.99999999999918186E37", "1.99999999999983637E38"},
  };
  ExpectRows(Dollars(), std::begin(rows), std::end(rows));
}

// Guards the short texts' copy of fixed size: texts of 14 to 17 characters,
// on either side of it, each alone and both together, come whole.
TEST(ComputeTaxAndTotal, TextsAroundFifteenCharactersComeWhole) {
  const Row rows[] = {
      {"12345678.9", "0", "$0.00", "$12,345,678.90"},
      {"123456789.12", "0", "$0.00", "$123,456,789.12"},
      {"-12345678.1", "0", "$0.00", "($12,345,678.10)"},
      {"1234567890.12", "0", "$0.00", "$1,234,567,890.12"},
      {"-123456789.1", "0", "$0.00", "($123,456,789.10)"},
      {"123456789.12", "100", "$123,456,789.12", "$246,913,578.24"},
      {"9999999.99", "1000", "$99,999,999.90", "$109,999,999.89"},
      {"123456789.12", "1000", "$1,234,567,891.20", "$1,358,024,680.32"},
  };
  ExpectRows(Dollars(), std::begin(rows), std::end(rows));
}

TEST(ComputeTaxAndTotal, EuroAndNoDecimalTables) {
  const Row euroRows[] = {
      {"100", "6", "6,00 EUR", "106,00 EUR"},
      {"-100", "6", "-6,00 EUR", "-106,00 EUR"},
      {"1234567,89", "8,25", "101.851,86 EUR", "1.336.419,75 EUR"},
  };
  ExpectRows(Euros(), std::begin(euroRows), std::end(euroRows));
  const Row plainRows[] = {
      {"1.00", "8.01", "0", "1"},
      {"100", "6", "6", "106"},
  };
  ExpectRows(NoDecimals(), std::begin(plainRows), std::end(plainRows));
}

// "_" in `text` stands for `group`.
std::string Grouped(const char* text, const std::string& group) {
  std::string out;
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p == '_') {
      out += group;
    } else {
      out += *p;
    }
  }
  return out;
}

TEST(ComputeTaxAndTotal, SeparatorsOfSeveralBytesAreWrittenWhole) {
  RegionalSettings french = Euros();
  french.CurrencySymbol = "€";
  french.GroupSeparator = "\xE2\x80\xAF";  // U+202F, a narrow no-break space
  RegionalSettings swiss = Dollars();
  swiss.CurrencySymbol = "CHF";
  swiss.PositiveCurrencyPattern = 2;
  swiss.NegativeCurrencyPattern = 12;
  swiss.GroupSeparator = "’";
  RegionalSettings arabic = Dollars();
  arabic.GroupSeparator = "٬";
  arabic.DecimalPoint = "٫";
  const struct {
    const RegionalSettings* settings;
    const char* amount;
    const char* rate;
    const char* tax;  // "_": the group separator
    const char* total;
  } rows[] = {
      {&french, "1234567,5", "0", "0,00 €", "1_234_567,50 €"},
      {&french, "1234567,89", "8,25", "101_851,86 €", "1_336_419,75 €"},
      {&french, "-1234567,5", "0", "0,00 €", "-1_234_567,50 €"},
      {&french, "1152921504606846976", "0", "0,00 €", "1,15292150460684698E18"},
      {&swiss, "1234567.5", "0", "CHF 0.00", "CHF 1_234_567.50"},
      {&swiss, "-1234567.5", "0", "CHF 0.00", "CHF -1_234_567.50"},
      {&arabic, "1234567٫5", "0", "$0٫00", "$1_234_567٫50"},
      {&arabic, "-1152921504606846976", "0", "$0٫00", "-1٫15292150460684698E18"},
  };
  for (const auto& row : rows) {
    const std::string& group = row.settings->GroupSeparator;
    const TaxResult result = ComputeTaxAndTotal(row.amount, row.rate, *row.settings);
    EXPECT_EQ(result.Tax, Grouped(row.tax, group)) << row.amount << " at " << row.rate;
    EXPECT_EQ(result.Total, Grouped(row.total, group)) << row.amount << " at " << row.rate;
  }
  // Eighteen integer digits and eighteen decimals with long separators.
  RegionalSettings wide = Dollars();
  wide.GroupSeparator = "<->";
  wide.DecimalPoint = "٫";
  wide.CurrencyDigits = 18;
  EXPECT_EQ(FormatCurrencyText(ParseNumberText("999999999999999999", "."), wide),
            "$999<->999<->999<->999<->999<->999٫000000000000000000");
  // Too long for the short texts' buffer: written whole all the same.
  RegionalSettings longItems = Dollars();
  longItems.CurrencySymbol = std::string(200, 'S');
  longItems.GroupSeparator = std::string(20, '_');
  longItems.PositiveCurrencyPattern = 3;
  EXPECT_EQ(FormatCurrencyText(ParseNumberText("1234567.5", "."), longItems),
            Grouped("1_234_567.50 ", longItems.GroupSeparator) + longItems.CurrencySymbol);
}

std::string ErrorOf(const char* amount, const char* rate,
                    const RegionalSettings& settings = Dollars()) {
  try {
    ComputeTaxAndTotal(amount, rate, settings);
  } catch (const Error& error) {
    return error.what();
  }
  return "(no error)";
}

TEST(ComputeTaxAndTotal, TheAmountIsReadFirst) {
  EXPECT_EQ(ErrorOf("abc", "xyz"), "'abc' is not a valid floating point value");
  EXPECT_EQ(ErrorOf("abc", "1e40"), "'abc' is not a valid floating point value");
  EXPECT_EQ(ErrorOf("1e40", "xyz"), "Floating point overflow");
  EXPECT_EQ(ErrorOf("1", "xyz"), "'xyz' is not a valid floating point value");
  EXPECT_EQ(ErrorOf("1", "1e40"), "Floating point overflow");
  EXPECT_EQ(ErrorOf("0.00", "0.00", Euros()), "'0.00' is not a valid floating point value");
  EXPECT_EQ(ErrorOf("1e-40", "5"), "(no error)");
}

// The failure names the text that failed, as a view of the text given, or
// overflow; its message is the one the throwing form throws.
TEST(TryComputeTaxAndTotal, FailureNamesTheTextOrOverflow) {
  enum Failing { kNone, kAmount, kRate, kOverflow };
  const struct {
    std::string amount;
    std::string rate;
    Failing failing;
  } cases[] = {
      {"100", "6", kNone},      {"abc", "xyz", kAmount},
      {"abc", "1e40", kAmount}, {"1e40", "xyz", kOverflow},
      {"1", "xyz", kRate},      {"1", "-1e39", kOverflow},
      {"", "", kAmount},        {"1", std::string(4059, 'x'), kRate},
      {"100", "6 %", kRate},
  };
  for (const auto& c : cases) {
    TaxResult result{"tax before", "total before"};
    const std::optional<TaxFailure> failure =
        TryComputeTaxAndTotal(c.amount, c.rate, Dollars(), result);
    ASSERT_EQ(failure.has_value(), c.failing != kNone) << c.amount << " at " << c.rate;
    if (!failure) {
      EXPECT_EQ(result.Tax, "$6.00");
      EXPECT_EQ(result.Total, "$106.00");
      continue;
    }
    EXPECT_EQ(result.Tax, "tax before");
    EXPECT_EQ(result.Total, "total before");
    EXPECT_EQ(failure->Overflow, c.failing == kOverflow);
    if (c.failing != kOverflow) {
      const std::string& text = c.failing == kAmount ? c.amount : c.rate;
      EXPECT_EQ(failure->InvalidText.data(), text.data()) << text;
      EXPECT_EQ(failure->InvalidText.size(), text.size()) << text;
    }
    EXPECT_EQ(failure->Message(), ErrorOf(c.amount.c_str(), c.rate.c_str()));
  }
}

std::string Format(const char* text, const RegionalSettings& settings = Dollars()) {
  return FormatCurrencyText(ParseNumberText(text, "."), settings);
}

TEST(FormatCurrencyText, DigitsGroupsAndRounding) {
  const struct {
    const char* value;
    unsigned digits;
    const char* expected;
  } cases[] = {
      {"123", 2, "$123.00"},
      {"1234", 2, "$1,234.00"},
      {"123456", 2, "$123,456.00"},
      {"1234567", 0, "$1,234,567"},
      {"9.995", 2, "$10.00"},  // every digit 9: the string becomes "1"
      {"0.5", 0, "$1"},        // k = 0
      {"0.4", 0, "$0"},
      {"0.0012", 4, "$0.0012"},
      {"0.0012", 3, "$0.001"},
      {"0.0016", 3, "$0.002"},
      {"1.5", 20, "$1.500000000000000000"},  // at most 18 decimals
      // All 18 digits kept, -E zeros before them and the last that do not
      // fit dropped; below 10^-9 the scaling takes more than one factor.
      {"0.001234", 20, "$0.001234000000000000"},
      {"0.001234", 19, "$0.001234000000000000"},
      {"1e-12", 20, "$0.000000000001000000"},
      {"12345678901234567", 2, "$12,345,678,901,234,567.00"},  // a filler 0
      {"999999999999999999", 2, "$999,999,999,999,999,999.00"},
      {"1e18", 2, "1E18"},
      {"-2.5e20", 2, "-2.5E20"},
      {"1e300", 2, "1E300"},
      {"1e4000", 2, "1E4000"},
      {"1e-300", 2, "$0.00"},
      {"-1e-4000", 2, "$0.00"},  // rounds to nothing beyond the digits: not negative
      {"-0", 2, "$0.00"},
      {"3.6451995318824746e-4951", 2, "$0.00"},  // the smallest denormal
  };
  for (const auto& c : cases) {
    RegionalSettings settings = Dollars();
    settings.CurrencyDigits = c.digits;
    EXPECT_EQ(Format(c.value, settings), c.expected) << c.value << " at " << c.digits;
  }
  RegionalSettings huge = Dollars();
  huge.CurrencyDigits = 4000000000u;
  EXPECT_EQ(Format("2", huge), "$2.000000000000000000");
}

TEST(FormatCurrencyText, PatternsAndClamping) {
  const char* negative[16] = {
      "($1.50)", "-$1.50",  "$-1.50",  "$1.50-",  "(1.50$)", "-1.50$",  "1.50-$",   "1.50$-",
      "-1.50 $", "-$ 1.50", "1.50 $-", "$ 1.50-", "$ -1.50", "1.50- $", "($ 1.50)", "(1.50 $)",
  };
  const char* positive[4] = {"$1.50", "1.50$", "$ 1.50", "1.50 $"};
  RegionalSettings settings = Dollars();
  for (unsigned i = 0; i < 16; ++i) {
    settings.NegativeCurrencyPattern = i;
    EXPECT_EQ(Format("-1.5", settings), negative[i]) << i;
  }
  for (unsigned i = 0; i < 4; ++i) {
    settings.PositiveCurrencyPattern = i;
    EXPECT_EQ(Format("1.5", settings), positive[i]) << i;
  }
  settings.PositiveCurrencyPattern = 200;
  settings.NegativeCurrencyPattern = 4000000000u;
  EXPECT_EQ(Format("1.5", settings), "1.50 $");
  EXPECT_EQ(Format("-1.5", settings), "(1.50 $)");
}

// The short way that every computation's texts take against the general way,
// which a symbol too long for the short way's buffer forces: the same text
// but for the symbol. Guards the short way's roundings, worked out without
// branches: values of few bits, many of which scale exactly, and values of
// 64 bits whose last bit rounded up turns the cents.
TEST(FormatCurrencyText, TheShortWayWritesWhatTheGeneralWayWrites) {
  RegionalSettings usual = Dollars();
  usual.CurrencySymbol = "#";
  usual.NegativeCurrencyPattern = 1;
  RegionalSettings general = usual;
  general.CurrencySymbol = std::string(120, '#');
  std::uint64_t state = 21;
  const auto next = [&state] {
    state = state * 6364136223846793005u + 1442695040888963407u;
    return state >> 11;
  };
  for (const unsigned digits : {0u, 1u, 2u, 3u, 4u, 18u}) {
    usual.CurrencyDigits = digits;
    general.CurrencyDigits = digits;
    for (int i = 0; i < 40000; ++i) {
      // 1 to 53 significant bits, from about 10^-11 to 10^20; or 64, from
      // about 10^(15 - D) to 10^(16 - D), where the 18 digits end two places
      // after the last decimal shown and a last bit rounded up shows.
      const bool edge = i % 2 != 0 && digits < 18;
      const std::uint64_t odd =
          edge ? ((next() << 11) ^ next()) | 1u : (next() >> (next() % 53)) | 1u;
      const int shift = static_cast<int>(CountBits(odd)) - 1;
      const int exponent =
          edge ? (15 - static_cast<int>(digits)) * 3322 / 1000 + static_cast<int>(next() % 4)
               : static_cast<int>(next() % 104) - 37;
      const Extended value =
          Extended::Pack(i % 3 == 0, Extended::kExponentBias + exponent, odd << (63 - shift));
      const std::string text = FormatCurrencyText(value, usual);
      std::string expected = FormatCurrencyText(value, general);
      const std::size_t symbol = expected.find(general.CurrencySymbol);
      if (symbol != std::string::npos) expected.replace(symbol, general.CurrencySymbol.size(), "#");
      ASSERT_EQ(text, expected) << "digits " << digits << " value " << odd << " * 2^"
                                << exponent - shift;
    }
  }
}

// An empty group separator must not put a NUL into the text, which would cut
// it short in a window.
TEST(FormatCurrencyText, NoGroupSeparatorWritesNone) {
  RegionalSettings settings = Dollars();
  settings.GroupSeparator = "";
  EXPECT_EQ(Format("1234.56", settings), "$1234.56");
  EXPECT_EQ(Format("1234567.5", settings), "$1234567.50");
  settings.DecimalPoint = "";
  EXPECT_EQ(Format("1234.56", settings), "$1234.56");
}

TEST(FormatCurrencyText, NonFiniteValuesGiveAText) {
  const RegionalSettings settings = Dollars();
  EXPECT_EQ(FormatCurrencyText(Extended::FromBits(0x7FFF, 0x8000000000000000u), settings), "INF");
  EXPECT_EQ(FormatCurrencyText(Extended::FromBits(0xFFFF, 0x8000000000000000u), settings), "-INF");
  EXPECT_EQ(FormatCurrencyText(Extended::FromBits(0x7FFF, 0xC000000000000000u), settings), "NAN");
  EXPECT_EQ(FormatCurrencyText(Extended::FromBits(0x4000, 0x4000000000000000u), settings), "NAN");
}

// The line tool's one-piece line is the two texts as FormatCurrencyText
// writes them, whichever way each is written: the usual short way, the
// exponent form, a value that rounds to nothing, a non-finite one, and
// symbols too long for the short way's buffer.
TEST(AppendTaxAndTotal, IsTheTwoTextsInOnePiece) {
  RegionalSettings longSymbol = Dollars();
  longSymbol.CurrencySymbol = std::string(120, 'S');
  RegionalSettings manyDecimals = Dollars();
  manyDecimals.CurrencyDigits = 25;
  const RegionalSettings* settingsList[] = {&longSymbol, &manyDecimals};
  const Extended values[] = {
      Extended::FromBits(0x4001, 0xC000000000000000u),   // 6
      Extended::FromBits(0x403F, 0x8000000000000000u),   // 2^64: exponent form
      Extended::FromBits(0xBFF0, 0x8000000000000000u),   // a negative value with no digit left
      Extended::FromBits(0x7FFF, 0xC000000000000000u),   // NaN
      Extended(),
  };
  const RegionalSettings dollars = Dollars();
  const RegionalSettings euros = Euros();
  const RegionalSettings* all[] = {&dollars, &euros, settingsList[0], settingsList[1]};
  for (const RegionalSettings* settings : all) {
    for (const Extended tax : values) {
      for (const Extended total : values) {
        std::string line = "x";
        AppendTaxAndTotal({tax, total}, *settings, '\t', '\n', line);
        EXPECT_EQ(line, "x" + FormatCurrencyText(tax, *settings) + '\t' +
                            FormatCurrencyText(total, *settings) + '\n')
            << settings->CurrencySymbol.size() << " " << tax.SignExponent() << " "
            << total.SignExponent();
      }
    }
  }
}

}  // namespace
}  // namespace ombrelix
