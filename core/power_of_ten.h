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

// The nearest extended to 10^n, 0 <= n <= 31.
Extended SmallPowerOfTen(int n);

// x times 10^n (n > 0) or x divided by 10^-n (n < 0), as up to three
// factors taken from the tables and each rounded: 10^(|n| mod 32), then
// 10^(32 k), then 10^(512 j). For |n| <= 27 that is one exact factor, hence
// a single rounding.
Extended ScaleByPowerOfTen(Extended x, int n);

// The extended nearest to digits * 10^power (ties to even), where digits
// is a string of decimal digits; nothing when that overflows the extended
// range. Values below the smallest denormal round to zero.
std::optional<Extended> NearestExtended(std::string_view digits, std::int64_t power, bool negative);

}  // namespace ombrelix
