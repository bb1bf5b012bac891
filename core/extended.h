// 80-bit extended real in software: sign, 15-bit biased exponent, 64-bit
// significand with an explicit integer bit. Every operation is correctly
// rounded to nearest, ties to even, like the x87 unit at 64-bit precision
// with all exceptions masked: overflow gives an infinity, underflow is
// gradual. Done in software because a DLL loaded into a GUI process may
// change the x87 control word, and other CPUs have no such type at all.
#pragma once

#include <cstdint>

namespace ombrelix {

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
  // roundings as they come, for the currency text's scaling.
  static std::uint64_t NearestUInt64MagnitudeOfProduct(Extended x, Extended y);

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
  static Extended RoundAndPackOutOfLine(bool sign, std::int32_t biasedExponent,
                                        std::uint64_t sig, std::uint64_t extra);

  std::uint16_t se_ = 0;
  std::uint64_t sig_ = 0;
};

}  // namespace ombrelix
