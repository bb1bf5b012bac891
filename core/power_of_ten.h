// Powers of ten in extended and the exact decimal-to-extended conversion
// behind them. Both number entry and the currency text need the same table.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "core/extended.h"

namespace ombrelix {

// 10^0 .. 10^27 are exact in extended (5^27 < 2^64); beyond that the
// table holds the nearest values.
constexpr int kLargestExactPowerOfTen = 27;

// 10^n = 5^n x 2^n with 5^n below 2^64: exact, and known at compile time,
// so the common cases need not wait for the tables.
struct ExactPowersOfTen {
  Extended value[kLargestExactPowerOfTen + 1];
};

constexpr ExactPowersOfTen MakeExactPowersOfTen() {
  ExactPowersOfTen powers{};
  std::uint64_t five = 1;
  for (int n = 0; n <= kLargestExactPowerOfTen; ++n, five *= 5) {
    int shift = 0;
    while (((five << shift) & Extended::kIntegerBit) == 0) ++shift;
    powers.value[n] =
        Extended::Pack(false, Extended::kExponentBias + 63 - shift + n, five << shift);
  }
  return powers;
}

inline constexpr ExactPowersOfTen kExactPowersOfTen = MakeExactPowersOfTen();

// The nearest extended to 10^n, 0 <= n <= 31.
Extended SmallPowerOfTen(int n);

// ScaleByPowerOfTen beyond the exact powers.
Extended ScaleByLargePowerOfTen(Extended x, int n);

// x times 10^n (n > 0) or x divided by 10^-n (n < 0), as up to three
// factors taken from the tables and each rounded: 10^(|n| mod 32), then
// 10^(32 k), then 10^(512 j). For |n| <= 27 that is one exact factor, hence
// a single rounding.
inline Extended ScaleByPowerOfTen(Extended x, int n) {
  if (n >= 0 && n <= kLargestExactPowerOfTen) return x * kExactPowersOfTen.value[n];
  if (n < 0 && n >= -kLargestExactPowerOfTen) return x / kExactPowersOfTen.value[-n];
  return ScaleByLargePowerOfTen(x, n);
}

// The extended nearest to digits * 10^power (ties to even), where digits
// is a string of decimal digits; nothing when that overflows the extended
// range. Values below the smallest denormal round to zero.
std::optional<Extended> NearestExtended(std::string_view digits, std::int64_t power, bool negative);

}  // namespace ombrelix
