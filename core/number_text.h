// Number entry: free text to extended, and the 48-bit storage format.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/extended.h"

namespace ombrelix {

// The decimal point is taken whole, whatever its length; an empty one is
// never matched. Throws Error("'<text>' is not a valid floating point value").
Extended ParseNumberText(std::string_view text, std::string_view decimalPoint);

// The same without an exception: nothing for an invalid text.
std::optional<Extended> TryParseNumberText(std::string_view text, std::string_view decimalPoint);
// The same into `value`, false for an invalid text: no optional to pass on
// where every computation reads two texts.
bool ParseNumberTextInto(std::string_view text, std::string_view decimalPoint, Extended& value);

// The message of an invalid text in three pieces written one after the other,
// the text a piece of its own so that a caller can write it its own way. A
// message too long for its 4097-character buffer is the formatter's
// complaint, all in Before.
struct InvalidNumberMessage {
  std::string_view Before;
  std::string_view Text;
  std::string_view After;

  std::string Joined() const;
};
InvalidNumberMessage InvalidNumberMessageFor(std::string_view text);

inline constexpr std::string_view kOverflowMessage = "Floating point overflow";

// Six bytes: byte 0 the biased exponent, bytes 1..4 fraction bits 0..31,
// byte 5 fraction bits 32..38 and the sign in bit 7. The value is
// (-1)^sign * (1 + fraction / 2^39) * 2^(exponent - 129); exponent 0 is zero,
// whatever the other bytes hold.
struct Real48 {
  static constexpr int kExponentBias = 129;
  static constexpr int kMaxBiasedExponent = 255;
  static constexpr int kFractionBits = 39;
  // The fraction and the leading 1, which the format does not store.
  static constexpr int kSignificandBits = kFractionBits + 1;

  std::array<std::uint8_t, 6> bytes{};

  // The value with these fields: 1 <= biasedExponent <= 255, fraction < 2^39.
  static constexpr Real48 Pack(bool sign, int biasedExponent, std::uint64_t fraction) {
    Real48 x;
    x.bytes[0] = static_cast<std::uint8_t>(biasedExponent);
    for (int k = 0; k < 4; ++k) x.bytes[1 + k] = static_cast<std::uint8_t>(fraction >> (8 * k));
    x.bytes[5] = static_cast<std::uint8_t>(((fraction >> 32) & 0x7Fu) | (sign ? 0x80u : 0u));
    return x;
  }
  constexpr bool Sign() const { return (bytes[5] & 0x80u) != 0; }
  constexpr int BiasedExponent() const { return bytes[0]; }
  constexpr std::uint64_t Fraction() const {
    std::uint64_t fraction = bytes[5] & 0x7Fu;
    for (int k = 3; k >= 0; --k) fraction = (fraction << 8) | bytes[1 + k];
    return fraction;
  }
  constexpr bool IsZero() const { return BiasedExponent() == 0; }

  // Throws Error("Floating point overflow") when too large.
  static Real48 FromExtended(Extended value);
  // The same without an exception: nothing when too large.
  static std::optional<Real48> TryFromExtended(Extended value);
  Extended ToExtended() const;  // exact
};

// The value a Real48 holds of `value`, back in extended: TryFromExtended and
// ToExtended in one step, for a computation that keeps no Real48 of its own.
// Nothing when too large. `value` is one ParseNumberText gives: zero,
// normal or denormal.
inline std::optional<Extended> TryRoundToReal48(Extended value) {
  constexpr int kDroppedBits = Extended::kSignificandBits - Real48::kSignificandBits;
  constexpr int kRebias = Extended::kExponentBias - Real48::kExponentBias;
  const std::uint64_t sig = value.Significand();
  // Ties away from zero: the highest dropped bit is added.
  std::uint64_t kept = (sig >> kDroppedBits) + ((sig >> (kDroppedBits - 1)) & 1u);
  int exponent = value.BiasedExponent();
  if ((kept >> Real48::kSignificandBits) != 0) {
    kept >>= 1;
    ++exponent;
  }
  const int e = exponent - kRebias;
  if (e <= 0) return Extended();
  if (e > Real48::kMaxBiasedExponent) return std::nullopt;
  return Extended::Pack(value.Sign(), exponent, Extended::kIntegerBit | (kept << kDroppedBits));
}

}  // namespace ombrelix
