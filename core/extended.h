// 80-bit extended real in software: sign, 15-bit biased exponent, 64-bit
// significand with an explicit integer bit. Every operation is correctly
// rounded to nearest, ties to even, like the x87 unit at 64-bit precision
// with all exceptions masked: overflow gives an infinity, underflow is
// gradual. Done in software because a DLL loaded into a GUI process may
// change the x87 control word, and other CPUs have no such type at all.
#pragma once

#include <cstdint>

namespace ombrelix {

// A 128-bit quantity as two words: a significand and the bits below it.
struct Wide {
  std::uint64_t hi;
  std::uint64_t lo;
};

// The full product of two words from four 32-bit products, with no 128-bit
// type, which 32-bit targets lack; the low word is the product modulo 2^64,
// one multiplication of words.
constexpr Wide Multiply64To128(std::uint64_t a, std::uint64_t b) {
  constexpr std::uint64_t kLow32 = 0xFFFFFFFFu;
  const std::uint64_t a1 = a >> 32, a0 = a & kLow32;
  const std::uint64_t b1 = b >> 32, b0 = b & kLow32;
  const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  // Neither sum can carry: (2^32 - 1)^2 + 2 (2^32 - 1) = 2^64 - 1.
  const std::uint64_t mid = p10 + (p00 >> 32);
  const std::uint64_t low = p01 + (mid & kLow32);
  return {p11 + (mid >> 32) + (low >> 32), a * b};
}

class Extended {
 public:
  // The format: sign bit, 15-bit exponent biased by 16383, and a 64-bit
  // significand whose top bit is the integer bit (explicit, unlike the IEEE
  // binary formats). Exponent 0 holds zero and the denormals, 0x7FFF the
  // infinities and NaNs.
  static constexpr int kExponentBias = 16383;
  static constexpr int kMaxBiasedExponent = 0x7FFF;
  static constexpr int kSignificandBits = 64;
  static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
  static constexpr std::uint16_t kSignBit = 0x8000;

  constexpr Extended() = default;  // +0
  // The two words as the x87 stores them: sign and exponent, significand.
  static constexpr Extended FromBits(std::uint16_t signExponent, std::uint64_t significand) {
    Extended x;
    x.se_ = signExponent;
    x.sig_ = significand;
    return x;
  }
  // The value with these fields as they are; 0 <= biasedExponent <= 0x7FFF.
  static constexpr Extended Pack(bool sign, int biasedExponent, std::uint64_t significand) {
    return FromBits(static_cast<std::uint16_t>((sign ? kSignBit : 0u) | biasedExponent),
                    significand);
  }
  // The one rounding step behind every result that is not exact: the value
  // (sig + extra / 2^64) * 2^(biasedExponent - 16383 - 63) rounded to
  // nearest, ties to even. sig has its integer bit set; the top bit of extra
  // is the rounding bit, any other set bit means "more than exactly half".
  // An exponent of 0 or below gives a denormal, rounded after denormalising
  // as the x87 does with underflow masked; 0x7FFF or more gives an infinity.
  static Extended RoundAndPack(bool sign, std::int32_t biasedExponent, std::uint64_t sig,
                               std::uint64_t extra) {
#ifndef __OPTIMIZE_SIZE__
    // In line for the results far from both ends of the range, every one a
    // computation gives. Code optimised for size (the Windows programs)
    // keeps the one copy out of line.
    if (biasedExponent > 0 && biasedExponent < kMaxBiasedExponent - 1) {
      // Whether to round up is as good as random, so the increment is added
      // rather than branched on, which a processor would guess wrong half
      // the time. It is the carry out of extra + 2^63 - 1 + (sig & 1): above
      // one half always carries, exactly one half only for an odd sig (ties
      // to even).
      const std::uint64_t biased = extra + (kIntegerBit - 1 + (sig & 1));
      sig += biased < extra ? 1 : 0;
      if (sig == 0) {  // carried out of all ones
        sig = kIntegerBit;
        ++biasedExponent;
      }
      return Pack(sign, biasedExponent, sig);
    }
#endif
    return RoundAndPackOutOfLine(sign, biasedExponent, sig, extra);
  }
  // a * b for normal operands (exponent 1..0x7FFE, integer bit set): what
  // operator* gives them, without its tests for the other kinds. For a
  // computation whose operands are known to be so.
  static Extended ProductOfNormals(Extended a, Extended b) {
    Wide product = Multiply64To128(a.sig_, b.sig_);
    std::int32_t exp = a.BiasedExponent() + b.BiasedExponent() - kExponentBias + 1;
    if ((product.hi & kIntegerBit) == 0) {
      product.hi = (product.hi << 1) | (product.lo >> 63);
      product.lo <<= 1;
      --exp;
    }
    return RoundAndPack(a.Sign() != b.Sign(), exp, product.hi, product.lo);
  }
  // a + b for normal operands of the same sign: what operator+ gives them.
  static Extended SumOfNormalsOfOneSign(Extended a, Extended b) {
    if (a.BiasedExponent() < b.BiasedExponent()) {
      const Extended t = a;
      a = b;
      b = t;
    }
    const bool sign = a.Sign();
    const std::int32_t exp = a.BiasedExponent();
    const int count = exp - b.BiasedExponent();
    if (count == 0) {
      // Both integer bits are set, so the sum always carries into a new binade.
      const std::uint64_t sum = a.sig_ + b.sig_;
      return RoundAndPack(sign, exp + 1, (sum >> 1) | kIntegerBit, sum << 63);
    }
    // b shifted right by `count`, what falls out of the low word kept as its
    // lowest bit.
    std::uint64_t shifted = 0;
    std::uint64_t extra;
    if (count < 64) {
      shifted = b.sig_ >> count;
      extra = b.sig_ << (64 - count);
    } else if (count == 64) {
      extra = b.sig_;
    } else if (count < 128) {
      extra = (b.sig_ >> (count - 64)) | ((b.sig_ << (128 - count)) != 0 ? 1u : 0u);
    } else {
      extra = 1;
    }
    const std::uint64_t sum = a.sig_ + shifted;
    if (sum < a.sig_) {
      // A carry needs b shifted by fewer than 64 places, which loses nothing.
      return RoundAndPack(sign, exp + 1, (sum >> 1) | kIntegerBit, (sum << 63) | (extra >> 1));
    }
    return RoundAndPack(sign, exp, sum, extra);
  }
  // integer / 10^n, 1 <= n <= 27, integer not 0: the one division of
  // number entry, by a power whose reciprocal is known.
  static Extended QuotientByPowerOfTen(std::uint64_t integer, int n);
  static Extended FromInt(std::int64_t value);      // exact
  static Extended FromUInt64(std::uint64_t value);  // exact

  constexpr std::uint16_t SignExponent() const { return se_; }
  constexpr bool Sign() const { return (se_ & kSignBit) != 0; }
  constexpr int BiasedExponent() const { return se_ & kMaxBiasedExponent; }
  constexpr std::uint64_t Significand() const { return sig_; }
  constexpr bool IsZero() const { return BiasedExponent() == 0 && sig_ == 0; }
  constexpr bool IsInfinity() const {
    return BiasedExponent() == kMaxBiasedExponent && sig_ == kIntegerBit;
  }
  constexpr bool IsNaN() const {
    return BiasedExponent() == kMaxBiasedExponent && sig_ != kIntegerBit;
  }
  constexpr bool IsFinite() const { return BiasedExponent() != kMaxBiasedExponent; }

  Extended operator-() const { return FromBits(se_ ^ kSignBit, sig_); }
  Extended Abs() const { return FromBits(se_ & kMaxBiasedExponent, sig_); }

  // Round to an integral value, ties to even (FRNDINT in nearest mode).
  Extended RoundToInteger() const;
  // For an integral value of magnitude below 2^64: that magnitude.
  std::uint64_t ToUInt64Magnitude() const;
  // RoundToInteger().ToUInt64Magnitude() in one step, for the currency
  // text's digits.
  std::uint64_t NearestUInt64Magnitude() const;
  // (x * y).NearestUInt64Magnitude() with the product never packed: both
  // roundings as they come, for the currency text's scaling. In line for
  // normal operands whose rounded product lies from 1 up to 2^63.
  static std::uint64_t NearestUInt64MagnitudeOfProduct(Extended x, Extended y) {
#ifndef __OPTIMIZE_SIZE__
    const unsigned ex = static_cast<unsigned>(x.BiasedExponent()) - 1;
    const unsigned ey = static_cast<unsigned>(y.BiasedExponent()) - 1;
    if (ex < kMaxBiasedExponent - 1 && ey < kMaxBiasedExponent - 1 &&
        (x.sig_ & y.sig_ & kIntegerBit) != 0) {
      Wide product = Multiply64To128(x.sig_, y.sig_);
      // The product's weight: 2^e for its top bit, as NearestUInt64Magnitude sees it.
      int e = static_cast<int>(ex + ey) + 3 - 2 * kExponentBias;
      if ((product.hi & kIntegerBit) == 0) {
        product.hi = (product.hi << 1) | (product.lo >> 63);
        product.lo <<= 1;
        --e;
      }
      // From 1 up to 2^63 on either side of the first rounding: the usual case.
      if (static_cast<unsigned>(e) <= 62) {
        // Rounding to 64 bits, ties to even; a carry out of all ones gives
        // 2^(e+1), an integer already.
        std::uint64_t sig = product.hi;
        const bool up =
            product.lo > kIntegerBit || (product.lo == kIntegerBit && (sig & 1) != 0);
        if (up && ++sig == 0) return std::uint64_t{1} << (e + 1);
        // Then to an integer, ties to even.
        const int fractionBits = 63 - e;
        const std::uint64_t integer = sig >> fractionBits;
        const std::uint64_t fraction = sig & ((std::uint64_t{1} << fractionBits) - 1);
        const std::uint64_t half = std::uint64_t{1} << (fractionBits - 1);
        const bool next = fraction > half || (fraction == half && (integer & 1) != 0);
        return integer + (next ? 1 : 0);
      }
    }
#endif
    return NearestUInt64MagnitudeOfProductOutOfLine(x, y);
  }

  friend Extended operator+(Extended a, Extended b);
  friend Extended operator-(Extended a, Extended b);
  friend Extended operator*(Extended a, Extended b);
  friend Extended operator/(Extended a, Extended b);

  // IEEE comparisons: NaN is unordered, -0 == +0.
  friend bool operator==(Extended a, Extended b);
  friend bool operator!=(Extended a, Extended b) { return !(a == b); }
  friend bool operator<(Extended a, Extended b);
  friend bool operator<=(Extended a, Extended b);
  friend bool operator>(Extended a, Extended b) { return b < a; }
  friend bool operator>=(Extended a, Extended b) { return b <= a; }

 private:
  static std::uint64_t NearestUInt64MagnitudeOfProductOutOfLine(Extended x, Extended y);
  static Extended RoundAndPackOutOfLine(bool sign, std::int32_t biasedExponent,
                                        std::uint64_t sig, std::uint64_t extra);

  std::uint16_t se_ = 0;
  std::uint64_t sig_ = 0;
};

}  // namespace ombrelix
