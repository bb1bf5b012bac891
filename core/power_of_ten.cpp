// Exact decimal conversion with a small unsigned big integer: a value is
// formed exactly, then rounded once to 64 significant bits by the one
// rounding routine of the arithmetic, Extended::RoundAndPack. Only the rare
// texts (long digit strings, large powers) and the one-time building of the
// power tables come this way; the common cases use the tables directly.
#include "core/power_of_ten.h"

#include <cstddef>
#include <vector>

namespace ombrelix {
namespace {

constexpr int kBias = Extended::kExponentBias;
constexpr std::uint64_t kIntegerBit = Extended::kIntegerBit;

// Little-endian 32-bit limbs with no high zero limb; zero has none.
class BigUInt {
 public:
  explicit BigUInt(std::uint32_t value = 0) {
    if (value != 0) limbs_.push_back(value);
  }

  bool IsZero() const { return limbs_.empty(); }

  void MultiplyAdd(std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t t = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(t);
      carry = t >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  }

  void MultiplyByPowerOfTen(std::int64_t n) {
    for (; n >= 9; n -= 9) MultiplyAdd(1000000000u, 0);
    std::uint32_t rest = 1;
    for (; n > 0; --n) rest *= 10;
    MultiplyAdd(rest, 0);
  }

  std::int64_t BitLength() const {
    if (limbs_.empty()) return 0;
    std::uint32_t top = limbs_.back();
    std::int64_t bits = static_cast<std::int64_t>(limbs_.size() - 1) * 32;
    while (top != 0) {
      ++bits;
      top >>= 1;
    }
    return bits;
  }

  bool Bit(std::int64_t i) const {
    if (i < 0) return false;
    const std::size_t limb = static_cast<std::size_t>(i / 32);
    return limb < limbs_.size() && ((limbs_[limb] >> (i % 32)) & 1u) != 0;
  }

  void SetBit(std::int64_t i) {
    const std::size_t limb = static_cast<std::size_t>(i / 32);
    if (limbs_.size() <= limb) limbs_.resize(limb + 1, 0);
    limbs_[limb] |= 1u << (i % 32);
  }

  // Whether any bit below bit i is set.
  bool AnyBitBelow(std::int64_t i) const {
    if (i <= 0) return false;
    const std::size_t whole = static_cast<std::size_t>(i / 32);
    for (std::size_t k = 0; k < whole && k < limbs_.size(); ++k) {
      if (limbs_[k] != 0) return true;
    }
    if (whole >= limbs_.size()) return false;
    const unsigned part = static_cast<unsigned>(i % 32);
    return part != 0 && (limbs_[whole] & ((1u << part) - 1)) != 0;
  }

  // Bits [from, from + 64) as one word; bits below 0 read as zeros.
  std::uint64_t Bits64(std::int64_t from) const {
    std::uint64_t word = 0;
    for (int k = 63; k >= 0; --k) word = (word << 1) | (Bit(from + k) ? 1u : 0u);
    return word;
  }

  void ShiftLeft(std::int64_t n) {
    if (limbs_.empty() || n <= 0) return;
    const std::size_t whole = static_cast<std::size_t>(n / 32);
    const unsigned part = static_cast<unsigned>(n % 32);
    if (part != 0) {
      std::uint32_t carry = 0;
      for (std::uint32_t& limb : limbs_) {
        const std::uint32_t next = limb >> (32 - part);
        limb = (limb << part) | carry;
        carry = next;
      }
      if (carry != 0) limbs_.push_back(carry);
    }
    limbs_.insert(limbs_.begin(), whole, 0u);
  }

  void ShiftRightOne() {
    for (std::size_t k = 0; k < limbs_.size(); ++k) {
      const std::uint32_t high = k + 1 < limbs_.size() ? limbs_[k + 1] << 31 : 0;
      limbs_[k] = (limbs_[k] >> 1) | high;
    }
    Trim();
  }

  friend bool operator<(const BigUInt& a, const BigUInt& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size();
    for (std::size_t k = a.limbs_.size(); k-- > 0;) {
      if (a.limbs_[k] != b.limbs_[k]) return a.limbs_[k] < b.limbs_[k];
    }
    return false;
  }

  // *this -= b, with b <= *this.
  void Subtract(const BigUInt& b) {
    std::uint32_t borrow = 0;
    for (std::size_t k = 0; k < limbs_.size(); ++k) {
      const std::uint64_t sub = std::uint64_t{k < b.limbs_.size() ? b.limbs_[k] : 0u} + borrow;
      borrow = limbs_[k] < sub ? 1u : 0u;
      limbs_[k] = static_cast<std::uint32_t>(limbs_[k] - sub);
    }
    Trim();
  }

 private:
  void Trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }

  std::vector<std::uint32_t> limbs_;
};

// The extended nearest to q * 2^exponent2, where sticky says that the true
// value lies a little above q * 2^exponent2. Nothing on overflow.
std::optional<Extended> RoundToExtended(const BigUInt& q, std::int64_t exponent2, bool sticky,
                                        bool negative) {
  const std::int64_t length = q.BitLength();
  if (length == 0) return Extended::Pack(negative, 0, 0);
  // The top 64 bits of q are the significand (zeros come in below a shorter
  // q), the next 64 the bits below it; anything further down only counts as
  // being there.
  const std::int64_t lowest = length - 64;
  const std::uint64_t sig = q.Bits64(lowest);
  std::uint64_t extra = q.Bits64(lowest - 64);
  if (sticky || q.AnyBitBelow(lowest - 64)) extra |= 1;
  const Extended x = Extended::RoundAndPack(
      negative, static_cast<std::int32_t>(length - 1 + exponent2 + kBias), sig, extra);
  if (x.IsInfinity()) return std::nullopt;
  return x;
}

struct PowerTables {
  Extended small[32];  // 10^n
  Extended mid[16];    // 10^(32 k), [0] unused
  Extended large[10];  // 10^(512 j), [0] unused; 10^4608 is the last that fits
};

Extended ExactPower(std::int64_t n) {
  BigUInt value(1);
  value.MultiplyByPowerOfTen(n);
  return *RoundToExtended(value, 0, false, false);
}

const PowerTables& Tables() {
  static const PowerTables tables = [] {
    PowerTables t;
    for (int n = 0; n < 32; ++n) t.small[n] = ExactPower(n);
    for (int k = 1; k < 16; ++k) t.mid[k] = ExactPower(32 * k);
    for (int j = 1; j < 10; ++j) t.large[j] = ExactPower(512 * j);
    return t;
  }();
  return tables;
}

constexpr int kTableLimit = 5120;  // 10^5120 would need large[10]

}  // namespace

Extended SmallPowerOfTen(int n) {
  return n <= kLargestExactPowerOfTen ? kExactPowersOfTen.value[n] : Tables().small[n];
}

Extended ScaleByLargePowerOfTen(Extended x, int n) {
  const bool divide = n < 0;
  unsigned m = divide ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
  if (m <= kLargestExactPowerOfTen)
    return divide ? x / kExactPowersOfTen.value[m] : x * kExactPowersOfTen.value[m];
  const PowerTables& t = Tables();
  const auto apply = [&](Extended factor) { x = divide ? x / factor : x * factor; };
  // Beyond the table the result is an infinity or zero anyway; keep going by
  // the largest factor so that it comes out as the arithmetic gives it.
  while (m >= kTableLimit) {
    apply(t.large[9]);
    m -= 512 * 9;
  }
  apply(t.small[m % 32]);
  if ((m / 32) % 16 != 0) apply(t.mid[(m / 32) % 16]);
  if (m / 512 != 0) apply(t.large[m / 512]);
  return x;
}

std::optional<Extended> NearestExtended(std::string_view digits, std::int64_t power,
                                        bool negative) {
  // Nine digits at a time: a text may bring thousands.
  BigUInt value;
  std::size_t at = 0;
  for (std::size_t chunk = (digits.size() - 1) % 9 + 1; at < digits.size(); chunk = 9) {
    std::uint32_t part = 0;
    std::uint32_t scale = 1;
    for (const std::size_t end = at + chunk; at < end; ++at) {
      part = part * 10 + static_cast<std::uint32_t>(digits[at] - '0');
      scale *= 10;
    }
    value.MultiplyAdd(scale, part);
  }
  if (value.IsZero()) return Extended::Pack(negative, 0, 0);

  // Settle the far ends without building huge numbers: the largest extended
  // is about 1.19e4932 and half the smallest denormal about 1.8e-4951.
  const std::int64_t magnitude = power + static_cast<std::int64_t>(digits.size());
  if (magnitude > 4933) return std::nullopt;
  if (magnitude < -4952) return Extended::Pack(negative, 0, 0);

  if (power >= 0) {
    value.MultiplyByPowerOfTen(power);
    return RoundToExtended(value, 0, false, negative);
  }

  // digits / 10^-power: a quotient of at least 66 bits, and a sticky
  // remainder, decide the rounding.
  BigUInt divisor(1);
  divisor.MultiplyByPowerOfTen(-power);
  std::int64_t scale = divisor.BitLength() - value.BitLength() + 66;
  if (scale < 0) scale = 0;
  value.ShiftLeft(scale);
  const std::int64_t quotientBits = value.BitLength() - divisor.BitLength() + 1;
  BigUInt quotient;
  if (quotientBits > 0) {
    BigUInt step = divisor;
    step.ShiftLeft(quotientBits - 1);
    for (std::int64_t bit = quotientBits - 1; bit >= 0; --bit) {
      if (!(value < step)) {
        value.Subtract(step);
        quotient.SetBit(bit);
      }
      step.ShiftRightOne();
    }
  }
  return RoundToExtended(quotient, -scale, !value.IsZero(), negative);
}

}  // namespace ombrelix
