// Known bit patterns of Extended results. They hold on every build, so the
// i686 build is checked against the same figures as the x86-64 one.
#include "core/extended.h"

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "core/power_of_ten.h"
#include "tests/core_extended/operation_stream.h"

namespace ombrelix {

void PrintTo(const Extended& x, std::ostream* os) {
  char text[32];
  std::snprintf(text, sizeof text, "%04X:%016llX", x.SignExponent(),
                static_cast<unsigned long long>(x.Significand()));
  *os << text;
}

namespace {

constexpr std::uint64_t kIntegerBit = 0x8000000000000000u;

Extended Bits(std::uint16_t signExponent, std::uint64_t significand) {
  return Extended::FromBits(signExponent, significand);
}
Extended Int(std::int64_t value) {
  return Extended::FromInt(value);
}
Extended UInt(std::uint64_t value) {
  return Extended::FromUInt64(value);
}

// Compares encodings, not values: +0 and -0 differ, a NaN equals itself.
testing::AssertionResult SameBits(Extended expected, Extended actual) {
  if (expected.SignExponent() == actual.SignExponent() &&
      expected.Significand() == actual.Significand()) {
    return testing::AssertionSuccess();
  }
  return testing::AssertionFailure() << "expected " << testing::PrintToString(expected) << ", got "
                                     << testing::PrintToString(actual);
}

TEST(ExtendedTest, ConstantsOfTheTaxComputationAreTheRoundedQuotients) {
  EXPECT_TRUE(SameBits(Bits(0x3FF8, 0xA3D70A3D70A3D70Au), Int(1) / Int(100)));
  EXPECT_TRUE(SameBits(Bits(0x3FF7, 0xA0902DE00D1B7176u), Int(49) / Int(10000)));
}

TEST(ExtendedTest, ChainOfRoundedOperationsGivesTheX87Bits) {
  // 19.99 at 8.25 percent, every step rounded as the x87 rounds it.
  const Extended amount = Int(1999) / Int(100);
  const Extended rate = Int(825) / Int(100);
  EXPECT_TRUE(SameBits(Bits(0x4003, 0x9FEB851EB851EB85u), amount));
  EXPECT_TRUE(SameBits(Bits(0x4002, 0x8400000000000000u), rate));
  const Extended product = rate * (Int(1) / Int(100));
  EXPECT_TRUE(SameBits(Bits(0x3FFB, 0xA8F5C28F5C28F5C2u), product));
  const Extended tax = product * amount + Int(49) / Int(10000);
  EXPECT_TRUE(SameBits(Bits(0x3FFF, 0xD3B8BAC710CB295Du), tax));
  EXPECT_TRUE(SameBits(Bits(0x4003, 0xAD2710CB295E9E1Bu), tax + amount));
}

TEST(ExtendedTest, QuotientsRoundToNearest) {
  EXPECT_TRUE(SameBits(Bits(0x3FFD, 0xAAAAAAAAAAAAAAABu), Int(1) / Int(3)));
  EXPECT_TRUE(SameBits(Bits(0x3FFE, 0xAAAAAAAAAAAAAAABu), Int(2) / Int(3)));
  EXPECT_TRUE(SameBits(Bits(0x3FFF, 0xB6DB6DB6DB6DB6DBu), Int(10) / Int(7)));
  EXPECT_TRUE(SameBits(Bits(0x4039, 0x94079CD1A42AAAABu), Int(1000000000000000000) / Int(3)));
}

TEST(ExtendedTest, TiesRoundToEven) {
  const Extended half = Int(1) / Int(2);
  const std::uint64_t two63 = kIntegerBit;
  struct Case {
    const char* what;
    Extended actual;
    Extended expected;
  };
  const Case cases[] = {
      {"2^63 + 1/2 stays even", UInt(two63) + half, UInt(two63)},
      {"2^63 + 3/2 goes up to even", UInt(two63 + 1) + half, UInt(two63 + 2)},
      {"2^64 - 1/2 carries into a new binade", UInt(~std::uint64_t{0}) + half,
       Bits(0x403F, kIntegerBit)},
      {"(2^32 + 1)^2 drops its last bit", UInt(0x100000001u) * UInt(0x100000001u),
       Bits(0x403F, 0x8000000100000000u)},
      {"(2^32 + 3)^2 drops a half to even", UInt(0x100000003u) * UInt(0x100000003u),
       Bits(0x403F, 0x8000000300000004u)},
      {"2^64 - 1/2 stays even", Bits(0x403F, kIntegerBit) - half, Bits(0x403F, kIntegerBit)},
      {"2^64 - 3/2 goes down to even", Bits(0x403F, kIntegerBit) - Int(3) / Int(2),
       UInt(~std::uint64_t{1})},
  };
  for (const Case& c : cases) EXPECT_TRUE(SameBits(c.expected, c.actual)) << c.what;
}

TEST(ExtendedTest, RoundToIntegerTiesToEven) {
  const Extended half = Int(1) / Int(2);
  struct Case {
    Extended value;
    Extended expected;
  };
  const Case cases[] = {
      {Int(5) / Int(2), Int(2)},
      {Int(7) / Int(2), Int(4)},
      {-(Int(5) / Int(2)), Int(-2)},
      {half, Extended()},
      {-half, -Extended()},
      {Int(3) / Int(4), Int(1)},
      {Int(1) / Int(3), Extended()},
      {Int(2000000001) / Int(2), Int(1000000000)},
      {UInt(~std::uint64_t{0}), UInt(~std::uint64_t{0})},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(SameBits(c.expected, c.value.RoundToInteger()))
        << "of " << testing::PrintToString(c.value);
    EXPECT_EQ(c.expected.ToUInt64Magnitude(), c.value.NearestUInt64Magnitude())
        << "of " << testing::PrintToString(c.value);
  }
  // Either side of 2^63, where the one-step form hands over to the two
  // steps: 2^63 - 1/2 and 2^63 - 3/2, both ties, go to the even neighbour.
  const Extended below = UInt(~std::uint64_t{0} >> 1);
  EXPECT_EQ(std::uint64_t{1} << 63, (below + half).NearestUInt64Magnitude());
  EXPECT_EQ((~std::uint64_t{0} >> 1) - 1, (below - half).NearestUInt64Magnitude());
  EXPECT_EQ(~std::uint64_t{0}, Bits(0x4040, kIntegerBit).NearestUInt64Magnitude());
  EXPECT_EQ(123456789012345u, Int(-123456789012345).ToUInt64Magnitude());
  EXPECT_EQ(~std::uint64_t{0}, UInt(~std::uint64_t{0}).ToUInt64Magnitude());
  EXPECT_EQ(0u, Extended().ToUInt64Magnitude());
}

// Guards the currency text's one-step scaling against the product and the
// rounding it stands for: both ties, a carry out of the significand, the
// edges 1 and 2^63, and operands that are not normal.
TEST(ExtendedTest, NearestUInt64MagnitudeOfProductIsBothSteps) {
  std::uint64_t state = 0x9E3779B97F4A7C15u;
  const auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return state;
  };
  const Extended fixed[] = {
      Bits(0x3FFF, kIntegerBit),
      Bits(0x403E, kIntegerBit),
      Bits(0x403D, 0xFFFFFFFFFFFFFFFFu),
      Bits(0x3FFE, 0xFFFFFFFFFFFFFFFFu),
      Bits(0x4000, 0xC000000000000001u),
      Bits(0x0000, 0x0000000000000003u),
      Bits(0x0000, 0),
      Bits(0x7FFF, kIntegerBit),
      Bits(0xBFFF, 0xA000000000000000u),
      Bits(0x4037, 0xDE0B6B3A76400000u),
  };
  for (const Extended x : fixed) {
    for (const Extended y : fixed) {
      EXPECT_EQ(Extended::NearestUInt64MagnitudeOfProduct(x, y), (x * y).NearestUInt64Magnitude())
          << testing::PrintToString(x) << " * " << testing::PrintToString(y);
    }
  }
  for (int i = 0; i < 200000; ++i) {
    // Exponents putting the product from below 1/2 to beyond 2^64; few bits
    // in the low half of one significand, so that ties come up.
    const int ex = static_cast<int>(next() % 70) - 3;
    const int ey = static_cast<int>(next() % 8);
    const std::uint64_t low = (i % 4 == 0) ? 0 : next();
    const Extended x = Bits(static_cast<std::uint16_t>(0x3FFF + ex), next() | kIntegerBit);
    const Extended y = Bits(static_cast<std::uint16_t>((i % 2 ? 0x8000 : 0) | (0x3FFF + ey)),
                            (next() & 0xFFFFFFFF00000000u) | (low & 0xFF) | kIntegerBit);
    ASSERT_EQ(Extended::NearestUInt64MagnitudeOfProduct(x, y), (x * y).NearestUInt64Magnitude())
        << testing::PrintToString(x) << " * " << testing::PrintToString(y);
    // An odd integer times one half: a tie of the second rounding.
    const Extended odd = UInt((next() >> (next() % 60)) | 1);
    const Extended half = Bits(0x3FFE, kIntegerBit);
    ASSERT_EQ(Extended::NearestUInt64MagnitudeOfProduct(odd, half),
              (odd * half).NearestUInt64Magnitude())
        << testing::PrintToString(odd);
  }
}

// Guards number entry's division by a power of ten against the general one.
TEST(ExtendedTest, QuotientByPowerOfTenIsTheQuotient) {
  std::uint64_t state = 0xD1B54A32D192ED03u;
  for (int i = 0; i < 100000; ++i) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    const std::uint64_t integer = (state >> (i % 64)) | 1;
    const int n = 1 + i % kLargestExactPowerOfTen;
    ASSERT_TRUE(
        SameBits(UInt(integer) / SmallPowerOfTen(n), Extended::QuotientByPowerOfTen(integer, n)))
        << integer << " / 10^" << n;
  }
}

TEST(ExtendedTest, OverflowGivesInfinityAndUnderflowIsGradual) {
  const Extended largest = Bits(0x7FFE, ~std::uint64_t{0});
  const Extended smallestNormal = Bits(0x0001, kIntegerBit);
  const Extended smallestDenormal = Bits(0x0000, 1);
  const Extended infinity = Bits(0x7FFF, kIntegerBit);
  EXPECT_TRUE(SameBits(infinity, largest + largest));
  EXPECT_TRUE(SameBits(-infinity, largest * -Int(2)));
  EXPECT_TRUE(SameBits(infinity, largest / (Int(1) / Int(3))));
  EXPECT_TRUE(SameBits(largest, largest + Int(1)));
  EXPECT_TRUE(SameBits(Bits(0x0000, 0x4000000000000000u), smallestNormal / Int(2)));
  EXPECT_TRUE(SameBits(Extended(), smallestDenormal / Int(2)));  // a tie, to even
  EXPECT_TRUE(SameBits(Bits(0x0000, 2), smallestDenormal * Int(3) / Int(2)));
  EXPECT_TRUE(SameBits(-Extended(), -smallestDenormal * (Int(1) / Int(3))));
  // Halfway between the largest denormal and the smallest normal: to even, the normal.
  EXPECT_TRUE(SameBits(smallestNormal, smallestNormal * Bits(0x3FFE, ~std::uint64_t{0})));
  EXPECT_TRUE(SameBits(smallestNormal, Bits(0x0000, ~kIntegerBit) + smallestDenormal));
}

TEST(ExtendedTest, ZerosInfinitiesAndNaNs) {
  const Extended infinity = Bits(0x7FFF, kIntegerBit);
  const Extended defaultNaN = Bits(0xFFFF, 0xC000000000000000u);
  const Extended x = Int(7) / Int(3);
  EXPECT_TRUE(SameBits(Extended(), x - x));
  EXPECT_TRUE(SameBits(Extended(), -x + x));
  EXPECT_TRUE(SameBits(-Extended(), -Extended() - Extended()));
  EXPECT_TRUE(SameBits(infinity, Int(1) / Extended()));
  EXPECT_TRUE(SameBits(-infinity, Int(-1) / Extended()));
  EXPECT_TRUE(SameBits(defaultNaN, Extended() / Extended()));
  EXPECT_TRUE(SameBits(defaultNaN, infinity - infinity));
  EXPECT_TRUE(SameBits(defaultNaN, infinity * Extended()));
  EXPECT_TRUE(SameBits(defaultNaN, infinity / -infinity));
  const Extended signalling = Bits(0x7FFF, 0x8000000000000001u);
  EXPECT_TRUE(SameBits(Bits(0x7FFF, 0xC000000000000001u), x * signalling));
  EXPECT_FALSE(defaultNaN == defaultNaN);
  EXPECT_FALSE(defaultNaN < x || x < defaultNaN || defaultNaN <= x);
  EXPECT_TRUE(Extended() == -Extended());
  EXPECT_FALSE(-Extended() < Extended());
  EXPECT_TRUE(Int(-3) < Int(-2) && Int(-2) <= Int(-2) && Int(2) > Int(-3));
}

TEST(ExtendedTest, IntegersConvertExactly) {
  EXPECT_TRUE(SameBits(Bits(0xC03E, kIntegerBit), Int(INT64_MIN)));
  EXPECT_TRUE(SameBits(Bits(0x403D, 0xFFFFFFFFFFFFFFFEu), Int(INT64_MAX)));
  EXPECT_TRUE(SameBits(Bits(0x3FFF, kIntegerBit), Int(1)));
  EXPECT_TRUE(SameBits(Extended(), Int(0)));
  EXPECT_TRUE(SameBits(Bits(0x403E, 0xFFFFFFFFFFFFFFFFu), UInt(~std::uint64_t{0})));
}

struct SoftArithmetic {
  Extended Add(Extended a, Extended b) const { return a + b; }
  Extended Subtract(Extended a, Extended b) const { return a - b; }
  Extended Multiply(Extended a, Extended b) const { return a * b; }
  Extended Divide(Extended a, Extended b) const { return a / b; }
  Extended RoundToInteger(Extended a) const { return a.RoundToInteger(); }
  bool Less(Extended a, Extended b) const { return a < b; }
  bool LessOrEqual(Extended a, Extended b) const { return a <= b; }
  bool Equal(Extended a, Extended b) const { return a == b; }
};

TEST(ExtendedTest, StreamOfOperationsGivesTheX87Checksum) {
  EXPECT_EQ(operation_stream::kX87Checksum, operation_stream::Checksum(SoftArithmetic()))
      << operation_stream::kPairs << " pairs, each through every operation";
}

}  // namespace
}  // namespace ombrelix
