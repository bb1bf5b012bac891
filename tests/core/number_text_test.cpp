#include "core/number_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "core/error.h"

namespace ombrelix {
namespace {

std::string ParseError(const std::string& text, const char* decimalPoint = ".") {
  try {
    ParseNumberText(text, decimalPoint);
  } catch (const Error& error) {
    return error.what();
  }
  return "(no error)";
}

Extended Parse(const char* text) {
  return ParseNumberText(text, ".");
}

Extended Bits(std::uint16_t se, std::uint64_t sig) {
  return Extended::FromBits(se, sig);
}

struct ValidCase {
  const char* text;
  const char* decimalPoint;
  Extended expected;
};

TEST(ParseNumberText, ValidTexts) {
  const Extended one = Bits(0x3FFF, 0x8000000000000000u);
  const ValidCase cases[] = {
      {".", ".", Extended()},
      {"-.", ".", -Extended()},
      {"5.", ".", Bits(0x4001, 0xA000000000000000u)},
      {".5", ".", Bits(0x3FFE, 0x8000000000000000u)},
      {"1e", ".", one},
      {"1E+", ".", one},
      {"1e-2", ".", Bits(0x3FF8, 0xA3D70A3D70A3D70Au)},
      {" 7 ", ".", Bits(0x4001, 0xE000000000000000u)},
      {"+1", ".", one},
      {"0001.000e0000", ".", one},
      {"7,5", ",", Bits(0x4001, 0xF000000000000000u)},
      {"-0.0049", ".", -Bits(0x3FF7, 0xA0902DE00D1B7176u)},
      // The exponent stops taking digits at 500: "1e-0500" is 1e-500.
      {"100e-0502", ".", Bits(0x3982, 0x833ADA2003DB9A80u)},
      {"0e999", ".", Extended()},
      {"1e4932", ".", Bits(0x7FFE, 0xD72CB2A95C7EF6CDu)},
      // Decimal points the usual texts could take for something else: they
      // are looked for after the integer digits, before the exponent.
      {"1e5", "e", Bits(0x3FFF, 0xC000000000000000u)},
      {" 1 5 ", " ", Bits(0x3FFF, 0xC000000000000000u)},
      {"15", "5", Bits(0x4002, 0xF000000000000000u)},
      {"1 ", " ", one},
      // Nineteen digits with zeros before them: more than the usual texts hold.
      {"000000000000000000001.5", ".", Bits(0x3FFF, 0xC000000000000000u)},
      {"-0", ".", -Extended()},
  };
  for (const ValidCase& c : cases) {
    const Extended value = ParseNumberText(c.text, c.decimalPoint);
    EXPECT_EQ(value.SignExponent(), c.expected.SignExponent()) << c.text;
    EXPECT_EQ(value.Significand(), c.expected.Significand()) << c.text;
  }
}

TEST(ParseNumberText, InvalidTextsQuoteTheTextAsTyped) {
  const struct {
    const char* text;
    const char* decimalPoint;
  } cases[] = {
      {"", "."},    {"   ", "."},   {"e5", "."},    {"1.2.3", "."},    {"$5", "."},
      {"5%", "."},  {"1,000", "."}, {"\t1", "."},   {"1\t", "."},      {"0.00", ","},
      {"7.5", ","}, {"+", "."},     {"-", "."},     {"1e5000", "."},   {"1e4933", "."},
      {"1 2", "."}, {"--1", "."},   {"1e1.5", "."}, {"1e-99999", "."}, {"abc", "."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseError(c.text, c.decimalPoint),
              "'" + std::string(c.text) + "' is not a valid floating point value")
        << c.text;
  }
}

// A decimal point of several bytes (U+066B here) is taken whole, and half
// of it is none; an empty one matches nothing.
TEST(ParseNumberText, DecimalPointOfSeveralBytes) {
  const Extended seven = ParseNumberText("7.5", ".");
  EXPECT_EQ(ParseNumberText("7٫5", "٫"), seven);
  EXPECT_TRUE(ParseNumberText("-٫", "٫").IsZero());
  EXPECT_EQ(ParseNumberText("1", ""), Parse("1"));
  const std::pair<const char*, const char*> invalid[] = {
      {"7\xD9", "٫"}, {"7.5", "٫"}, {".", ""}, {".5", ""}};
  for (const auto& [text, point] : invalid) {
    EXPECT_EQ(ParseError(text, point),
              "'" + std::string(text) + "' is not a valid floating point value")
        << text;
  }
}

TEST(ParseNumberText, OverflowWhileAccumulatingIsInvalid) {
  // 4058 characters: the longest text whose message still fits.
  const std::string nines = std::string(4054, '9') + "e900";
  EXPECT_EQ(ParseError(nines), "'" + nines + "' is not a valid floating point value");
  EXPECT_EQ(ParseError("1" + std::string(4000, '0') + "e933"),
            "'1" + std::string(4000, '0') + "e933' is not a valid floating point value");
}

// The message is built in a 4097-character buffer: 4058 characters of text
// still fit with the quotes and the rest of the sentence.
TEST(ParseNumberText, MessageBufferLimit) {
  const std::string fits(4058, 'x');
  EXPECT_EQ(ParseError(fits), "'" + fits + "' is not a valid floating point value");
  EXPECT_EQ(ParseError(std::string(4059, 'x')), "Format result longer than 4096 characters");
  EXPECT_EQ(ParseError(std::string(100000, 'x')), "Format result longer than 4096 characters");
}

// A caller writing the quoted text its own way gets the text itself as one
// piece, and the pieces join to the message thrown.
TEST(InvalidNumberMessageFor, PiecesJoinToTheThrownMessage) {
  using namespace std::string_literals;
  for (const std::string& text :
       {"abc"s, "a\0b"s, ""s, std::string(4058, 'x'), std::string(4059, 'x')}) {
    const InvalidNumberMessage message = InvalidNumberMessageFor(text);
    try {
      ParseNumberText(text, ".");
      ADD_FAILURE() << text << " parsed";
    } catch (const Error& error) {
      EXPECT_EQ(message.Joined(), error.Message()) << text.size();
    }
    if (text.size() <= 4058) {
      EXPECT_EQ(message.Text.data(), text.data());
      EXPECT_EQ(message.Text.size(), text.size());
    } else {
      EXPECT_TRUE(message.Text.empty());
    }
  }
}

TEST(ParseNumberText, LongDigitStringsAndFarPowers) {
  // Value 1 written with many zeros on either side.
  const Extended one = Parse("1");
  const std::string zeros(3000, '0');
  EXPECT_EQ(Parse(("0." + zeros + "1e3001").c_str()), one);
  EXPECT_EQ(Parse(("1" + zeros + "e-3000").c_str()), one);
  // A tiny value underflows to zero instead of failing.
  EXPECT_TRUE(Parse("1e-4999").IsZero());
  EXPECT_TRUE(Parse(("0." + zeros + "1e-2000").c_str()).IsZero());
  // The smallest denormal 2^-16445 = 3.6451995...e-4951.
  const Extended tiny = Parse("3.6451995318824746e-4951");
  EXPECT_EQ(tiny.SignExponent(), 0);
  EXPECT_EQ(tiny.Significand(), 1u);
}

// Forty digits used to stand for all of a longer text, with a "1" for the
// rest: texts within a few units of the 41st digit of a value halfway
// between two extended values came out one unit of the last bit off.
TEST(ParseNumberText, NearestPastFortyDigits) {
  const ValidCase cases[] = {
      // Exactly halfway: ties to the even neighbour, above and below.
      {"0.23291263493505672463867412784535747641401839452160e50", ".",
       Bits(0x40A2, 0xFEFC0606252BFA46u)},
      {"0.2017665129745599072357938923175035625067773952e46", ".",
       Bits(0x4095, 0xB4F351CF3099F08Cu)},
      {"0.65282034466329275284035560389384045265614986419677734375e4", ".",
       Bits(0x400B, 0xCC01A0A8A0D73D8Cu)},
      {"0.291650554737377394302972797267281546140793579979799687862396240234375e-1", ".",
       Bits(0x3FF9, 0xEEEB8DEE436A4188u)},
      {"0.404693792524514743956387974321842193603515625e9", ".",
       Bits(0x401B, 0xC0F919043234C93Cu)},
      // A little above halfway rounds up, a little below rounds down.
      {"0.404693792524514743956387974321842193603515625001e9", ".",
       Bits(0x401B, 0xC0F919043234C93Du)},
      {"404693792.524514743956387974321842193603515625001", ".",
       Bits(0x401B, 0xC0F919043234C93Du)},
      {"0.134774402528717292093263457579713787170079486509056001e51", ".",
       Bits(0x40A5, 0xB86ECA7367C7EEB3u)},
      {"0.236044191065881624608480239108890882937102270463999e48", ".",
       Bits(0x409C, 0xA56259B36C716375u)},
      {"0.49959213355378620812189183197915554046630859374999e8", ".",
       Bits(0x4018, 0xBE944B56BE85F885u)},
      {"-0.49959213355378620812189183197915554046630859374999e8", ".",
       -Bits(0x4018, 0xBE944B56BE85F885u)},
      // Denormals: 50 digits of a halfway value, and one unit more in the last.
      {"0.54677992978237119037926089004291297245985762235403e-4950", ".", Bits(0, 1)},
      {"0.54677992978237119037926089004291297245985762235404e-4950", ".", Bits(0, 2)},
      {"0.16810515715560512533124209941698968527425850222779e-4931", ".",
       Bits(0, 0x4000000000003039u)},
      {"0.16810515715560512533124209941698968527425850222780e-4931", ".",
       Bits(0, 0x400000000000303Au)},
  };
  for (const ValidCase& c : cases) {
    const Extended value = ParseNumberText(c.text, c.decimalPoint);
    EXPECT_EQ(value.SignExponent(), c.expected.SignExponent()) << c.text;
    EXPECT_EQ(value.Significand(), c.expected.Significand()) << c.text;
  }
}

// The integer of all the digits is accumulated in extended: a text whose
// digits overflow there is invalid even when its scaled value would fit.
// Such texts used to be computed.
TEST(ParseNumberText, DigitsThatOverflowTheirAccumulation) {
  const auto repeat = [](std::size_t count, char c) { return std::string(count, c); };
  const struct {
    std::string text;
    std::optional<Extended> expected;  // nothing: invalid
  } cases[] = {
      {"1." + repeat(4940, '0'), std::nullopt},
      {"1" + repeat(5000, '0') + "e-4990", std::nullopt},
      // Zeros at the end of the fraction count, those in front do not.
      {"0.5" + repeat(4932, '0'), std::nullopt},
      {"0." + repeat(5000, '0') + "1e4999", Bits(0x3FF8, 0xA3D70A3D70A3D70Au)},
      // 4932 digits always fit, 4934 never do; with 4933 it is the
      // accumulation's own rounding that decides.
      {"0." + repeat(4932, '1'), Bits(0x3FFB, 0xE38E38E38E38E38Eu)},
      {"0." + repeat(4933, '1'), Bits(0x3FFB, 0xE38E38E38E38E38Eu)},
      {"0." + repeat(4934, '1'), std::nullopt},
      {"1" + repeat(4932, '0') + "e-4932", Bits(0x3FFF, 0x8000000000000000u)},
      {"2" + repeat(4932, '0') + "e-4932", std::nullopt},
      {"118" + repeat(4930, '0') + "e-4930", Bits(0x4005, 0xEC00000000000000u)},
      {"119" + repeat(4930, '0') + "e-4930", std::nullopt},
      {"118973149535723176" + repeat(4915, '0') + "e-4915", Bits(0x4037, 0xD356B97DF16F5400u)},
      // Below the largest extended, but the accumulation's roundings carry
      // it past.
      {"1189731495357231765" + repeat(4914, '0') + "e-4914", std::nullopt},
  };
  for (const auto& c : cases) {
    const std::optional<Extended> value = TryParseNumberText(c.text, ".");
    ASSERT_EQ(value.has_value(), c.expected.has_value()) << c.text.size() << " characters";
    if (!value) continue;
    EXPECT_EQ(value->SignExponent(), c.expected->SignExponent()) << c.text.size();
    EXPECT_EQ(value->Significand(), c.expected->Significand()) << c.text.size();
  }
}

TEST(Real48, ByteLayout) {
  const struct {
    const char* text;
    std::array<std::uint8_t, 6> bytes;
  } cases[] = {
      {"1", {0x81, 0, 0, 0, 0, 0}},
      {"-1.5", {0x81, 0, 0, 0, 0, 0xC0}},
      {"0.5", {0x80, 0, 0, 0, 0, 0}},
      {"0", {0, 0, 0, 0, 0, 0}},
      {"-0", {0, 0, 0, 0, 0, 0}},
      // 0.1 = 1.6 x 2^-4: fraction 0x4CCCCCCCCD (39 bits, rounded up).
      {"0.1", {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C}},
      {"1e-40", {0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Real48::FromExtended(Parse(c.text)).bytes, c.bytes) << c.text;
  }
}

TEST(Real48, RoundsHalfAwayFromZeroOnFortyBits) {
  // 1 + 2^-40 lies halfway between 1 and 1 + 2^-39.
  const Real48 half = Real48::FromExtended(Bits(0x3FFF, 0x8000000000800000u));
  EXPECT_EQ(half.bytes, (std::array<std::uint8_t, 6>{0x81, 1, 0, 0, 0, 0}));
  const Real48 below = Real48::FromExtended(Bits(0xBFFF, 0x80000000007FFFFFu));
  EXPECT_EQ(below.bytes, (std::array<std::uint8_t, 6>{0x81, 0, 0, 0, 0, 0x80}));
  // All ones carry into the exponent: just under 2 becomes 2.
  const Real48 carry = Real48::FromExtended(Bits(0x3FFF, 0xFFFFFFFFFFFFFFFFu));
  EXPECT_EQ(carry.bytes, (std::array<std::uint8_t, 6>{0x82, 0, 0, 0, 0, 0}));
}

TEST(Real48, ExponentRange) {
  // Largest: e = 255, just under 2^127.
  const Extended largest = Bits(0x407D, 0xFFFFFFFFFF000000u);
  EXPECT_EQ(Real48::FromExtended(largest).bytes,
            (std::array<std::uint8_t, 6>{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}));
  // 2^-128 is the smallest; 2^-129 is zero.
  EXPECT_EQ(Real48::FromExtended(Bits(0x3F7F, 0x8000000000000000u)).bytes[0], 1);
  EXPECT_EQ(Real48::FromExtended(Bits(0xBF7E, 0xFFFFFFFFFFFFFFFFu)).bytes[0], 1);  // rounds up
  EXPECT_EQ(Real48::FromExtended(Bits(0xBF7E, 0xFFFFFFFFFF000000u)).bytes,
            (std::array<std::uint8_t, 6>{}));

  const auto overflow = [](Extended x) {
    try {
      Real48::FromExtended(x);
    } catch (const Error& error) {
      return std::string(error.what());
    }
    return std::string("(no error)");
  };
  EXPECT_EQ(overflow(Parse("1e40")), "Floating point overflow");
  EXPECT_EQ(overflow(Bits(0x407E, 0x8000000000000000u)), "Floating point overflow");
  // Just under 2^127 but rounding up to it.
  EXPECT_EQ(overflow(Bits(0xC07D, 0xFFFFFFFFFF800000u)), "Floating point overflow");
  EXPECT_EQ(overflow(Bits(0x7FFF, 0x8000000000000000u)), "Floating point overflow");
}

TEST(Real48, RoundTripsExactly) {
  const std::array<std::uint8_t, 6> samples[] = {
      {0x81, 0, 0, 0, 0, 0},
      {0x01, 0x12, 0x34, 0x56, 0x78, 0x9A},
      {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
      {0x90, 0x01, 0x00, 0x00, 0x00, 0x40},
      {0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C},
  };
  for (const auto& bytes : samples) {
    Real48 r;
    r.bytes = bytes;
    EXPECT_EQ(Real48::FromExtended(r.ToExtended()).bytes, bytes);
  }
  // A zero exponent byte is zero whatever the other bytes say.
  Real48 zero;
  zero.bytes = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(zero.ToExtended().SignExponent(), 0);
  EXPECT_EQ(zero.ToExtended().Significand(), 0u);
}

Extended Held(const char* text) {
  return Real48::FromExtended(Parse(text)).ToExtended();
}

// The later rounding sees these held values, not the decimal texts.
TEST(Real48, HeldValues) {
  EXPECT_EQ(Held("1e18").ToUInt64Magnitude(), 999999999999737856u);
  for (const char* exact : {"5.5", "8.25", "1.00", "1152921504606846976"}) {
    EXPECT_EQ(Held(exact), Parse(exact)) << exact;
  }
  const struct {
    const char* text;
    const char* low;  // the held value minus the text's value lies in [low, high]
    const char* high;
  } cases[] = {
      {"8.01", "-5.3e-12", "-5.1e-12"},
      {"1.82", "-3.0e-13", "-2.8e-13"},
      {"6.01", "1.9e-12", "2.1e-12"},
  };
  for (const auto& c : cases) {
    const Extended difference = Held(c.text) - Parse(c.text);
    EXPECT_GE(difference, Parse(c.low)) << c.text;
    EXPECT_LE(difference, Parse(c.high)) << c.text;
  }
}

// Guards the one-step rounding the computation uses against the two
// conversions it stands for, at every edge of the format.
TEST(Real48, TryRoundToReal48IsBothConversions) {
  const Extended values[] = {
      Extended(),
      Bits(0x8000, 0),
      Bits(0x3FFF, 0x8000000000800000u),  // half: away from zero
      Bits(0xBFFF, 0x80000000007FFFFFu),
      Bits(0x3FFF, 0xFFFFFFFFFFFFFFFFu),  // carries into the exponent
      Bits(0x407D, 0xFFFFFFFFFF000000u),  // the largest
      Bits(0xC07D, 0xFFFFFFFFFF800000u),  // rounds up past the largest
      Bits(0x407E, 0x8000000000000000u),
      Bits(0x3F7F, 0x8000000000000000u),  // the smallest
      Bits(0xBF7E, 0xFFFFFFFFFFFFFFFFu),  // rounds up to the smallest
      Bits(0xBF7E, 0xFFFFFFFFFF000000u),  // zero
      Bits(0x0000, 0x0000000000000001u),  // a denormal: zero
      Parse("8.01"),
      Parse("-1e18"),
      Parse("1e40"),
  };
  for (const Extended value : values) {
    std::optional<Extended> expected;
    if (const std::optional<Real48> held = Real48::TryFromExtended(value)) {
      expected = held->ToExtended();
    }
    const std::optional<Extended> rounded = TryRoundToReal48(value);
    ASSERT_EQ(rounded.has_value(), expected.has_value()) << value.SignExponent();
    if (!expected) continue;
    EXPECT_EQ(rounded->SignExponent(), expected->SignExponent()) << value.Significand();
    EXPECT_EQ(rounded->Significand(), expected->Significand()) << value.Significand();
  }
}

}  // namespace
}  // namespace ombrelix
