#include "core/tax.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "core/error.h"
#include "core/number_text.h"
#include "core/power_of_ten.h"

namespace ombrelix {
namespace {

constexpr int kDigits = 18;  // significant digits of a currency text
constexpr std::uint64_t kTenToTheEighteen = 1000000000000000000u;

// The nearest extended values of 0.01 and 0.0049.
constexpr Extended kPercent = Extended::FromBits(0x3FF8, 0xA3D70A3D70A3D70Au);
constexpr Extended kRoundUpNudge = Extended::FromBits(0x3FF7, 0xA0902DE00D1B7176u);

constexpr const char* kPositivePatterns[4] = {"$*", "*$", "$ *", "* $"};
constexpr const char* kNegativePatterns[16] = {
    "($*)", "-$*",  "$-*",  "$*-",  "(*$)", "-*$",  "*-$",   "*$-",
    "-* $", "-$ *", "* $-", "$ *-", "$ -*", "*- $", "($ *)", "(* $)",
};

// A value as 0.d[0]d[1]... x 10^exponent, with up to 18 digits. They sit
// between 18 zeros on either side, and the digits dropped by rounding read
// "0" too, so that the decimals of a text, from 18 places before the
// digits to 18 after them, are copied in runs of a fixed length.
struct DecimalDigits {
  char padded[3 * kDigits];
  int count = 0;
  int exponent = 0;
  bool negative = false;

  char* Digits() { return padded + kDigits; }
  const char* Digits() const { return padded + kDigits; }
};

// The base-2 exponent b of |x| = 1.f x 2^b, for a finite non-zero x.
int BinaryExponent(Extended x) {
  const int biased = x.BiasedExponent();
  std::uint64_t sig = x.Significand();
  int leadingZeros = 0;
  while ((sig & Extended::kIntegerBit) == 0) {
    sig <<= 1;
    ++leadingZeros;
  }
  // A denormal's exponent field 0 weighs as 1.
  return (biased == 0 ? 1 : biased) - Extended::kExponentBias - leadingZeros;
}

int FloorDiv(int a, int b) {  // b > 0
  const int q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

// "00", "01" .. "99": a division by 100 gives two digits at once.
struct DigitPairs {
  char text[200];
};

constexpr DigitPairs MakeDigitPairs() {
  DigitPairs pairs{};
  for (int n = 0; n < 100; ++n) {
    pairs.text[2 * n] = static_cast<char>('0' + n / 10);
    pairs.text[2 * n + 1] = static_cast<char>('0' + n % 10);
  }
  return pairs;
}

constexpr DigitPairs kDigitPairs = MakeDigitPairs();

// Nine digits of value < 10^9, leading zeros included, without a division:
// t holds value / 10^8 with 57 bits after the point, and each multiplication
// of its fraction by 100 brings the next two digits before the point. The
// error of rounding 2^57 / 10^8 up stays below every digit boundary (tried
// for all 10^9 values).
void WriteNineDigits(std::uint32_t value, char* out) {
  constexpr int kPoint = 57;
  constexpr std::uint64_t kFraction = (std::uint64_t{1} << kPoint) - 1;
  std::uint64_t t = value * std::uint64_t{1441151881};  // 2^57 / 10^8, rounded up
  out[0] = static_cast<char>('0' + (t >> kPoint));
  for (int i = 1; i < 9; i += 2) {
    t = (t & kFraction) * 100;
    std::memcpy(out + i, kDigitPairs.text + 2 * (t >> kPoint), 2);
  }
}

// s / 10 rounded to extended, then to an integer with ties to even, where s
// is `scaled` rounded to an integer, 10^18 or more, and `integer` its
// magnitude (saturated).
// The estimate of E falls one digit short for about a third of all values,
// so this is a common step. Below 2^64 the quotient is under 2^61 and keeps
// at least three bits after the point: a remainder of 1..4 tenths stays
// below one half through the first rounding, 6..9 tenths above it, and 5
// tenths is exactly one half. Both roundings together are then the integer
// quotient rounded half to even.
std::uint64_t TenthRoundedTwice(Extended scaled, std::uint64_t integer) {
  if (integer == ~std::uint64_t{0}) {
    return (scaled.RoundToInteger() / SmallPowerOfTen(1)).RoundToInteger().ToUInt64Magnitude();
  }
  const std::uint64_t quotient = integer / 10;
  const std::uint64_t remainder = integer % 10;
  const bool up = remainder > 5 || (remainder == 5 && (quotient & 1) != 0);
  return quotient + (up ? 1 : 0);
}

// Eighteen significant digits of a finite x, rounded to an integer at
// 10^(E - 18) with E estimated from the binary exponent. The second nine are
// written only when rounding at `decimals` places looks at them: below that
// RoundAtDecimals drops them anyway.
DecimalDigits SignificantDigits(Extended x, unsigned decimals) {
  DecimalDigits d;
  std::memset(d.padded, '0', kDigits);
  std::memset(d.padded + 2 * kDigits, '0', kDigits);
  if (x.Significand() == 0) {
    std::memset(d.Digits(), '0', kDigits);
    return d;
  }
  d.negative = x.Sign();
  int e = FloorDiv(BinaryExponent(x) * 19728, 65536) + 1;
  const Extended scaled = ScaleByPowerOfTen(x.Abs(), kDigits - e);
  // The magnitude saturates at 2^64 - 1, which still compares as 10^18 or more.
  std::uint64_t integer = scaled.NearestUInt64Magnitude();
  if (integer >= kTenToTheEighteen) {
    integer = TenthRoundedTwice(scaled, integer);
    ++e;
  }
  if (integer >= kTenToTheEighteen) {  // a second carry into the 19th digit
    integer /= 10;
    ++e;
  }
  WriteNineDigits(static_cast<std::uint32_t>(integer / 1000000000u), d.Digits());
  if (std::int64_t{e} + decimals >= kDigits / 2) {
    WriteNineDigits(static_cast<std::uint32_t>(integer % 1000000000u), d.Digits() + kDigits / 2);
  }
  d.count = kDigits;
  d.exponent = e;
  return d;
}

// Rounds half up at `decimals` places after the point; a value that rounds
// to nothing keeps its sign. The digits dropped read "0" from then on.
void RoundAtDecimals(DecimalDigits& d, unsigned decimals) {
  char* const digits = d.Digits();
  const std::int64_t k = std::int64_t{d.exponent} + decimals;
  if (k < 0) {
    d.count = 0;
    d.exponent = 0;
    d.negative = false;
    std::memset(digits, '0', kDigits);
    return;
  }
  if (k < d.count) {
    const int cut = static_cast<int>(k);
    const bool up = digits[cut] >= '5';
    // A fixed length, running on into the padding, needs no call.
    std::memset(digits + cut, '0', kDigits);
    d.count = cut;
    if (up) {
      int last = cut - 1;
      while (last >= 0 && digits[last] == '9') digits[last--] = '0';
      if (last < 0) {
        digits[0] = '1';
        d.count = 1;
        ++d.exponent;
      } else {
        ++digits[last];
        d.count = last + 1;
      }
    }
  }
}

// The longest text of digits, signs and exponent written below: "-" and 18
// digits and "E4932".
constexpr std::size_t kExponentFormSize = 1 + kDigits + 5;

// Values of 10^18 and more: no symbol, no groups, no pattern. Only here do
// trailing zeros show, so only here are they dropped.
void AppendExponentForm(const DecimalDigits& d, std::string_view decimalPoint, std::string& text) {
  const char* digits = d.Digits();
  int count = d.count;
  while (count > 1 && digits[count - 1] == '0') --count;
  text.reserve(text.size() + kExponentFormSize + decimalPoint.size());
  if (d.negative) text += '-';
  text += digits[0];
  if (count > 1) {
    text += decimalPoint;
    text.append(digits + 1, static_cast<std::size_t>(count - 1));
  }
  text += 'E';
  char reversed[5];
  int n = 0;
  for (unsigned e = static_cast<unsigned>(d.exponent - 1); n == 0 || e != 0; e /= 10) {
    reversed[n++] = static_cast<char>('0' + e % 10);
  }
  while (n > 0) text += reversed[--n];
}

int ShownDecimals(const RegionalSettings& settings) {
  return settings.CurrencyDigits < static_cast<unsigned>(kDigits)
             ? static_cast<int>(settings.CurrencyDigits)
             : kDigits;
}

// Room for the longest currency text with separators and a symbol of a few
// bytes each: nearly every text is written on the stack.
constexpr std::size_t kLocalTextSize = 96;
// Digits are copied in runs of a fixed length, 3 or 18, and the text is cut
// to its length afterwards: this much room past the end takes what runs over.
constexpr std::size_t kRunOver = kDigits;

// Most separators and symbols are one byte: no call to copy those.
char* Put(char* out, std::string_view text) {
  if (text.size() == 1) {
    *out = text[0];
  } else {
    std::memcpy(out, text.data(), text.size());
  }
  return out + text.size();
}

// The number of a currency text, written at `out`; returns its end.
char* WriteNumber(char* out, const DecimalDigits& d, const RegionalSettings& settings,
                  std::string_view decimalPoint) {
  const char* digits = d.Digits();
  if (d.exponent <= 0) {
    *out++ = '0';
  } else {
    // At most 18 digits before the point: a first group of 1 to 3, then
    // groups of 3 after separators.
    const int lead = (d.exponent - 1) % 3 + 1;
    std::memcpy(out, digits, 3);
    out += lead;
    for (int i = lead; i < d.exponent; i += 3) {
      out = Put(out, settings.GroupSeparator);
      std::memcpy(out, digits + i, 3);
      out += 3;
    }
  }
  if (settings.CurrencyDigits != 0) {
    out = Put(out, decimalPoint);
    // Below 1 the decimals begin with -E zeros, which the padding holds;
    // from 1 on they are the digits after the first E.
    const int first = d.exponent < -kDigits ? -kDigits : d.exponent;
    std::memcpy(out, digits + first, kDigits);
    out += ShownDecimals(settings);
  }
  return out;
}

// The currency text of `pattern` at `out`; returns its end.
char* WritePattern(char* out, const char* pattern, const DecimalDigits& d,
                   const RegionalSettings& settings, std::string_view decimalPoint) {
  for (const char* p = pattern; *p != '\0'; ++p) {
    if (*p == '$') {
      out = Put(out, settings.CurrencySymbol);
    } else if (*p == '*') {
      out = WriteNumber(out, d, settings, decimalPoint);
    } else {
      *out++ = *p;
    }
  }
  return out;
}

// A text as a 48-bit real holds it, into `value`, or why it is none.
std::optional<TaxFailure> ReadReal48(std::string_view text, std::string_view decimalPoint,
                                     Extended& value) {
  const std::optional<Extended> parsed = TryParseNumberText(text, decimalPoint);
  if (!parsed) return TaxFailure{false, text};
  const std::optional<Extended> stored = TryRoundToReal48(*parsed);
  if (!stored) return TaxFailure{true, {}};
  value = *stored;
  return std::nullopt;
}

}  // namespace

void AppendCurrencyText(Extended value, const RegionalSettings& settings, std::string& text) {
  // Never the result of a computation on 48-bit inputs, but the function
  // answers every value: the x87 calls a set exponent without the integer
  // bit an invalid encoding.
  if (value.IsNaN() ||
      (value.BiasedExponent() != 0 && (value.Significand() & Extended::kIntegerBit) == 0)) {
    text += "NAN";
    return;
  }
  if (value.IsInfinity()) {
    text += value.Sign() ? "-INF" : "INF";
    return;
  }
  // A locale without a decimal point still needs one.
  const std::string_view decimalPoint =
      settings.DecimalPoint.empty() ? std::string_view(".") : settings.DecimalPoint;

  DecimalDigits d = SignificantDigits(value, settings.CurrencyDigits);
  RoundAtDecimals(d, settings.CurrencyDigits);
  if (d.exponent > kDigits) {
    AppendExponentForm(d, decimalPoint, text);
    return;
  }

  const char* pattern = d.negative ? kNegativePatterns[settings.NegativeCurrencyPattern < 15
                                                           ? settings.NegativeCurrencyPattern
                                                           : 15]
                                   : kPositivePatterns[settings.PositiveCurrencyPattern < 3
                                                           ? settings.PositiveCurrencyPattern
                                                           : 3];
  // 18 digits before the point with their 5 separators, 18 after it, the
  // symbol and the pattern's other three characters at most.
  const std::size_t longest = 2 * kDigits + 5 * settings.GroupSeparator.size() +
                              decimalPoint.size() + settings.CurrencySymbol.size() + 3;
  if (longest <= kLocalTextSize) {
    char local[kLocalTextSize + kRunOver];
    const char* end = WritePattern(local, pattern, d, settings, decimalPoint);
    text.append(local, static_cast<std::size_t>(end - local));
    return;
  }
  const std::size_t start = text.size();
  text.resize(start + longest + kRunOver);
  const char* end = WritePattern(&text[start], pattern, d, settings, decimalPoint);
  text.resize(static_cast<std::size_t>(end - text.data()));
}

void FormatCurrencyText(Extended value, const RegionalSettings& settings, std::string& text) {
  text.clear();
  AppendCurrencyText(value, settings, text);
}

std::string FormatCurrencyText(Extended value, const RegionalSettings& settings) {
  std::string text;
  FormatCurrencyText(value, settings, text);
  return text;
}

std::optional<TaxFailure> TryComputeTaxValues(std::string_view amountText,
                                              std::string_view rateText,
                                              const RegionalSettings& settings, TaxValues& values) {
  const std::string_view decimalPoint =
      settings.DecimalPoint.empty() ? std::string_view(".") : settings.DecimalPoint;
  Extended amount;
  if (std::optional<TaxFailure> failure = ReadReal48(amountText, decimalPoint, amount)) {
    return failure;
  }
  Extended rate;
  if (std::optional<TaxFailure> failure = ReadReal48(rateText, decimalPoint, rate)) {
    return failure;
  }
  // Exactly this order, each step rounded: the total adds the amount to the
  // unrounded tax, not to the tax text.
  values.Tax = ((rate * kPercent) * amount) + kRoundUpNudge;
  values.Total = values.Tax + amount;
  return std::nullopt;
}

std::optional<TaxFailure> TryComputeTaxAndTotal(std::string_view amountText,
                                                std::string_view rateText,
                                                const RegionalSettings& settings,
                                                TaxResult& result) {
  TaxValues values;
  if (std::optional<TaxFailure> failure =
          TryComputeTaxValues(amountText, rateText, settings, values)) {
    return failure;
  }
  FormatCurrencyText(values.Tax, settings, result.Tax);
  FormatCurrencyText(values.Total, settings, result.Total);
  return std::nullopt;
}

TaxResult ComputeTaxAndTotal(std::string_view amountText, std::string_view rateText,
                             const RegionalSettings& settings) {
  TaxResult result;
  if (const std::optional<TaxFailure> failure =
          TryComputeTaxAndTotal(amountText, rateText, settings, result)) {
    throw Error(failure->Message());
  }
  return result;
}

std::string TaxFailure::Message() const {
  return Overflow ? std::string(kOverflowMessage) : InvalidNumberMessageFor(InvalidText).Joined();
}

}  // namespace ombrelix
