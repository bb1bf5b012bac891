#include "core/number_text.h"

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>

#include "core/error.h"
#include "core/power_of_ten.h"

namespace ombrelix {
namespace {

// The message is formatted into a buffer of this many characters, NUL
// included; a longer message gives way to the formatter's own complaint.
constexpr std::size_t kMessageBufferSize = 4097;
constexpr std::string_view kInvalidTail = "' is not a valid floating point value";

[[noreturn]] void ThrowInvalid(std::string_view text) {
  throw Error(InvalidNumberMessageFor(text).Joined());
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

constexpr int kExponentLimit = 500;
constexpr std::size_t kMaxShortDigits = 19;  // 10^19 - 1 < 2^64

// Whether `part` stands at `at` in `text`; an empty part is never there.
bool MatchesAt(std::string_view text, std::size_t at, std::string_view part) {
  if (part.empty() || text.size() - at < part.size()) return false;
  if (part.size() == 1) return text[at] == part[0];  // most decimal points: no call
  return text.compare(at, part.size(), part) == 0;
}

// How many digits both runs hold from the first non-zero one on, counted
// only when there are more than 19 in all.
std::size_t SignificantCount(std::string_view integerDigits, std::string_view fractionDigits) {
  std::size_t count = integerDigits.size() + fractionDigits.size();
  if (count <= kMaxShortDigits) return count;
  for (const std::string_view run : {integerDigits, fractionDigits}) {
    for (const char c : run) {
      if (c != '0') return count;
      --count;
    }
  }
  return count;
}

// The integer of a text's digits is accumulated in extended, where one of
// up to 4932 digits always fits and one of 4934 or more never does (the
// largest extended is about 1.19 x 10^4932); with 4933 digits the roundings
// of the accumulation decide.
constexpr std::size_t kDigitsThatFit = 4932;

// Whether the digits, accumulated one by one as an integer in extended
// (times ten, plus the digit, each step rounded), stay finite.
bool AccumulationFits(std::string_view digits) {
  const Extended ten = Extended::FromUInt64(10);
  Extended integer;
  for (const char c : digits) {
    integer = integer * ten + Extended::FromUInt64(static_cast<unsigned>(c - '0'));
    if (!integer.IsFinite()) return false;
  }
  return true;
}

// The nearest extended to the digits of both runs times 10^power, for the
// texts the short form does not cover, from all their digits; nothing when
// the integer of the digits or the value overflows.
std::optional<Extended> NearestOfDigits(std::string_view integerDigits,
                                        std::string_view fractionDigits, std::int64_t power,
                                        bool negative) {
  std::size_t leadingZeros = 0;
  for (const std::string_view run : {integerDigits, fractionDigits}) {
    const std::size_t nonZero = run.find_first_not_of('0');
    if (nonZero != std::string_view::npos) {
      leadingZeros += nonZero;
      break;
    }
    leadingZeros += run.size();
  }
  const std::size_t count = integerDigits.size() + fractionDigits.size() - leadingZeros;
  if (count == 0) return Extended::Pack(negative, 0, 0);
  if (count > kDigitsThatFit + 1) return std::nullopt;
  std::string digits;
  digits.reserve(count);
  if (leadingZeros < integerDigits.size()) {
    digits.append(integerDigits.substr(leadingZeros));
    digits.append(fractionDigits);
  } else {
    digits.append(fractionDigits.substr(leadingZeros - integerDigits.size()));
  }
  if (count > kDigitsThatFit && !AccumulationFits(digits)) return std::nullopt;
  return NearestExtended(digits, power, negative);
}

#ifndef __OPTIMIZE_SIZE__
// The usual texts in one pass: spaces, a sign, at most 19 digits with a
// one-byte decimal point among them, spaces. Their digits are one exact
// integer and the power is 10^0 to 10^-19, exact too: the value is one
// division, one rounding, as in the full reading below. kNot for every
// other text, which the full reading takes from the start. Not in code
// optimised for size (the Windows programs), where the full reading does.
enum class UsualForm { kNot, kValid, kInvalid };

// The digits from p on, into `digits` (which wraps past 19 of them); returns
// the first character that is none.
inline const char* TakeDigits(const char* p, const char* end, std::uint64_t& digits) {
  for (; p != end; ++p) {
    const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
    if (digit > 9) break;
    digits = digits * 10 + digit;
  }
  return p;
}

UsualForm ReadUsualForm(std::string_view text, char decimalPoint, Extended& value) {
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p != end && *p == ' ') ++p;
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
  }
  std::uint64_t digits = 0;
  const char* const first = p;
  p = TakeDigits(p, end, digits);
  const char* fraction = p;
  const bool point = p != end && *p == decimalPoint;
  if (point) {
    fraction = ++p;
    p = TakeDigits(p, end, digits);
  }
  const std::size_t count = static_cast<std::size_t>(p - first) - (point ? 1 : 0);
  const int decimals = static_cast<int>(p - fraction);
  while (p != end && *p == ' ') ++p;
  if (p != end || count > kMaxShortDigits) return UsualForm::kNot;
  if (count == 0 && !point) return UsualForm::kInvalid;
  const Extended x = digits != 0 && decimals != 0 ? Extended::QuotientByPowerOfTen(digits, decimals)
                                                  : Extended::FromUInt64(digits);
  value = negative ? -x : x;
  return UsualForm::kValid;
}
#endif

}  // namespace

InvalidNumberMessage InvalidNumberMessageFor(std::string_view text) {
  const std::size_t length = 1 + text.size() + kInvalidTail.size();
  if (length + 1 > kMessageBufferSize) return {"Format result longer than 4096 characters", {}, {}};
  return {"'", text, kInvalidTail};
}

std::string InvalidNumberMessage::Joined() const {
  std::string message;
  message.reserve(Before.size() + Text.size() + After.size());
  message.append(Before.data(), Before.size());
  message.append(Text.data(), Text.size());
  message.append(After.data(), After.size());
  return message;
}

namespace {

// The full rules of number entry; out of line, so that the usual texts'
// reading keeps few registers to save.
[[gnu::noinline]] std::optional<Extended> ReadByTheFullRules(std::string_view text, std::string_view decimalPoint) {
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p != end && *p == ' ') ++p;
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
  }

  // The digits as one integer as they are read; it holds the value while
  // there are at most 19 of them from the first non-zero one on, and wraps
  // past that, unused then.
  std::uint64_t integer = 0;
  const char* const integerBegin = p;
  for (; p != end && IsDigit(*p); ++p) integer = integer * 10 + static_cast<unsigned>(*p - '0');
  const std::string_view integerDigits(integerBegin, static_cast<std::size_t>(p - integerBegin));
  std::string_view fractionDigits;
  const bool point = MatchesAt(text, static_cast<std::size_t>(p - text.data()), decimalPoint);
  if (point) {
    p += decimalPoint.size();
    const char* const fractionBegin = p;
    for (; p != end && IsDigit(*p); ++p) integer = integer * 10 + static_cast<unsigned>(*p - '0');
    fractionDigits = std::string_view(fractionBegin, static_cast<std::size_t>(p - fractionBegin));
  }
  if (integerDigits.empty() && !point) return std::nullopt;

  int exponent = 0;
  if (p != end && (*p == 'E' || *p == 'e')) {
    ++p;
    bool exponentNegative = false;
    if (p != end && (*p == '+' || *p == '-')) {
      exponentNegative = *p == '-';
      ++p;
    }
    for (; p != end && IsDigit(*p) && exponent < kExponentLimit; ++p) {
      exponent = exponent * 10 + (*p - '0');
    }
    if (exponentNegative) exponent = -exponent;
  }
  while (p != end && *p == ' ') ++p;
  if (p != end) return std::nullopt;

  const std::int64_t power = exponent - static_cast<std::int64_t>(fractionDigits.size());
  if (SignificantCount(integerDigits, fractionDigits) <= kMaxShortDigits) {
    if (integer == 0) return Extended::Pack(negative, 0, 0);
    // Up to 19 digits are one exact integer, and a power of ten up to 10^27
    // is exact too: one multiplication or division, one rounding, and none
    // at all for 10^0.
    if (power >= -kLargestExactPowerOfTen && power <= kLargestExactPowerOfTen) {
      const Extended value = Extended::FromUInt64(integer);
      const Extended scaled = power > 0   ? value * kExactPowersOfTen.value[power]
                              : power < 0 ? value / kExactPowersOfTen.value[-power]
                                          : value;
      return negative ? -scaled : scaled;
    }
  }
  return NearestOfDigits(integerDigits, fractionDigits, power, negative);
}

}  // namespace

bool ParseNumberTextInto(std::string_view text, std::string_view decimalPoint, Extended& value) {
#ifndef __OPTIMIZE_SIZE__
  if (decimalPoint.size() == 1) {
    const UsualForm usual = ReadUsualForm(text, decimalPoint[0], value);
    if (usual != UsualForm::kNot) return usual == UsualForm::kValid;
  }
#endif
  const std::optional<Extended> full = ReadByTheFullRules(text, decimalPoint);
  if (full) value = *full;
  return full.has_value();
}

std::optional<Extended> TryParseNumberText(std::string_view text, std::string_view decimalPoint) {
  Extended value;
  if (!ParseNumberTextInto(text, decimalPoint, value)) return std::nullopt;
  return value;
}

Extended ParseNumberText(std::string_view text, std::string_view decimalPoint) {
  const std::optional<Extended> value = TryParseNumberText(text, decimalPoint);
  if (!value) ThrowInvalid(text);
  return *value;
}

namespace {
// The extended significand's bits below the 40 a Real48 keeps.
constexpr int kDroppedBits = Extended::kSignificandBits - Real48::kSignificandBits;
constexpr int kRebias = Extended::kExponentBias - Real48::kExponentBias;
}  // namespace

std::optional<Real48> Real48::TryFromExtended(Extended value) {
  const std::uint64_t sig = value.Significand();
  std::uint64_t kept = sig >> kDroppedBits;
  int exponent = value.BiasedExponent();
  if (((sig >> (kDroppedBits - 1)) & 1u) != 0) {  // ties away from zero
    ++kept;
    if ((kept >> kSignificandBits) != 0) {
      kept >>= 1;
      ++exponent;
    }
  }
  const int e = exponent - kRebias;
  if (e <= 0) return Real48();
  if (e > kMaxBiasedExponent) return std::nullopt;
  return Pack(value.Sign(), e, kept & ((std::uint64_t{1} << kFractionBits) - 1));
}

Real48 Real48::FromExtended(Extended value) {
  const std::optional<Real48> result = TryFromExtended(value);
  if (!result) throw Error(std::string(kOverflowMessage));
  return *result;
}

Extended Real48::ToExtended() const {
  if (IsZero()) return Extended();
  return Extended::Pack(Sign(), BiasedExponent() + kRebias,
                        Extended::kIntegerBit | (Fraction() << kDroppedBits));
}

}  // namespace ombrelix
