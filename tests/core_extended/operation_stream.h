// A fixed stream of operand pairs and a checksum over the results of every
// operation on them. The checksum of the host's x87 unit is recorded below;
// the differential test recomputes it from the x87 itself, and the portable
// test from Extended, so a build for another CPU is held to the x87's bits
// over a few hundred thousand cases, not only a handful.
#pragma once

#include <cstdint>

#include "core/extended.h"

namespace ombrelix {
namespace operation_stream {

constexpr int kPairs = 200000;
constexpr std::uint64_t kX87Checksum = 0x28D9366309391C62u;

// xorshift64*: the same numbers on every compiler and CPU. Each draw is its
// own statement, so that the order of draws is fixed too.
class Source {
 public:
  std::uint64_t Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1Du;
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

  std::uint64_t Significand() {
    const std::uint64_t top = 0x8000000000000000u;
    switch (Below(4)) {
      case 0:
        return Next() | top;
      case 1: {  // short: exact results and ties
        const std::uint64_t bits = Next() | top;
        return bits & ~(~std::uint64_t{0} >> (1 + Below(63)));
      }
      case 2: {  // a run of ones below the integer bit
        const int dropped = Below(64);
        return top | (~std::uint64_t{0} >> dropped << Below(64));
      }
      default:
        return top | (std::uint64_t{1} << Below(63));
    }
  }

  // Mostly near 1, where the tax arithmetic lives, with the ends of the
  // range, denormals, zeros, infinities and NaNs mixed in.
  Extended Operand(int nearExponent) {
    const bool sign = (Next() & 1) != 0;
    int exp;
    switch (Below(16)) {
      case 0: {
        const std::uint64_t sig = Significand();
        return Make(sign, 0, sig >> (1 + Below(63)));
      }
      case 1:
        return Make(sign, 0, 0);
      case 2:
        return Make(sign, 0x7FFF, 0x8000000000000000u);
      case 3: {
        const std::uint64_t sig = Significand();
        return Make(sign, 0x7FFF, sig | (std::uint64_t{1} << Below(63)));
      }
      case 4:
        exp = 1 + Below(40);
        break;
      case 5:
        exp = 0x7FFE - Below(40);
        break;
      case 6:
        exp = 1 + Below(0x7FFE);
        break;
      default:
        exp = nearExponent + Below(81) - 40;
        exp = exp < 1 ? 1 : (exp > 0x7FFE ? 0x7FFE : exp);
        break;
    }
    return Make(sign, exp, Significand());
  }

 private:
  static Extended Make(bool sign, int exp, std::uint64_t sig) {
    return Extended::FromBits(static_cast<std::uint16_t>((sign ? 0x8000 : 0) | exp), sig);
  }

  std::uint64_t state_ = 0x9E3779B97F4A7C15u;
};

// Arithmetic supplies Add, Subtract, Multiply, Divide, RoundToInteger (on
// Extended encodings, giving encodings) and Less, LessOrEqual, Equal.
template <typename Arithmetic>
std::uint64_t Checksum(const Arithmetic& arithmetic) {
  std::uint64_t hash = 0xCBF29CE484222325u;
  const auto fold = [&hash](std::uint64_t word) { hash = (hash ^ word) * 0x100000001B3u; };
  const auto foldValue = [&fold](Extended x) {
    fold(x.SignExponent());
    fold(x.Significand());
  };
  Source source;
  for (int i = 0; i < kPairs; ++i) {
    const Extended a = source.Operand(16383);
    const Extended b = source.Operand(a.BiasedExponent());
    foldValue(arithmetic.Add(a, b));
    foldValue(arithmetic.Subtract(a, b));
    foldValue(arithmetic.Multiply(a, b));
    foldValue(arithmetic.Divide(a, b));
    foldValue(arithmetic.RoundToInteger(a));
    fold((arithmetic.Less(a, b) ? 1u : 0u) | (arithmetic.LessOrEqual(a, b) ? 2u : 0u) |
         (arithmetic.Equal(a, b) ? 4u : 0u));
  }
  return hash;
}

}  // namespace operation_stream
}  // namespace ombrelix
