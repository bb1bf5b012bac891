#include "core/tax.h"

#include <cstddef>
#include <cstdint>

#include "core/number_text.h"
#include "core/power_of_ten.h"

namespace ombrelix {
namespace {

constexpr int kDigits = 18;  // significant digits of a currency text

// The nearest extended values of 0.01 and 0.0049.
constexpr Extended kPercent = Extended::FromBits(0x3FF8, 0xA3D70A3D70A3D70Au);
constexpr Extended kRoundUpNudge = Extended::FromBits(0x3FF7, 0xA0902DE00D1B7176u);

constexpr const char* kPositivePatterns[4] = {"$*", "*$", "$ *", "* $"};
constexpr const char* kNegativePatterns[16] = {
    "($*)", "-$*",  "$-*",  "$*-",  "(*$)", "-*$",  "*-$",   "*$-",
    "-* $", "-$ *", "* $-", "$ *-", "$ -*", "*- $", "($ *)", "(* $)",
};

// A value as 0.d[0]d[1]... x 10^exponent, with up to 18 digits.
struct DecimalDigits {
  char digits[kDigits];
  int count = 0;
  int exponent = 0;
  bool negative = false;
};

// The base-2 exponent b of |x| = 1.f x 2^b, for a finite non-zero x.
int BinaryExponent(Extended x) {
  const int biased = x.BiasedExponent();
  std::uint64_t sig = x.Significand();
  int leadingZeros = 0;
  while ((sig & 0x8000000000000000u) == 0) {
    sig <<= 1;
    ++leadingZeros;
  }
  // A denormal's exponent field 0 weighs as 1.
  return (biased == 0 ? 1 : biased) - 16383 - leadingZeros;
}

int FloorDiv(int a, int b) {  // b > 0
  const int q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

// Eighteen significant digits of a finite x, rounded to an integer at
// 10^(E - 18) with E estimated from the binary exponent.
DecimalDigits SignificantDigits(Extended x) {
  DecimalDigits d;
  if (x.Significand() == 0) return d;
  d.negative = x.Sign();
  int e = FloorDiv(BinaryExponent(x) * 19728, 65536) + 1;
  Extended s = ScaleByPowerOfTen(x.Abs(), kDigits - e).RoundToInteger();
  if (s >= SmallPowerOfTen(kDigits)) {
    s = s / SmallPowerOfTen(1);
    ++e;
  }
  std::uint64_t integer = s.RoundToInteger().ToUInt64Magnitude();
  if (integer >= 1000000000000000000u) {  // a second carry into the 19th digit
    integer /= 10;
    ++e;
  }
  for (int k = kDigits - 1; k >= 0; --k) {
    d.digits[k] = static_cast<char>('0' + integer % 10);
    integer /= 10;
  }
  d.count = kDigits;
  d.exponent = e;
  return d;
}

// Rounds half up at `decimals` places after the point and drops trailing
// zeros; a value that rounds to nothing keeps its sign.
void RoundAtDecimals(DecimalDigits& d, unsigned decimals) {
  const std::int64_t k = std::int64_t{d.exponent} + decimals;
  if (k < 0) {
    d.count = 0;
    d.exponent = 0;
    d.negative = false;
    return;
  }
  if (k < d.count) {
    const int cut = static_cast<int>(k);
    const bool up = d.digits[cut] >= '5';
    d.count = cut;
    if (up) {
      int last = cut - 1;
      while (last >= 0 && d.digits[last] == '9') --last;
      if (last < 0) {
        d.digits[0] = '1';
        d.count = 1;
        ++d.exponent;
      } else {
        ++d.digits[last];
        d.count = last + 1;
      }
    }
  }
  while (d.count > 0 && d.digits[d.count - 1] == '0') --d.count;
}

char DigitAt(const DecimalDigits& d, int index) {
  return index >= 0 && index < d.count ? d.digits[index] : '0';
}

void AppendUnsigned(std::string& out, unsigned value) {
  char buffer[10];
  int n = 0;
  do {
    buffer[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (n > 0) out += buffer[--n];
}

// Values of 10^18 and more: no symbol, no groups, no pattern.
void AppendExponentForm(std::string& out, const DecimalDigits& d, char decimalPoint) {
  if (d.negative) out += '-';
  out += d.digits[0];
  if (d.count > 1) {
    out += decimalPoint;
    out.append(d.digits + 1, static_cast<std::size_t>(d.count - 1));
  }
  out += 'E';
  AppendUnsigned(out, static_cast<unsigned>(d.exponent - 1));
}

void AppendNumber(std::string& out, const DecimalDigits& d, const RegionalSettings& settings,
                  char decimalPoint) {
  if (d.exponent <= 0) {
    out += '0';
  } else {
    for (int i = 0; i < d.exponent; ++i) {
      const int fromRight = d.exponent - i;
      if (i > 0 && fromRight % 3 == 0 && settings.GroupSeparator != '\0') {
        out += settings.GroupSeparator;
      }
      out += DigitAt(d, i);
    }
  }
  if (settings.CurrencyDigits == 0) return;
  out += decimalPoint;
  const int shown = settings.CurrencyDigits < kDigits ? static_cast<int>(settings.CurrencyDigits)
                                                      : kDigits;
  for (int j = 0; j < shown; ++j) out += DigitAt(d, d.exponent + j);
}

}  // namespace

std::string FormatCurrencyText(Extended value, const RegionalSettings& settings) {
  // A locale without a decimal point still needs one that ends no C string.
  const char decimalPoint = settings.DecimalPoint != '\0' ? settings.DecimalPoint : '.';
  std::string out;
  // Never the result of a computation on 48-bit inputs, but the function
  // answers every value: the x87 calls a set exponent without the integer
  // bit an invalid encoding.
  if (value.IsNaN() || (value.BiasedExponent() != 0 && (value.Significand() >> 63) == 0)) {
    return "NAN";
  }
  if (value.IsInfinity()) return value.Sign() ? "-INF" : "INF";

  DecimalDigits d = SignificantDigits(value);
  RoundAtDecimals(d, settings.CurrencyDigits);
  if (d.exponent > kDigits) {
    out.reserve(2 + kDigits + 6);
    AppendExponentForm(out, d, decimalPoint);
    return out;
  }

  const char* pattern =
      d.negative ? kNegativePatterns[settings.NegativeCurrencyPattern < 15
                                         ? settings.NegativeCurrencyPattern
                                         : 15]
                 : kPositivePatterns[settings.PositiveCurrencyPattern < 3
                                         ? settings.PositiveCurrencyPattern
                                         : 3];
  out.reserve(settings.CurrencySymbol.size() + 48);
  for (const char* p = pattern; *p != '\0'; ++p) {
    if (*p == '$') {
      out += settings.CurrencySymbol;
    } else if (*p == '*') {
      AppendNumber(out, d, settings, decimalPoint);
    } else {
      out += *p;
    }
  }
  return out;
}

TaxResult ComputeTaxAndTotal(std::string_view amountText, std::string_view rateText,
                             const RegionalSettings& settings) {
  const char decimalPoint = settings.DecimalPoint != '\0' ? settings.DecimalPoint : '.';
  const Real48 amount48 = Real48::FromExtended(ParseNumberText(amountText, decimalPoint));
  const Real48 rate48 = Real48::FromExtended(ParseNumberText(rateText, decimalPoint));
  const Extended amount = amount48.ToExtended();
  const Extended rate = rate48.ToExtended();
  // Exactly this order, each step rounded: the total adds the amount to the
  // unrounded tax, not to the tax text.
  const Extended tax = ((rate * kPercent) * amount) + kRoundUpNudge;
  const Extended total = tax + amount;
  return TaxResult{FormatCurrencyText(tax, settings), FormatCurrencyText(total, settings)};
}

}  // namespace ombrelix
