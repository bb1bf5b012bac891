#include "core/number_text.h"

#include <cstddef>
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

// The digits of a text from its first non-zero digit on. Forty of them fix
// the value far below the last bit of an extended; of the rest only the
// count and whether any is non-zero matter.
class SignificantDigits {
 public:
  static constexpr int kKept = 40;

  void Take(char c) {
    if (count_ == 0 && c == '0') return;
    if (count_ < kKept) {
      kept_[count_++] = c;
    } else {
      ++dropped_;
      droppedNonZero_ = droppedNonZero_ || c != '0';
    }
  }

  int Count() const { return count_; }
  std::int64_t Dropped() const { return dropped_; }
  bool DroppedNonZero() const { return droppedNonZero_; }
  // The kept digits, with a final "1" standing for any non-zero dropped
  // ones so that a value just above a halfway point rounds up.
  std::string_view KeptWithSticky() {
    int n = count_;
    if (droppedNonZero_) kept_[n++] = '1';
    return std::string_view(kept_, static_cast<std::size_t>(n));
  }

 private:
  char kept_[kKept + 1] = {};
  int count_ = 0;
  std::int64_t dropped_ = 0;
  bool droppedNonZero_ = false;
};

constexpr int kExponentLimit = 500;
constexpr std::size_t kMaxShortDigits = 19;  // 10^19 - 1 < 2^64

// Whether `part` stands at `at` in `text`; an empty part is never there.
bool MatchesAt(std::string_view text, std::size_t at, std::string_view part) {
  if (part.empty() || text.size() - at < part.size()) return false;
  if (part.size() == 1) return text[at] == part[0];  // most decimal points: no call
  return text.compare(at, part.size(), part) == 0;
}

// The digits of a text as one integer as they are read, leading zeros
// aside; it holds the value when there are at most 19 of them.
class ShortInteger {
 public:
  void Take(char c) {
    if (value_ == 0 && c == '0') return;
    ++count_;
    value_ = value_ * 10 + static_cast<unsigned>(c - '0');  // wraps past 19 digits, unused then
  }
  bool Fits() const { return count_ <= kMaxShortDigits; }
  std::uint64_t Value() const { return value_; }

 private:
  std::uint64_t value_ = 0;
  std::size_t count_ = 0;
};

// The nearest extended to the digits of both runs times 10^power, for the
// texts the short form does not cover; nothing when it overflows.
std::optional<Extended> NearestOfDigits(std::string_view integerDigits,
                                        std::string_view fractionDigits, std::int64_t power,
                                        bool negative) {
  SignificantDigits digits;
  for (const char c : integerDigits) digits.Take(c);
  for (const char c : fractionDigits) digits.Take(c);
  if (digits.Count() == 0) return Extended::Pack(negative, 0, 0);
  power += digits.Dropped();
  if (digits.DroppedNonZero()) --power;  // for the sticky "1" digit
  return NearestExtended(digits.KeptWithSticky(), power, negative);
}

// The usual texts in one pass: spaces, a sign, at most 19 digits with a
// one-byte decimal point among them, spaces. Their digits are one exact
// integer and the power is 10^0 to 10^-19, exact too: the value is one
// division, one rounding, as in the full reading below. False for every
// other text, which the full reading takes from the start.
bool ReadUsualForm(std::string_view text, char decimalPoint, std::optional<Extended>& value) {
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
  for (; p != end && IsDigit(*p); ++p) digits = digits * 10 + static_cast<unsigned>(*p - '0');
  const char* fraction = p;
  const bool point = p != end && *p == decimalPoint;
  if (point) {
    fraction = ++p;
    for (; p != end && IsDigit(*p); ++p) digits = digits * 10 + static_cast<unsigned>(*p - '0');
  }
  const std::size_t count = static_cast<std::size_t>(p - first) - (point ? 1 : 0);
  const int decimals = static_cast<int>(p - fraction);
  while (p != end && *p == ' ') ++p;
  if (p != end || count > kMaxShortDigits) return false;
  if (count == 0 && !point) {
    value = std::nullopt;
    return true;
  }
  Extended x = Extended::FromUInt64(digits);
  if (digits != 0 && decimals != 0) x = x / kExactPowersOfTen.value[decimals];
  value = negative ? -x : x;
  return true;
}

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

std::optional<Extended> TryParseNumberText(std::string_view text, std::string_view decimalPoint) {
  if (decimalPoint.size() == 1) {
    std::optional<Extended> value;
    if (ReadUsualForm(text, decimalPoint[0], value)) return value;
  }
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n && text[i] == ' ') ++i;
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }

  ShortInteger integer;
  const std::size_t integerBegin = i;
  for (; i < n && IsDigit(text[i]); ++i) integer.Take(text[i]);
  const std::string_view integerDigits = text.substr(integerBegin, i - integerBegin);
  std::string_view fractionDigits;
  const bool point = MatchesAt(text, i, decimalPoint);
  if (point) {
    i += decimalPoint.size();
    const std::size_t fractionBegin = i;
    for (; i < n && IsDigit(text[i]); ++i) integer.Take(text[i]);
    fractionDigits = text.substr(fractionBegin, i - fractionBegin);
  }
  if (integerDigits.empty() && !point) return std::nullopt;

  int exponent = 0;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool exponentNegative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
      exponentNegative = text[i] == '-';
      ++i;
    }
    for (; i < n && IsDigit(text[i]) && exponent < kExponentLimit; ++i) {
      exponent = exponent * 10 + (text[i] - '0');
    }
    if (exponentNegative) exponent = -exponent;
  }
  while (i < n && text[i] == ' ') ++i;
  if (i != n) return std::nullopt;

  const std::int64_t power = exponent - static_cast<std::int64_t>(fractionDigits.size());
  if (integer.Fits()) {
    if (integer.Value() == 0) return Extended::Pack(negative, 0, 0);
    // Up to 19 digits are one exact integer, and a power of ten up to 10^27
    // is exact too: one multiplication or division, one rounding, and none
    // at all for 10^0.
    if (power >= -kLargestExactPowerOfTen && power <= kLargestExactPowerOfTen) {
      const Extended value = Extended::FromUInt64(integer.Value());
      const Extended scaled = power > 0   ? value * SmallPowerOfTen(static_cast<int>(power))
                              : power < 0 ? value / SmallPowerOfTen(static_cast<int>(-power))
                                          : value;
      return negative ? -scaled : scaled;
    }
  }
  return NearestOfDigits(integerDigits, fractionDigits, power, negative);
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
