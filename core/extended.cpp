// Software x87 extended arithmetic. Every operation unpacks its operands
// into sign, a signed biased exponent and a normalised 64-bit significand,
// works on the magnitudes, and hands an exact or sticky-bit result to the
// one rounding routine, Extended::RoundAndPack.
//
// Encodings the x87 calls unsupported (an exponent other than 0 with the
// integer bit clear: unnormals, pseudo-infinities, pseudo-NaNs) are treated
// as invalid operands, as the x87 has done since the 387: arithmetic gives
// the default NaN and comparisons are unordered. Pseudo-denormals (exponent
// 0, integer bit set) are read by value, as the x87 reads them, and never
// produced: their value is that of the same significand with exponent 1.
#include "core/extended.h"

#include "core/power_of_ten.h"

namespace ombrelix {
namespace {

constexpr int kBias = Extended::kExponentBias;
constexpr int kMaxExponent = Extended::kMaxBiasedExponent;
constexpr std::uint64_t kIntegerBit = Extended::kIntegerBit;
constexpr std::uint64_t kQuietBit = kIntegerBit >> 1;
constexpr std::uint64_t kLow32 = 0xFFFFFFFFu;

int CountLeadingZeros(std::uint64_t x) {  // x != 0
#if defined(__GNUC__) || defined(__clang__)
  return __builtin_clzll(x);
#else
  int n = 0;
  for (int step = 32; step > 0; step >>= 1) {
    if ((x >> (64 - step)) == 0) {
      n += step;
      x <<= step;
    }
  }
  return n;
#endif
}

// Shifts right by count >= 1, or-ing every bit shifted out of the low word
// into its lowest bit, so that rounding still sees whether anything was lost.
Wide ShiftRightJam(Wide x, std::int32_t count) {
  if (count < 64) {
    return {x.hi >> count,
            (x.hi << (64 - count)) | (x.lo >> count) | ((x.lo << (64 - count)) != 0)};
  }
  if (count == 64) return {0, x.hi | (x.lo != 0)};
  if (count < 128) {
    return {0, (x.hi >> (count - 64)) | (((x.hi << (128 - count)) | x.lo) != 0)};
  }
  return {0, (x.hi | x.lo) != 0};
}

// A finite non-zero value: value = sig * 2^(exp - kBias - 63), sig >= 2^63.
// Denormals get an exponent of 0 or below.
struct Parts {
  bool sign;
  std::int32_t exp;
  std::uint64_t sig;
};

Parts Unpack(Extended x) {
  std::int32_t exp = x.BiasedExponent();
  std::uint64_t sig = x.Significand();
  if (exp == 0) {
    const int shift = CountLeadingZeros(sig);
    sig <<= shift;
    exp = 1 - shift;
  }
  return {x.Sign(), exp, sig};
}

Extended Zero(bool sign) {
  return Extended::Pack(sign, 0, 0);
}
Extended Infinity(bool sign) {
  return Extended::Pack(sign, kMaxExponent, kIntegerBit);
}
// The x87's "real indefinite", the result of every invalid operation.
Extended DefaultNaN() {
  return Extended::Pack(true, kMaxExponent, kIntegerBit | kQuietBit);
}

bool IsUnsupported(Extended x) {
  return x.BiasedExponent() != 0 && (x.Significand() & kIntegerBit) == 0;
}

// Both operands normal, finite and supported: the usual case, which needs
// none of the special-value tests.
bool BothNormal(Extended a, Extended b) {
  const unsigned ea = static_cast<unsigned>(a.BiasedExponent()) - 1;
  const unsigned eb = static_cast<unsigned>(b.BiasedExponent()) - 1;
  return ea < kMaxExponent - 1 && eb < kMaxExponent - 1 &&
         (a.Significand() & b.Significand() & kIntegerBit) != 0;
}

// The exponent by value: denormals and pseudo-denormals scale like exponent 1.
int EffectiveExponent(Extended x) {
  return x.BiasedExponent() == 0 ? 1 : x.BiasedExponent();
}

// A finite value in its canonical encoding (a pseudo-denormal gets exponent 1).
Extended Canonical(Extended x) {
  if (x.BiasedExponent() == 0 && (x.Significand() & kIntegerBit) != 0) {
    return Extended::Pack(x.Sign(), 1, x.Significand());
  }
  return x;
}

// The x87 returns the NaN with the larger significand, made quiet; of two
// with equal significands, the positive one. A quiet NaN always beats a
// signalling one that way, since its significand is the larger.
Extended PropagateNaN(Extended a, Extended b) {
  Extended chosen;
  if (a.IsNaN() && b.IsNaN()) {
    if (a.Significand() != b.Significand()) {
      chosen = a.Significand() > b.Significand() ? a : b;
    } else {
      chosen = a.Sign() ? b : a;
    }
  } else {
    chosen = a.IsNaN() ? a : b;
  }
  return Extended::Pack(chosen.Sign(), kMaxExponent, chosen.Significand() | kQuietBit);
}

// Both normalised; the result takes the sign given.
Extended AddMagnitudes(Parts a, Parts b, bool sign) {
  if (a.exp < b.exp) {
    const Parts t = a;
    a = b;
    b = t;
  }
  if (a.exp == b.exp) {
    // Both integer bits are set, so the sum always carries into a new binade.
    const std::uint64_t sum = a.sig + b.sig;
    return Extended::RoundAndPack(sign, a.exp + 1, (sum >> 1) | kIntegerBit, sum << 63);
  }
  const Wide bShifted = ShiftRightJam({b.sig, 0}, a.exp - b.exp);
  std::uint64_t sum = a.sig + bShifted.hi;
  std::uint64_t extra = bShifted.lo;
  std::int32_t exp = a.exp;
  if (sum < a.sig) {
    // A carry needs b shifted by fewer than 64 places, which loses nothing,
    // so no bit falls out of extra here.
    extra = (sum << 63) | (extra >> 1);
    sum = (sum >> 1) | kIntegerBit;
    ++exp;
  }
  return Extended::RoundAndPack(sign, exp, sum, extra);
}

// |a| - |b| with both normalised; a carries the sign of the left operand.
Extended SubtractMagnitudes(Parts a, Parts b, bool sign) {
  if (a.exp < b.exp || (a.exp == b.exp && a.sig < b.sig)) {
    const Parts t = a;
    a = b;
    b = t;
    sign = !sign;
  }
  if (a.exp == b.exp) {
    const std::uint64_t diff = a.sig - b.sig;
    if (diff == 0) return Zero(false);  // x - x is +0 when rounding to nearest
    const int shift = CountLeadingZeros(diff);
    return Extended::RoundAndPack(sign, a.exp - shift, diff << shift, 0);
  }
  // The 64 bits below the significand keep the difference exact when b is
  // shifted by one place, the only case that can cancel more than one bit.
  const Wide bShifted = ShiftRightJam({b.sig, 0}, a.exp - b.exp);
  std::uint64_t lo = 0 - bShifted.lo;
  std::uint64_t hi = a.sig - bShifted.hi - (bShifted.lo != 0);
  std::int32_t exp = a.exp;
  if (hi == 0) {
    hi = lo;
    lo = 0;
    exp -= 64;
  }
  const int shift = CountLeadingZeros(hi);
  if (shift != 0) {
    hi = (hi << shift) | (lo >> (64 - shift));
    lo <<= shift;
    exp -= shift;
  }
  return Extended::RoundAndPack(sign, exp, hi, lo);
}

// a + b when either is zero, infinite, a NaN, denormal or unsupported,
// with b's sign as the sum sees it. NaN operands keep their own signs: the
// x87 returns them as they are, apart from quieting. Out of line, so that
// the usual case keeps few registers to save.
[[gnu::noinline]] Extended AddSpecial(Extended a, Extended b, bool signB) {
  const bool signA = a.Sign();
  if (a.BiasedExponent() == kMaxExponent || b.BiasedExponent() == kMaxExponent) {
    if (IsUnsupported(a) || IsUnsupported(b)) return DefaultNaN();
    if (a.IsNaN() || b.IsNaN()) return PropagateNaN(a, b);
    if (a.IsInfinity()) {
      if (b.IsInfinity() && signA != signB) return DefaultNaN();
      return a;
    }
    return Infinity(signB);
  }
  if (IsUnsupported(a) || IsUnsupported(b)) return DefaultNaN();
  if (b.IsZero()) {
    if (a.IsZero()) return Zero(signA && signB);
    return Canonical(a);
  }
  if (a.IsZero()) {
    return Canonical(Extended::Pack(signB, b.BiasedExponent(), b.Significand()));
  }
  const Parts pa = Unpack(a);
  const Parts pb = Unpack(b);
  if (signA == signB) return AddMagnitudes(pa, pb, signA);
  return SubtractMagnitudes(pa, pb, signA);
}

// a + b, with b's sign flipped first when subtracting.
Extended AddSigned(Extended a, Extended b, bool subtract) {
  const bool signA = a.Sign();
  const bool signB = b.Sign() != subtract;
  if (!BothNormal(a, b)) return AddSpecial(a, b, signB);
  const Parts pa = {signA, a.BiasedExponent(), a.Significand()};
  const Parts pb = {signB, b.BiasedExponent(), b.Significand()};
  if (signA == signB) return AddMagnitudes(pa, pb, signA);
  return SubtractMagnitudes(pa, pb, signA);
}

// One 32-bit digit of a long division by a normalised 64-bit divisor, with
// zeros brought down: returns floor(r * 2^32 / divisor) and leaves the
// remainder in r. Needs r < divisor. The estimate from the divisor's top
// half is corrected with its bottom half, which makes it exact.
std::uint64_t DivideStep(std::uint64_t& r, std::uint64_t divisor) {
  const std::uint64_t d1 = divisor >> 32, d0 = divisor & kLow32;
  std::uint64_t q = r / d1;
  std::uint64_t rest = r - q * d1;
  if (q > kLow32) {
    q = kLow32;
    rest = r - q * d1;
  }
  while (rest <= kLow32 && q * d0 > (rest << 32)) {
    --q;
    rest += d1;
  }
  // The true remainder is below the divisor, so arithmetic modulo 2^64 gives it.
  r = (r << 32) - q * divisor;
  return q;
}

// floor((2^128 - 1) / d) - 2^64 for a normalised d: the reciprocal of d
// with 64 bits after the point, its leading 1 implied. Bit by bit, for the
// tables built at compile time.
constexpr std::uint64_t ReciprocalOf(std::uint64_t d) {
  std::uint64_t remainder = 0;
  std::uint64_t reciprocal = 0;
  for (int bit = 127; bit >= 0; --bit) {
    const bool carry = (remainder >> 63) != 0;
    remainder = (remainder << 1) | 1;
    if (carry || remainder >= d) {
      remainder -= d;
      if (bit < 64) reciprocal |= std::uint64_t{1} << bit;
    }
  }
  return reciprocal;
}

// floor((u1 * 2^64 + u0) / d) for a normalised d and u1 < d, with the
// remainder left in `remainder`: one multiplication by the reciprocal and at
// most two corrections (Moeller and Granlund, "Improved division by invariant
// integers", 2011, algorithm 4).
std::uint64_t DivideByReciprocal(std::uint64_t u1, std::uint64_t u0, std::uint64_t d,
                                 std::uint64_t reciprocal, std::uint64_t& remainder) {
  const Wide product = Multiply64To128(reciprocal, u1);
  const std::uint64_t low = product.lo + u0;
  std::uint64_t q = product.hi + u1 + (low < product.lo ? 1 : 0) + 1;
  std::uint64_t r = u0 - q * d;
  if (r > low) {
    --q;
    r += d;
  }
  if (r >= d) {
    ++q;
    r -= d;
  }
  remainder = r;
  return q;
}

// Number entry divides by 10^1 .. 10^27 for every text with decimals: their
// reciprocals are known in advance, indexed by the exponent of 10^n, which
// differs for each n.
struct KnownReciprocal {
  std::uint64_t significand;  // 0: no power of ten has this exponent
  std::uint64_t reciprocal;
};

struct PowerOfTenReciprocals {
  static constexpr int kExponents = 90;  // 10^27 is 1.6 x 2^89
  KnownReciprocal byExponent[kExponents];
};

constexpr PowerOfTenReciprocals MakePowerOfTenReciprocals() {
  PowerOfTenReciprocals table{};
  std::uint64_t five = 1;
  for (int n = 1; n <= 27; ++n) {
    five *= 5;
    int length = 0;
    while (length < 64 && (five >> length) != 0) ++length;
    const std::uint64_t significand = five << (64 - length);
    table.byExponent[n + length - 1] = {significand, ReciprocalOf(significand)};
  }
  return table;
}

constexpr PowerOfTenReciprocals kPowerOfTenReciprocals = MakePowerOfTenReciprocals();

// The reciprocal of a normal divisor that is a power of ten, or nothing.
const KnownReciprocal* FindKnownReciprocal(Parts divisor) {
  const unsigned index = static_cast<unsigned>(divisor.exp - kBias);
  if (index >= static_cast<unsigned>(PowerOfTenReciprocals::kExponents)) return nullptr;
  const KnownReciprocal& known = kPowerOfTenReciprocals.byExponent[index];
  return known.significand == divisor.sig ? &known : nullptr;
}

bool IsUnordered(Extended x) {
  return x.IsNaN() || IsUnsupported(x);
}

// Magnitude order is the order of (exponent, significand), once denormals
// are given the exponent they scale by.
bool MagnitudeLess(Extended a, Extended b) {
  if (EffectiveExponent(a) != EffectiveExponent(b))
    return EffectiveExponent(a) < EffectiveExponent(b);
  return a.Significand() < b.Significand();
}

}  // namespace

Extended Extended::RoundAndPackOutOfLine(bool sign, std::int32_t exp, std::uint64_t sig,
                                         std::uint64_t extra) {
  if (exp <= 0) {
    const Wide shifted = ShiftRightJam({sig, extra}, 1 - exp);
    sig = shifted.hi;
    extra = shifted.lo;
    if (extra > kIntegerBit || (extra == kIntegerBit && (sig & 1) != 0)) ++sig;
    // Rounding up to 2^63 reaches the smallest normal, whose exponent is 1.
    return Pack(sign, (sig & kIntegerBit) != 0 ? 1 : 0, sig);
  }
  if (extra > kIntegerBit || (extra == kIntegerBit && (sig & 1) != 0)) {
    if (++sig == 0) {  // carried out of all ones
      sig = kIntegerBit;
      ++exp;
    }
  }
  if (exp >= kMaxExponent) return Infinity(sign);
  return Pack(sign, exp, sig);
}

Extended Extended::FromUInt64(std::uint64_t value) {
  if (value == 0) return Extended();
  const int shift = CountLeadingZeros(value);
  return Pack(false, kBias + 63 - shift, value << shift);
}

Extended Extended::FromInt(std::int64_t value) {
  const bool negative = value < 0;
  const std::uint64_t magnitude =
      negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  const Extended x = FromUInt64(magnitude);
  return negative ? -x : x;
}

Extended Extended::RoundToInteger() const {
  if (IsUnsupported(*this)) return DefaultNaN();
  if (IsNaN()) return FromBits(se_, sig_ | kQuietBit);
  if (IsInfinity() || IsZero()) return *this;
  const int e = BiasedExponent() - kBias;  // value = 1.f * 2^e for normals
  if (e >= 63) return *this;
  if (e < -1 || BiasedExponent() == 0) return Zero(Sign());
  if (e == -1) {
    // Between 1/2 and 1: exactly 1/2 goes to the even neighbour, 0.
    if (sig_ == kIntegerBit) return Zero(Sign());
    return Pack(Sign(), kBias, kIntegerBit);
  }
  const int fractionBits = 63 - e;
  const std::uint64_t fractionMask = (std::uint64_t{1} << fractionBits) - 1;
  const std::uint64_t half = std::uint64_t{1} << (fractionBits - 1);
  const std::uint64_t fraction = sig_ & fractionMask;
  std::uint64_t sig = sig_ & ~fractionMask;
  int exp = BiasedExponent();
  if (fraction > half || (fraction == half && ((sig >> fractionBits) & 1) != 0)) {
    sig += std::uint64_t{1} << fractionBits;
    if (sig == 0) {
      sig = kIntegerBit;
      ++exp;
    }
  }
  return Pack(Sign(), exp, sig);
}

std::uint64_t Extended::ToUInt64Magnitude() const {
  if (!IsFinite() || IsUnsupported(*this)) return IsInfinity() ? ~std::uint64_t{0} : 0;
  if (IsZero() || BiasedExponent() < kBias) return 0;
  const int e = BiasedExponent() - kBias;
  if (e > 63) return ~std::uint64_t{0};
  return sig_ >> (63 - e);
}

std::uint64_t Extended::NearestUInt64Magnitude() const {
  const int e = BiasedExponent() - kBias;
  if (e < 0 || e > 62 || (sig_ & kIntegerBit) == 0) return RoundToInteger().ToUInt64Magnitude();
  // From 1 up to 2^63, the usual case: the fraction bits decide, ties to even.
  const int fractionBits = 63 - e;
  const std::uint64_t integer = sig_ >> fractionBits;
  const std::uint64_t fraction = sig_ & ((std::uint64_t{1} << fractionBits) - 1);
  const std::uint64_t half = std::uint64_t{1} << (fractionBits - 1);
  const bool up = fraction > half || (fraction == half && (integer & 1) != 0);
  return integer + (up ? 1 : 0);
}

std::uint64_t Extended::NearestUInt64MagnitudeOfProductOutOfLine(Extended x, Extended y) {
  return (x * y).NearestUInt64Magnitude();
}

Extended operator+(Extended a, Extended b) {
  return AddSigned(a, b, false);
}
Extended operator-(Extended a, Extended b) {
  return AddSigned(a, b, true);
}

namespace {

// The product of two finite non-zero values, normalised.
Extended MultiplyParts(Parts a, Parts b, bool sign) {
  Wide product = Multiply64To128(a.sig, b.sig);
  std::int32_t exp = a.exp + b.exp - kBias + 1;
  if ((product.hi & kIntegerBit) == 0) {
    product.hi = (product.hi << 1) | (product.lo >> 63);
    product.lo <<= 1;
    --exp;
  }
  return Extended::RoundAndPack(sign, exp, product.hi, product.lo);
}

// a * b when either is not a normal value (see AddSpecial).
[[gnu::noinline]] Extended MultiplySpecial(Extended a, Extended b) {
  const bool sign = a.Sign() != b.Sign();
  if (a.BiasedExponent() == kMaxExponent || b.BiasedExponent() == kMaxExponent) {
    if (IsUnsupported(a) || IsUnsupported(b)) return DefaultNaN();
    if (a.IsNaN() || b.IsNaN()) return PropagateNaN(a, b);
    if (a.IsZero() || b.IsZero()) return DefaultNaN();  // infinity times zero
    return Infinity(sign);
  }
  if (IsUnsupported(a) || IsUnsupported(b)) return DefaultNaN();
  if (a.IsZero() || b.IsZero()) return Zero(sign);
  return MultiplyParts(Unpack(a), Unpack(b), sign);
}

}  // namespace

Extended operator*(Extended a, Extended b) {
  if (!BothNormal(a, b)) return MultiplySpecial(a, b);
  return MultiplyParts({a.Sign(), a.BiasedExponent(), a.Significand()},
                       {b.Sign(), b.BiasedExponent(), b.Significand()}, a.Sign() != b.Sign());
}

namespace {

// The quotient of two finite non-zero values, normalised.
// The quotient's 64 bits `top`, the next 32 in q2 and whatever the
// remainder r says is left below them, rounded: its integer bit is known
// from atLeastOne.
Extended PackQuotient(bool sign, std::int32_t exp, bool atLeastOne, std::uint64_t top,
                      std::uint64_t q2, std::uint64_t r) {
  const std::uint64_t sticky = r != 0;
  if (atLeastOne) {
    return Extended::RoundAndPack(sign, exp, kIntegerBit | (top >> 1),
                                  (top << 63) | (q2 << 31) | sticky);
  }
  return Extended::RoundAndPack(sign, exp - 1, top, (q2 << 32) | sticky);
}

// Quotient of the significands in [1/2, 2) by a divisor whose reciprocal is
// known, without a hardware division: 64 quotient bits at once. Of the next
// 32 only the first is needed, whether twice the remainder reaches the
// divisor; the rest count only as the sticky bit, which the remainder left
// over still gives.
Extended DivideByKnownReciprocal(Parts pa, Parts pb, std::uint64_t reciprocal, bool sign) {
  const bool atLeastOne = pa.sig >= pb.sig;
  std::uint64_t r = atLeastOne ? pa.sig - pb.sig : pa.sig;
  const std::uint64_t top = DivideByReciprocal(r, 0, pb.sig, reciprocal, r);
  const bool half = r >= pb.sig - r;
  if (half) r -= pb.sig - r;
  return PackQuotient(sign, pa.exp - pb.exp + kBias, atLeastOne, top,
                      half ? std::uint64_t{1} << 31 : 0, r);
}

Extended DivideParts(Parts pa, Parts pb, bool sign) {
  if (const KnownReciprocal* known = FindKnownReciprocal(pb)) {
    return DivideByKnownReciprocal(pa, pb, known->reciprocal, sign);
  }
  // Otherwise three 32-bit digits of a long division give 64 bits, the
  // rounding bit and more; the remainder tells whether anything is left
  // below them.
  const bool atLeastOne = pa.sig >= pb.sig;
  std::uint64_t r = atLeastOne ? pa.sig - pb.sig : pa.sig;
  const std::uint64_t q0 = DivideStep(r, pb.sig);
  const std::uint64_t q1 = DivideStep(r, pb.sig);
  const std::uint64_t q2 = DivideStep(r, pb.sig);
  return PackQuotient(sign, pa.exp - pb.exp + kBias, atLeastOne, (q0 << 32) | q1, q2, r);
}

// a / b when either is not a normal value (see AddSpecial).
[[gnu::noinline]] Extended DivideSpecial(Extended a, Extended b) {
  const bool sign = a.Sign() != b.Sign();
  if (a.BiasedExponent() == kMaxExponent || b.BiasedExponent() == kMaxExponent) {
    if (IsUnsupported(a) || IsUnsupported(b)) return DefaultNaN();
    if (a.IsNaN() || b.IsNaN()) return PropagateNaN(a, b);
    if (a.IsInfinity()) return b.IsInfinity() ? DefaultNaN() : Infinity(sign);
    return Zero(sign);  // finite over infinity
  }
  if (IsUnsupported(a) || IsUnsupported(b)) return DefaultNaN();
  if (b.IsZero()) return a.IsZero() ? DefaultNaN() : Infinity(sign);
  if (a.IsZero()) return Zero(sign);
  return DivideParts(Unpack(a), Unpack(b), sign);
}

}  // namespace

Extended operator/(Extended a, Extended b) {
  if (!BothNormal(a, b)) return DivideSpecial(a, b);
  return DivideParts({a.Sign(), a.BiasedExponent(), a.Significand()},
                     {b.Sign(), b.BiasedExponent(), b.Significand()}, a.Sign() != b.Sign());
}

#ifndef __OPTIMIZE_SIZE__
namespace {

// 10^1 .. 10^9, the divisors of the usual texts, below 2^31: two divisions
// of 64 bits by one of them give more than the 66 quotient bits a rounding
// needs.
constexpr int kLargestShortDivisor = 9;
constexpr std::uint32_t kShortPowersOfTen[kLargestShortDivisor + 1] = {
    1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000, 1000000000};
// The bit length of each.
constexpr std::uint8_t kShortPowerBits[kLargestShortDivisor + 1] = {1,  4,  7,  10, 14,
                                                                    17, 20, 24, 27, 30};

// integer / 10^n for 1 <= n <= 9 by long division in two 64-bit steps: the
// quotient's bits and whether a remainder is left, rounded once.
Extended ShortQuotient(std::uint64_t integer, int n) {
  const std::uint64_t divisor = kShortPowersOfTen[n];
  // Each step brings down as many zero bits as keep the dividend below 2^64.
  const int step = 64 - kShortPowerBits[n];
  const int shift = CountLeadingZeros(integer);
  const std::uint64_t first = integer << shift;
  const std::uint64_t q1 = first / divisor;
  const std::uint64_t second = (first % divisor) << step;
  const std::uint64_t q2 = second / divisor;
  const bool remainder = second % divisor != 0;
  // The quotient q1 * 2^step + q2 as two words; q1 has at least 64 - 30
  // bits, more than 64 - step, so the high word is never zero.
  const std::uint64_t high = q1 >> (64 - step);
  const std::uint64_t low = (q1 << step) | q2;
  const int top = CountLeadingZeros(high);
  const std::uint64_t sig = (high << top) | (low >> (64 - top));
  const std::uint64_t extra = (low << top) | (remainder ? 1u : 0u);
  return Extended::RoundAndPack(false, kBias + 127 - top - step - shift, sig, extra);
}

}  // namespace
#endif

Extended Extended::QuotientByPowerOfTen(std::uint64_t integer, int n) {
#ifdef __OPTIMIZE_SIZE__
  // Code optimised for size has only the division of every quotient.
  return FromUInt64(integer) / kExactPowersOfTen.value[n];
#else
  if (n <= kLargestShortDivisor) return ShortQuotient(integer, n);
  const int shift = CountLeadingZeros(integer);
  const Extended divisor = kExactPowersOfTen.value[n];
  const Parts pb = {false, divisor.BiasedExponent(), divisor.Significand()};
  return DivideByKnownReciprocal(
      {false, kBias + 63 - shift, integer << shift}, pb,
      kPowerOfTenReciprocals.byExponent[divisor.BiasedExponent() - kBias].reciprocal, false);
#endif
}

bool operator==(Extended a, Extended b) {
  if (IsUnordered(a) || IsUnordered(b)) return false;
  if (a.IsZero() && b.IsZero()) return true;
  return a.Sign() == b.Sign() && EffectiveExponent(a) == EffectiveExponent(b) &&
         a.Significand() == b.Significand();
}

bool operator<(Extended a, Extended b) {
  if (IsUnordered(a) || IsUnordered(b)) return false;
  if (a.IsZero() && b.IsZero()) return false;
  if (a.Sign() != b.Sign()) return a.Sign();
  return a.Sign() ? MagnitudeLess(b, a) : MagnitudeLess(a, b);
}

bool operator<=(Extended a, Extended b) {
  if (IsUnordered(a) || IsUnordered(b)) return false;
  return a < b || a == b;
}

}  // namespace ombrelix
