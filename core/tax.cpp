#include "core/tax.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "core/error.h"
#include "core/number_text.h"
#include "core/power_of_ten.h"

namespace ombrelix {

// A pattern split at its "*": what comes before the number and after it,
// "$" standing for the symbol. Split when compiling, so that no text is
// searched for its "*".
struct CurrencyPattern {
  char before[3];
  std::uint8_t beforeSize;
  char after[3];
  std::uint8_t afterSize;
};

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

constexpr CurrencyPattern SplitPattern(const char* pattern) {
  CurrencyPattern pieces{};
  const char* p = pattern;
  for (; *p != '*'; ++p) pieces.before[pieces.beforeSize++] = *p;
  for (++p; *p != '\0'; ++p) pieces.after[pieces.afterSize++] = *p;
  return pieces;
}

struct PatternTables {
  CurrencyPattern positive[4];
  CurrencyPattern negative[16];
};

constexpr PatternTables MakePatternTables() {
  PatternTables tables{};
  for (int i = 0; i < 4; ++i) tables.positive[i] = SplitPattern(kPositivePatterns[i]);
  for (int i = 0; i < 16; ++i) tables.negative[i] = SplitPattern(kNegativePatterns[i]);
  return tables;
}

constexpr PatternTables kCurrencyPatterns = MakePatternTables();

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

constexpr std::uint64_t kPowersOfTen[kDigits + 1] = {
    1u,
    10u,
    100u,
    1000u,
    10000u,
    100000u,
    1000000u,
    10000000u,
    100000000u,
    1000000000u,
    10000000000u,
    100000000000u,
    1000000000000u,
    10000000000000u,
    100000000000000u,
    1000000000000000u,
    10000000000000000u,
    100000000000000000u,
    kTenToTheEighteen,
};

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

// The digits of a finite non-zero x: its 18 significant digits as one integer
// (10^17 <= digits < 10^18) and E, |x| being about 0.digits x 10^E, with E
// estimated from the binary exponent.
struct EighteenDigits {
  std::uint64_t digits;
  int exponent;
};

EighteenDigits ScaleToEighteenDigits(Extended x) {
  int e = FloorDiv(BinaryExponent(x) * 19728, 65536) + 1;
  const int n = kDigits - e;
  const Extended magnitude = x.Abs();
  // 10^-9 <= |x| < 10^18, the usual case: 10^(18 - E) is exact, and the
  // product is rounded twice without being packed in between.
  const bool exact = n >= 0 && n <= kLargestExactPowerOfTen;
  std::uint64_t integer =
      exact ? Extended::NearestUInt64MagnitudeOfProduct(magnitude, kExactPowersOfTen.value[n])
            : ScaleByPowerOfTen(magnitude, n).NearestUInt64Magnitude();
  // The magnitude saturates at 2^64 - 1, which still compares as 10^18 or more.
  if (integer >= kTenToTheEighteen) {
    // Only a saturated magnitude needs the scaled value itself.
    const Extended scaled =
        integer == ~std::uint64_t{0} ? ScaleByPowerOfTen(magnitude, n) : Extended();
    integer = TenthRoundedTwice(scaled, integer);
    ++e;
  }
  if (integer >= kTenToTheEighteen) {  // a second carry into the 19th digit
    integer /= 10;
    ++e;
  }
  return {integer, e};
}

// The texts are written backwards, from their end: each piece before the
// one written last.
char* PutBefore(char* end, std::string_view text) {
  if (text.size() == 1) {  // most separators and symbols: no call to copy them
    end[-1] = text[0];
  } else {
    std::memcpy(end - text.size(), text.data(), text.size());
  }
  return end - text.size();
}

char* PutPairBefore(char* end, std::uint64_t pair) {
  std::memcpy(end - 2, kDigitPairs.text + 2 * pair, 2);
  return end - 2;
}

// The three digits of a group below 1000 before `end`: group / 100 as
// group x 41 / 4096, which is exact there.
char* PutGroupBefore(char* end, unsigned group) {
  const unsigned hundreds = (group * 41) >> 12;
  end = PutPairBefore(end, group - hundreds * 100);
  end[-1] = static_cast<char>('0' + hundreds);
  return end - 1;
}

// A pattern's piece, "$" as the symbol, written before `end`.
char* PutPieceBefore(char* end, const char* piece, int size, std::string_view symbol) {
  if (size == 1 && piece[0] == '$') return PutBefore(end, symbol);  // most pieces: no loop
  for (int i = size; i-- > 0;) {
    if (piece[i] == '$') {
      end = PutBefore(end, symbol);
    } else {
      *--end = piece[i];
    }
  }
  return end;
}

// Values of 10^18 and more: no symbol, no groups, no pattern, and the 18
// digits never rounded at D decimals. Only here do trailing zeros show, so
// only here are they dropped.
void AppendExponentForm(bool negative, EighteenDigits d, std::string_view decimalPoint,
                        std::string& text) {
  char digits[kDigits];
  char* first = digits + kDigits;
  for (int i = 0; i < kDigits / 2; ++i) {
    const std::uint64_t rest = d.digits / 100;
    first = PutPairBefore(first, d.digits - rest * 100);
    d.digits = rest;
  }
  int count = kDigits;
  while (count > 1 && digits[count - 1] == '0') --count;
  if (negative) text += '-';
  text += digits[0];
  if (count > 1) {
    text += decimalPoint;
    text.append(digits + 1, static_cast<std::size_t>(count - 1));
  }
  text += 'E';
  char exponent[5];
  char* e = exponent + sizeof exponent;
  for (unsigned n = static_cast<unsigned>(d.exponent - 1);
       e == exponent + sizeof exponent || n != 0; n /= 10) {
    *--e = static_cast<char>('0' + n % 10);
  }
  text.append(e, static_cast<std::size_t>(exponent + sizeof exponent - e));
}

// Room for the currency texts of common symbols and separators; a longer
// one is written in a buffer of its own.
constexpr std::size_t kLocalTextSize = 96;
static_assert(kTaxAndTotalRoom == 2 * kLocalTextSize + 2, "two texts and two characters");

}  // namespace

CurrencyFormat::CurrencyFormat(const RegionalSettings& settings)
    : Symbol(settings.CurrencySymbol),
      Separator(settings.GroupSeparator),
      DecimalPoint(settings.DecimalPoint.empty() ? std::string_view(".")
                                                 : std::string_view(settings.DecimalPoint)),
      Decimals(settings.CurrencyDigits),
      Shown(Decimals < static_cast<unsigned>(kDigits) ? static_cast<int>(Decimals) : kDigits),
      Positive(&kCurrencyPatterns.positive[settings.PositiveCurrencyPattern < 3
                                               ? settings.PositiveCurrencyPattern
                                               : 3]),
      Negative(&kCurrencyPatterns.negative[settings.NegativeCurrencyPattern < 15
                                               ? settings.NegativeCurrencyPattern
                                               : 15]),
      Longest(2 * kDigits + 5 * Separator.size() + DecimalPoint.size() + Symbol.size() + 3) {}

namespace {

// A text as a 48-bit real holds it, into `value`, or why it is none.
std::optional<TaxFailure> ReadReal48(std::string_view text, std::string_view decimalPoint,
                                     Extended& value) {
  Extended parsed;
  if (!ParseNumberTextInto(text, decimalPoint, parsed)) return TaxFailure{false, text};
  const std::optional<Extended> stored = TryRoundToReal48(parsed);
  if (!stored) return TaxFailure{true, {}};
  value = *stored;
  return std::nullopt;
}

// The number of `units`, whose last `fraction` digits are
// decimals followed by `zeros` more, in its pattern, written backwards in
// one pass from `end`, the pattern's last character first; returns the
// text's first character.
inline char* WriteCurrencyText(char* end, bool negative, std::uint64_t units, int fraction,
                               int zeros, const CurrencyFormat& format) {
  const CurrencyPattern& pattern = negative ? *format.Negative : *format.Positive;
  char* out = PutPieceBefore(end, pattern.after, pattern.afterSize, format.Symbol);
  if (fraction == 2 && zeros == 0 && format.Decimals != 0) {  // the usual two: no loop
    const std::uint64_t rest = units / 100;
    out = PutPairBefore(out, units - rest * 100);
    units = rest;
    out = PutBefore(out, format.DecimalPoint);
  } else if (format.Decimals != 0) {
    for (; zeros > 0; --zeros) *--out = '0';
    int left = fraction;
    for (; left >= 2; left -= 2) {
      const std::uint64_t rest = units / 100;
      out = PutPairBefore(out, units - rest * 100);
      units = rest;
    }
    if (left != 0) {
      const std::uint64_t rest = units / 10;
      *--out = static_cast<char>('0' + (units - rest * 10));
      units = rest;
    }
    out = PutBefore(out, format.DecimalPoint);
  }
  // The integer part in groups of three, the last first; "0" for none.
  while (units >= 1000) {
    const std::uint64_t rest = units / 1000;
    out = PutGroupBefore(out, static_cast<unsigned>(units - rest * 1000));
    out = PutBefore(out, format.Separator);
    units = rest;
  }
  const unsigned first = static_cast<unsigned>(units);
  if (first >= 100) {
    out = PutGroupBefore(out, first);
  } else if (first >= 10) {
    out = PutPairBefore(out, first);
  } else {
    *--out = static_cast<char>('0' + first);
  }
  return PutPieceBefore(out, pattern.before, pattern.beforeSize, format.Symbol);
}

// The currency text in integers. Rounding the digit string half up at
// k = E + D digits is rounding the integer of its first k digits by the
// rest; what is left counts units of 10^-D, so its last D digits are the
// decimals and the others the integer part.
[[gnu::noinline]] void AppendAnyValue(Extended value, const CurrencyFormat& format,
                                      std::string& text) {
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
  const unsigned decimals = format.Decimals;

  // The number as `units`, whose last `fraction` digits are decimals,
  // followed by `zeros` more; a value that rounds to nothing keeps its sign.
  bool negative = false;
  std::uint64_t units = 0;
  int fraction = format.Shown;
  int zeros = 0;
  if (value.Significand() != 0) {
    const EighteenDigits d = ScaleToEighteenDigits(value);
    const std::int64_t k = std::int64_t{d.exponent} + decimals;
    if (k >= 0) negative = value.Sign();
    if (k >= 0 && k < kDigits) {
      const std::uint64_t cut = kPowersOfTen[kDigits - k];
      units = d.digits / cut;
      // d[k] is 5 or more: the rest is half the cut or more.
      if (d.digits - units * cut >= cut / 2) ++units;
      // Of more than 18 decimals only the first 18 show.
      if (decimals > static_cast<unsigned>(kDigits)) {
        const unsigned hidden = decimals - kDigits;
        units = hidden <= static_cast<unsigned>(kDigits) ? units / kPowersOfTen[hidden] : 0;
      }
    } else if (k >= kDigits) {
      // All 18 digits stay; 10^18 and more take the exponent form.
      if (d.exponent > kDigits) {
        AppendExponentForm(negative, d, format.DecimalPoint, text);
        return;
      }
      if (d.exponent >= 0) {
        units = d.digits;
        fraction = kDigits - d.exponent;
        zeros = format.Shown - fraction;
      } else {
        // Below 10^-1 with 18 decimals shown: -E zeros, then the digits
        // that still fit.
        const int hidden = -d.exponent;
        units = hidden <= kDigits ? d.digits / kPowersOfTen[hidden] : 0;
      }
    }
  }

  char local[kLocalTextSize];
  std::unique_ptr<char[]> spill;
  // Written backwards from its end; a pointer past the local buffer is never
  // formed, not even before the spill replaces it.
  char* end;
  if (format.Longest > sizeof local) {
    spill.reset(new char[format.Longest]);
    end = spill.get() + format.Longest;
  } else {
    end = local + format.Longest;
  }
  const char* first = WriteCurrencyText(end, negative, units, fraction, zeros, format);
  text.append(first, static_cast<std::size_t>(end - first));
}

// The texts of a computation in short: a normal value rounded at up to 18
// decimals with at least one digit left, written backwards from `end` into
// a buffer of at least format.Longest characters; returns its first
// character. Nothing for the rest, and for what the estimate of E leaves to
// the general scaling, which AppendAnyValue writes the same way.
#ifdef __OPTIMIZE_SIZE__
inline
#else
// In each caller: the texts of every computation come this way.
[[gnu::always_inline]] inline
#endif
char* WriteUsualText(Extended value, const CurrencyFormat& format, char* end) {
  const unsigned biased = static_cast<unsigned>(value.BiasedExponent());
  if (biased - 1 >= Extended::kMaxBiasedExponent - 1 ||
      (value.Significand() & Extended::kIntegerBit) == 0 || format.Decimals > kDigits) {
    return nullptr;
  }
  // E as ScaleToEighteenDigits estimates it, floor(b x 19728 / 65536) + 1,
  // in unsigned arithmetic: 16384 x 19728 is 4932 x 65536.
  const unsigned shifted = biased - Extended::kExponentBias + 16384;
  int exponent = static_cast<int>((shifted * 19728u) >> 16) - 4931;
  const int n = kDigits - exponent;
  if (static_cast<unsigned>(n) > static_cast<unsigned>(kLargestExactPowerOfTen)) {
    return nullptr;
  }
  // |x| x 10^n rounded to extended and then to an integer, the product
  // never packed, as NearestUInt64MagnitudeOfProduct does.
  const Extended power = kExactPowersOfTen.value[n];
  Wide product = Multiply64To128(value.Significand(), power.Significand());
  int weight = static_cast<int>(biased) + power.BiasedExponent() - 2 * Extended::kExponentBias + 1;
  // Whether the product needs its one place of normalising, and which way
  // each rounding goes, is as good as random: all three are worked out
  // rather than branched on, which a processor would guess wrong half the
  // time.
  const unsigned shift = static_cast<unsigned>(product.hi >> 63) ^ 1u;
  product.hi = (product.hi << shift) | ((product.lo >> 63) & shift);
  product.lo <<= shift;
  weight -= static_cast<int>(shift);
  // From about 10^16 to 10^19 the weight is 53 to 63; the rest goes the general way.
  if (weight < 40 || weight > 62) {
    return nullptr;
  }
  // To 64 bits, ties to even: the carry out of lo + 2^63 - 1 + (hi & 1), as
  // in Extended::RoundAndPack.
  const std::uint64_t biasedLow = product.lo + (Extended::kIntegerBit - 1 + (product.hi & 1));
  const std::uint64_t rounded = product.hi + (biasedLow < product.lo ? 1 : 0);
  if (rounded == 0) {  // carried out of all ones: 2^(weight + 1), which the general way takes
    return nullptr;
  }
  // Then to an integer, ties to even: the fraction plus one half less one,
  // plus one for an odd integer, reaches the next integer just when the
  // fraction rounds up.
  const int fractionBits = 63 - weight;
  const std::uint64_t whole = rounded >> fractionBits;
  const std::uint64_t part = rounded & ((std::uint64_t{1} << fractionBits) - 1);
  const std::uint64_t half = std::uint64_t{1} << (fractionBits - 1);
  std::uint64_t digits = whole + ((part + (half - 1) + (whole & 1)) >> fractionBits);
  if (digits >= kTenToTheEighteen) {
    digits = TenthRoundedTwice(Extended(), digits);
    ++exponent;
    if (digits >= kTenToTheEighteen) {  // a second carry into the 19th digit
      digits /= 10;
      ++exponent;
    }
  }
  const EighteenDigits d{digits, exponent};
  const int k = d.exponent + static_cast<int>(format.Decimals);
  if (k < 0 || k >= kDigits) {
    return nullptr;
  }
  const std::uint64_t cut = kPowersOfTen[kDigits - k];
  std::uint64_t units = d.digits / cut;
  // d[k] is 5 or more: the rest is half the cut or more.
  if (d.digits - units * cut >= cut / 2) ++units;
  return WriteCurrencyText(end, value.Sign(), units, format.Shown, 0, format);
}

// Most currency texts are shorter than this, and a string of the default
// capacity holds that many without an allocation where it is 15 or more.
constexpr std::size_t kShortText = 15;

// Whether a text of `size` characters is copied as kShortText.
bool IsShortText(std::size_t size) {
  return size <= kShortText && std::string().capacity() >= kShortText;
}

// The result of two short texts, each given by its first character: both
// copied as kShortText characters, which their buffers must have readable,
// and cut, a copy of fixed size made without a call straight into the
// strings returned.
TaxResult ShortResult(const char* tax, std::size_t taxSize, const char* total,
                      std::size_t totalSize) {
  TaxResult result{std::string(tax, tax + kShortText), std::string(total, total + kShortText)};
  result.Tax.erase(taxSize);
  result.Total.erase(totalSize);
  return result;
}

void AppendWithLayout(Extended value, const CurrencyFormat& format, std::string& text) {
  char local[kLocalTextSize];
  if (format.Longest <= sizeof local) {
    char* const end = local + format.Longest;
    if (const char* first = WriteUsualText(value, format, end)) {
      text.append(first, static_cast<std::size_t>(end - first));
      return;
    }
  }
  AppendAnyValue(value, format, text);
}

}  // namespace

void AppendCurrencyText(Extended value, const RegionalSettings& settings, std::string& text) {
  AppendWithLayout(value, CurrencyFormat(settings), text);
}

void FormatCurrencyText(Extended value, const RegionalSettings& settings, std::string& text) {
  text.clear();
  AppendCurrencyText(value, settings, text);
}

void AppendTaxAndTotal(const TaxValues& values, const RegionalSettings& settings, char between,
                       char after, std::string& text) {
  AppendTaxAndTotal(values, CurrencyFormat(settings), between, after, text);
}

void AppendTaxAndTotal(const TaxValues& values, const CurrencyFormat& format, char between,
                       char after, std::string& text) {
  // Both texts and the two characters in one piece, written from its end.
  char local[kTaxAndTotalRoom];
  if (format.Longest <= kLocalTextSize) {
    char* const end = local + sizeof local;
    end[-1] = after;
    if (char* total = WriteUsualText(values.Total, format, end - 1)) {
      total[-1] = between;
      if (const char* first = WriteUsualText(values.Tax, format, total - 1)) {
        text.append(first, static_cast<std::size_t>(end - first));
        return;
      }
    }
  }
  AppendWithLayout(values.Tax, format, text);
  text += between;
  AppendWithLayout(values.Total, format, text);
  text += after;
}

char* WriteTaxAndTotal(const TaxValues& values, const CurrencyFormat& format, char between,
                       char after, char* out) {
  if (format.Longest > kLocalTextSize) return nullptr;
  // Written from its end, as above, with room after it for a copy of
  // kShortLine characters: most lines are shorter, and are copied as that
  // many, a copy of fixed size made without a call.
  constexpr std::size_t kShortLine = 32;
  char local[kTaxAndTotalRoom + kShortLine];
  char* const end = local + kTaxAndTotalRoom;
  end[-1] = after;
  char* const total = WriteUsualText(values.Total, format, end - 1);
  if (total == nullptr) return nullptr;
  total[-1] = between;
  const char* const first = WriteUsualText(values.Tax, format, total - 1);
  if (first == nullptr) return nullptr;
  const std::size_t size = static_cast<std::size_t>(end - first);
  if (size <= kShortLine) {
    std::memcpy(out, first, kShortLine);
  } else {
    std::memcpy(out, first, size);
  }
  return out + size;
}

std::string FormatCurrencyText(Extended value, const RegionalSettings& settings) {
  std::string text;
  FormatCurrencyText(value, settings, text);
  return text;
}

namespace {

// The tax and the total of two texts read with `decimalPoint`.
std::optional<TaxFailure> ComputeTaxValues(std::string_view amountText, std::string_view rateText,
                                           std::string_view decimalPoint, TaxValues& values) {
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
#ifndef __OPTIMIZE_SIZE__
  // 48-bit values are zero or normal, and so is every product of two of
  // them and the percent factor: the operations without their tests for
  // other kinds where the operands allow it.
  if (!amount.IsZero() && !rate.IsZero()) {
    const Extended product = Extended::ProductOfNormals(Extended::ProductOfNormals(rate, kPercent), amount);
    values.Tax = product.Sign() ? product + kRoundUpNudge
                                : Extended::SumOfNormalsOfOneSign(product, kRoundUpNudge);
    values.Total = values.Tax.Sign() == amount.Sign() && !values.Tax.IsZero()
                       ? Extended::SumOfNormalsOfOneSign(values.Tax, amount)
                       : values.Tax + amount;
    return std::nullopt;
  }
#endif
  values.Tax = ((rate * kPercent) * amount) + kRoundUpNudge;
  values.Total = values.Tax + amount;
  return std::nullopt;
}

}  // namespace

std::optional<TaxFailure> TryComputeTaxValues(std::string_view amountText,
                                              std::string_view rateText,
                                              const RegionalSettings& settings, TaxValues& values) {
  return ComputeTaxValues(
      amountText, rateText,
      settings.DecimalPoint.empty() ? std::string_view(".") : settings.DecimalPoint, values);
}

std::optional<TaxFailure> TryComputeTaxValues(std::string_view amountText,
                                              std::string_view rateText,
                                              const CurrencyFormat& format, TaxValues& values) {
  return ComputeTaxValues(amountText, rateText, format.DecimalPoint, values);
}

std::optional<TaxFailure> TryComputeTaxAndTotal(std::string_view amountText,
                                                std::string_view rateText,
                                                const RegionalSettings& settings,
                                                TaxResult& result) {
  const CurrencyFormat format(settings);
  TaxValues values;
  if (std::optional<TaxFailure> failure =
          TryComputeTaxValues(amountText, rateText, format, values)) {
    return failure;
  }
  result.Tax.clear();
  AppendWithLayout(values.Tax, format, result.Tax);
  result.Total.clear();
  AppendWithLayout(values.Total, format, result.Total);
  return std::nullopt;
}

TaxResult ComputeTaxAndTotal(std::string_view amountText, std::string_view rateText,
                             const RegionalSettings& settings) {
  const CurrencyFormat format(settings);
  TaxValues values;
  if (const std::optional<TaxFailure> failure =
          TryComputeTaxValues(amountText, rateText, format, values)) {
    throw Error(failure->Message());
  }
  if (format.Longest <= kLocalTextSize) {
    // Both usual texts, each with room after it for a copy of kShortText.
    char taxText[kLocalTextSize + kShortText];
    char totalText[kLocalTextSize + kShortText];
    const char* const taxEnd = taxText + format.Longest;
    const char* const totalEnd = totalText + format.Longest;
    const char* tax = WriteUsualText(values.Tax, format, taxText + format.Longest);
    const char* total =
        tax != nullptr ? WriteUsualText(values.Total, format, totalText + format.Longest) : nullptr;
    if (total != nullptr) {
      const std::size_t taxSize = static_cast<std::size_t>(taxEnd - tax);
      const std::size_t totalSize = static_cast<std::size_t>(totalEnd - total);
      if (IsShortText(taxSize) && IsShortText(totalSize)) {
        return ShortResult(tax, taxSize, total, totalSize);
      }
      return TaxResult{std::string(tax, taxEnd), std::string(total, totalEnd)};
    }
  }
  TaxResult result;
  AppendWithLayout(values.Tax, format, result.Tax);
  AppendWithLayout(values.Total, format, result.Total);
  return result;
}

std::string TaxFailure::Message() const {
  return Overflow ? std::string(kOverflowMessage) : InvalidNumberMessageFor(InvalidText).Joined();
}

}  // namespace ombrelix
