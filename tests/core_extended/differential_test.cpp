// Extended against the host's x87 unit, bit for bit: random operands weighted
// to the hard cases, then every pair of a boundary set (extreme and near-bias
// exponents crossed with walking-one and run-of-ones significands).
// OMBRELIX_EXTENDED_SEED overrides the fixed seed, so that a failure repeats.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/extended.h"
#include "tests/core_extended/operation_stream.h"

namespace ombrelix {
namespace {

constexpr int kBias = 16383;
constexpr int kMaxFinite = 0x7FFE;
constexpr std::uint64_t kIntegerBit = 0x8000000000000000u;
constexpr std::uint64_t kQuietBit = 0x4000000000000000u;
constexpr int kRandomCases = 1000000;

long double ToHost(Extended x) {
  unsigned char bytes[sizeof(long double)] = {};
  const std::uint64_t sig = x.Significand();
  const std::uint16_t se = x.SignExponent();
  std::memcpy(bytes, &sig, 8);
  std::memcpy(bytes + 8, &se, 2);
  long double v;
  std::memcpy(&v, bytes, sizeof v);
  return v;
}

Extended FromHost(long double v) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &v, sizeof v);
  std::uint64_t sig;
  std::uint16_t se;
  std::memcpy(&sig, bytes, 8);
  std::memcpy(&se, bytes + 8, 2);
  return Extended::FromBits(se, sig);
}

bool SameBits(Extended a, Extended b) {
  return a.SignExponent() == b.SignExponent() && a.Significand() == b.Significand();
}

std::string Hex(Extended x) {
  char text[32];
  std::snprintf(text, sizeof text, "%04X:%016llX", x.SignExponent(),
                static_cast<unsigned long long>(x.Significand()));
  return text;
}

Extended Make(bool sign, int exp, std::uint64_t sig) {
  return Extended::FromBits(static_cast<std::uint16_t>((sign ? 0x8000 : 0) | exp), sig);
}

std::uint64_t Seed() {
  const char* text = std::getenv("OMBRELIX_EXTENDED_SEED");
  return text != nullptr ? std::strtoull(text, nullptr, 0) : 0x0E47E2DEDu;
}

// Counts the cases of one operation and keeps the first mismatch in full.
class Tally {
 public:
  explicit Tally(std::string op) : op_(std::move(op)) {}
  ~Tally() {
    std::cout << "[ cases    ] " << op_ << ": " << cases_ << " checked, " << mismatches_
              << " mismatches\n";
    EXPECT_EQ(0u, mismatches_) << "first failing case: " << first_;
  }

  // describe() names the operands; it only runs for a mismatch.
  template <typename Describe>
  void Result(Extended expected, Extended actual, Describe describe) {
    ++cases_;
    if (!SameBits(expected, actual)) {
      Fail(describe() + " expected " + Hex(expected) + " got " + Hex(actual));
    }
  }
  template <typename Describe>
  void Truth(bool expected, bool actual, Describe describe) {
    ++cases_;
    if (expected != actual) {
      Fail(describe() + " expected " + (expected ? "true" : "false") + " got " +
           (actual ? "true" : "false"));
    }
  }

 private:
  void Fail(const std::string& text) {
    if (mismatches_++ == 0) first_ = op_ + " " + text;
  }

  std::string op_;
  std::uint64_t cases_ = 0;
  std::uint64_t mismatches_ = 0;
  std::string first_;
};

std::string Pair(Extended a, Extended b) {
  return "a=" + Hex(a) + " b=" + Hex(b);
}

struct BinaryOp {
  const char* name;
  Extended (*subject)(Extended, Extended);
  long double (*reference)(long double, long double);
};

const BinaryOp kArithmetic[] = {
    {"add", [](Extended a, Extended b) { return a + b; },
     [](long double a, long double b) { return a + b; }},
    {"subtract", [](Extended a, Extended b) { return a - b; },
     [](long double a, long double b) { return a - b; }},
    {"multiply", [](Extended a, Extended b) { return a * b; },
     [](long double a, long double b) { return a * b; }},
    {"divide", [](Extended a, Extended b) { return a / b; },
     [](long double a, long double b) { return a / b; }},
};

struct CompareOp {
  const char* name;
  bool (*subject)(Extended, Extended);
  bool (*reference)(long double, long double);
};

const CompareOp kComparisons[] = {
    {"less", [](Extended a, Extended b) { return a < b; },
     [](long double a, long double b) { return a < b; }},
    {"less-or-equal", [](Extended a, Extended b) { return a <= b; },
     [](long double a, long double b) { return a <= b; }},
    {"equal", [](Extended a, Extended b) { return a == b; },
     [](long double a, long double b) { return a == b; }},
};

void Check(const BinaryOp& op, Tally& tally, Extended a, Extended b) {
  tally.Result(FromHost(op.reference(ToHost(a), ToHost(b))), op.subject(a, b),
               [&] { return Pair(a, b); });
}

// Operands weighted to where soft-float goes wrong: special values,
// denormals, significands that are short (exact products, ties), all ones
// (carries into a new binade), a single walking bit, and values just above
// a power of two.
class OperandSource {
 public:
  explicit OperandSource(std::uint64_t seed) : rng_(seed) {}

  std::uint64_t Bits() { return rng_(); }
  int Below(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }
  bool Percent(int p) { return Below(100) < p; }
  bool Sign() { return (rng_() & 1) != 0; }

  std::uint64_t Significand() {
    switch (Below(8)) {
      case 0:
      case 1:
        return Bits() | kIntegerBit;
      case 2: {  // short: exact products and sums, many ties
        const int kept = 1 + Below(64);
        return (Bits() | kIntegerBit) & ~(kept == 64 ? 0 : ~std::uint64_t{0} >> kept);
      }
      case 3: {  // a run of ones, anywhere below the integer bit
        const int length = 1 + Below(64);
        const std::uint64_t run =
            length == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << length) - 1;
        return kIntegerBit | (run << Below(64));
      }
      case 4:
        return kIntegerBit | (std::uint64_t{1} << Below(63));
      case 5:
        return ~std::uint64_t{0} -
               static_cast<std::uint64_t>(Below(4)) * (std::uint64_t{1} << Below(64));
      case 6:
        return kIntegerBit + (Bits() >> Below(64) >> 1);
      default: {  // random top, then a block of equal bits: near halves
        const int at = Below(63);
        const std::uint64_t low = (std::uint64_t{1} << at) - 1;
        const std::uint64_t block = Sign() ? low : 0;
        return ((Bits() | kIntegerBit) & ~low) | block | (Percent(50) ? std::uint64_t{1} << at : 0);
      }
    }
  }

  // Exponent classes: anywhere, near the bias, near either end of the range.
  int Exponent() {
    switch (Below(5)) {
      case 0:
        return 1 + Below(kMaxFinite);
      case 1:
        return kBias - 70 + Below(140);
      case 2:
        return 1 + Below(70);
      case 3:
        return kMaxFinite - Below(70);
      default:
        return kBias - 5 + Below(10);
    }
  }

  Extended Special() {
    switch (Below(5)) {
      case 0:
        return Make(Sign(), 0, 0);
      case 1:
        return Make(Sign(), 0x7FFF, kIntegerBit);
      case 2:
        return Make(Sign(), 0x7FFF, kIntegerBit | kQuietBit);
      case 3:
        return Make(Sign(), 0x7FFF, kIntegerBit | kQuietBit | (Bits() >> Below(64) >> 2));
      default:
        return Make(Sign(), 0x7FFF, kIntegerBit | ((Bits() >> Below(64) >> 2) | 1));
    }
  }

  Extended Denormal() {
    const std::uint64_t sig = (Significand() >> (1 + Below(63))) | (Percent(20) ? 1 : 0);
    return Make(Sign(), 0, sig == 0 ? 1 : sig);
  }

  // An operand of the given exponent, or now and then a special or a denormal.
  Extended Operand(int exp) {
    if (Percent(3)) return Special();
    if (Percent(3) || exp < 1) return Denormal();
    if (exp > kMaxFinite) return Make(Sign(), kMaxFinite - Below(3), Significand());
    return Make(Sign(), exp, Significand());
  }
  Extended Operand() { return Operand(Exponent()); }

  // Close exponents for sums: cancellation, alignment by 1..64 places, and
  // past the last place.
  int ExponentNear(int exp) {
    switch (Below(4)) {
      case 0:
        return exp + Below(5) - 2;
      case 1:
        return exp + Below(141) - 70;
      case 2:
        return exp;
      default:
        return 1 + Below(kMaxFinite);
    }
  }

  // A result exponent for products and quotients: underflow into the
  // denormals, near overflow, around 1, or anywhere.
  int ResultExponent() {
    switch (Below(4)) {
      case 0:
        return 2 - Below(70);
      case 1:
        return kMaxFinite - 2 + Below(5);
      case 2:
        return kBias - 3 + Below(7);
      default:
        return 1 + Below(kMaxFinite);
    }
  }

 private:
  std::mt19937_64 rng_;
};

std::uint64_t InverseModulo264(std::uint64_t odd) {
  std::uint64_t inverse = odd;  // right to 3 bits; each step doubles that
  for (int i = 0; i < 5; ++i) inverse *= 2 - odd * inverse;
  return inverse;
}

// Significands whose product lands within a few units of a rounding tie.
bool NearTieProduct(OperandSource& source, std::uint64_t& a, std::uint64_t& b) {
  a = source.Bits() | kIntegerBit | 1;
  const std::uint64_t delta = static_cast<std::uint64_t>(source.Below(5)) - 2;
  // Either the product fills all 128 bits (tie at bit 63 of the low word) or
  // it is normalised by one place (tie at bit 62).
  for (const std::uint64_t tie : {kIntegerBit, kQuietBit}) {
    b = (tie + delta) * InverseModulo264(a);
    if ((b & kIntegerBit) == 0) continue;
    const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
    const bool full = (product >> 127) != 0;
    if (full == (tie == kIntegerBit)) return true;
  }
  return false;
}

// A dividend significand whose quotient by b lies within a hair of a
// rounding tie.
std::uint64_t NearTieDividend(OperandSource& source, std::uint64_t b) {
  const std::uint64_t q = source.Bits() | kIntegerBit;
  const unsigned __int128 product = static_cast<unsigned __int128>(b) * q;
  // a/b = (q + 1/2) / 2^64 or (2q + 1) / 2^64: halfway between two quotients.
  std::uint64_t a = (product >> 127) != 0 ? static_cast<std::uint64_t>((product + (b >> 1)) >> 64)
                                          : static_cast<std::uint64_t>(((product << 1) + b) >> 64);
  a += static_cast<std::uint64_t>(source.Below(3)) - 1;
  return (a & kIntegerBit) == 0 ? kIntegerBit : a;
}

// Significands whose quotient lies within a hair of a rounding tie.
void NearTieQuotient(OperandSource& source, std::uint64_t& a, std::uint64_t& b) {
  b = source.Bits() | kIntegerBit;
  a = NearTieDividend(source, b);
}

// 10^n exactly, 1 <= n <= 27: 5^n moved up by n binary places.
Extended PowerOfTen(int n) {
  std::uint64_t five = 1;
  for (int k = 0; k < n; ++k) five *= 5;
  const Extended odd = Extended::FromUInt64(five);
  return Make(false, odd.BiasedExponent() + n, odd.Significand());
}

int ClampExponent(int exp) {
  return exp < 1 ? 1 : (exp > kMaxFinite ? kMaxFinite : exp);
}

class ExtendedDifferentialTest : public testing::Test {
 protected:
  void SetUp() override {
    std::uint16_t controlWord;
    __asm__ volatile("fnstcw %0" : "=m"(controlWord));
    // Extended precision, round to nearest, all exceptions masked.
    ASSERT_EQ(0x033F, controlWord & 0x0F3F);
    std::cout << "[ seed     ] OMBRELIX_EXTENDED_SEED=0x" << std::hex << seed_ << std::dec << '\n';
  }

  const std::uint64_t seed_ = Seed();
};

TEST_F(ExtendedDifferentialTest, SumsAndDifferences) {
  for (int i = 0; i < 2; ++i) {
    const BinaryOp& op = kArithmetic[i];
    OperandSource source(seed_ + i);
    Tally tally(std::string(op.name) + " (random)");
    for (int n = 0; n < kRandomCases; ++n) {
      const Extended a = source.Operand();
      Extended b = source.Operand(source.ExponentNear(a.BiasedExponent()));
      if (source.Percent(10)) {
        // Nearly equal magnitudes: massive cancellation or exact zero.
        b = Make(
            source.Sign(), a.BiasedExponent(),
            a.Significand() ^ (static_cast<std::uint64_t>(source.Below(4)) << source.Below(62)));
      }
      Check(op, tally, a, b);
    }
  }
}

TEST_F(ExtendedDifferentialTest, Products) {
  const BinaryOp& op = kArithmetic[2];
  OperandSource source(seed_ + 2);
  Tally tally("multiply (random)");
  for (int n = 0; n < kRandomCases; ++n) {
    const Extended a = source.Operand();
    const int target = source.ResultExponent();
    Extended b = source.Operand(ClampExponent(target - a.BiasedExponent() + kBias));
    if (source.Percent(20)) {
      std::uint64_t sa, sb;
      if (NearTieProduct(source, sa, sb)) {
        const int ea = source.Exponent();
        Check(op, tally, Make(source.Sign(), ea, sa),
              Make(source.Sign(), ClampExponent(target - ea + kBias), sb));
        continue;
      }
    }
    Check(op, tally, a, b);
  }
}

TEST_F(ExtendedDifferentialTest, Quotients) {
  const BinaryOp& op = kArithmetic[3];
  OperandSource source(seed_ + 3);
  Tally tally("divide (random)");
  for (int n = 0; n < kRandomCases; ++n) {
    const int target = source.ResultExponent();
    if (source.Percent(25)) {
      std::uint64_t sa, sb;
      NearTieQuotient(source, sa, sb);
      const int ea = source.Exponent();
      Check(op, tally, Make(source.Sign(), ea, sa),
            Make(source.Sign(), ClampExponent(ea - target + kBias), sb));
      continue;
    }
    const Extended a = source.Operand();
    Check(op, tally, a, source.Operand(ClampExponent(a.BiasedExponent() - target + kBias)));
  }
}

// Powers of ten are divided by their reciprocals, on a path of their own:
// dividends of every kind, quotients next to a tie or out of range, and
// divisors one unit from a power, which must take the general path.
TEST_F(ExtendedDifferentialTest, QuotientsByPowersOfTen) {
  const BinaryOp& op = kArithmetic[3];
  OperandSource source(seed_ + 7);
  Tally tally("divide by 10^n (random)");
  for (int n = 0; n < kRandomCases; ++n) {
    Extended b = PowerOfTen(1 + source.Below(27));
    if (source.Percent(10)) {
      b = Make(false, b.BiasedExponent(),
               b.Significand() + (source.Sign() ? 1 : ~std::uint64_t{0}));
    }
    if (source.Sign()) b = -b;
    const int target = source.ResultExponent();
    const int ea = ClampExponent(target + b.BiasedExponent() - kBias);
    if (source.Percent(25)) {
      Check(op, tally, Make(source.Sign(), ea, NearTieDividend(source, b.Significand())), b);
      continue;
    }
    Check(op, tally, source.Operand(ea), b);
  }
}

// Number entry's own quotient of an integer of up to 19 digits by 10^n,
// which takes a path of its own for the short powers: integers of every
// length, near-tie dividends among them.
TEST_F(ExtendedDifferentialTest, QuotientsOfIntegersByPowersOfTen) {
  OperandSource source(seed_ + 8);
  Tally tally("integer / 10^n (random)");
  for (int i = 0; i < kRandomCases; ++i) {
    const int n = 1 + source.Below(27);
    const Extended divisor = PowerOfTen(n);
    std::uint64_t integer = source.Percent(25) ? NearTieDividend(source, divisor.Significand())
                                               : source.Significand() >> source.Below(64);
    if (integer == 0) integer = 1;
    const long double expected = static_cast<long double>(integer) / ToHost(divisor);
    tally.Result(FromHost(expected), Extended::QuotientByPowerOfTen(integer, n),
                 [&] { return std::to_string(integer) + " / 10^" + std::to_string(n); });
  }
}

// The tax computation's own products and sums, which skip the tests for
// operands that are not normal: normal operands of every exponent class,
// close and far apart, results out of range among them.
TEST_F(ExtendedDifferentialTest, OperationsOnNormals) {
  OperandSource source(seed_ + 9);
  Tally products("product of normals (random)");
  Tally sums("sum of normals of one sign (random)");
  for (int i = 0; i < kRandomCases; ++i) {
    const Extended a = Make(source.Sign(), source.Exponent(), source.Significand() | kIntegerBit);
    const Extended b = Make(source.Sign(), source.Exponent(), source.Significand() | kIntegerBit);
    products.Result(FromHost(ToHost(a) * ToHost(b)), Extended::ProductOfNormals(a, b),
                    [&] { return Pair(a, b); });
    const bool sign = source.Sign();
    const Extended c = Make(sign, a.BiasedExponent(), a.Significand());
    const Extended d = Make(sign, ClampExponent(source.ExponentNear(c.BiasedExponent())),
                            source.Significand() | kIntegerBit);
    sums.Result(FromHost(ToHost(c) + ToHost(d)), Extended::SumOfNormalsOfOneSign(c, d),
                [&] { return Pair(c, d); });
  }
}

TEST_F(ExtendedDifferentialTest, Comparisons) {
  OperandSource source(seed_ + 4);
  for (const CompareOp& op : kComparisons) {
    Tally tally(std::string(op.name) + " (random)");
    for (int n = 0; n < kRandomCases; ++n) {
      const Extended a = source.Operand();
      Extended b = source.Operand(source.ExponentNear(a.BiasedExponent()));
      switch (source.Below(8)) {
        case 0:
          b = a;
          break;
        case 1:
          b = Make(source.Sign(), a.BiasedExponent(), a.Significand());
          break;
        case 2:
          b = Make(a.Sign(), a.BiasedExponent(), a.Significand() + 1 - 2 * (source.Bits() & 1));
          break;
        default:
          break;
      }
      tally.Truth(op.reference(ToHost(a), ToHost(b)), op.subject(a, b), [&] { return Pair(a, b); });
    }
  }
}

TEST_F(ExtendedDifferentialTest, RoundToInteger) {
  OperandSource source(seed_ + 5);
  Tally tally("round to integer (random)");
  Tally magnitude("integral magnitude (random)");
  Tally nearest("nearest integral magnitude (random)");
  for (int n = 0; n < kRandomCases; ++n) {
    Extended x;
    if (source.Percent(80)) {
      // Values with a fraction: from below 1/2 up to past the last fraction bit.
      const int e = source.Below(68) - 3;
      std::uint64_t sig = source.Significand();
      if (e >= 0 && e < 63 && source.Percent(30)) {
        const int fractionBits = 63 - e;
        const std::uint64_t mask = (std::uint64_t{1} << fractionBits) - 1;
        sig = (sig & ~mask) | (std::uint64_t{1} << (fractionBits - 1));  // exactly .5
      }
      x = Make(source.Sign(), kBias + e, sig);
    } else {
      x = source.Operand();
    }
    const Extended expected = FromHost(std::nearbyintl(ToHost(x)));
    const Extended rounded = x.RoundToInteger();
    tally.Result(expected, rounded, [&] { return "x=" + Hex(x); });
    if (rounded.IsFinite() && rounded.Abs() < Extended::FromBits(0x403F, kIntegerBit)) {
      const long double hostMagnitude = std::fabs(ToHost(rounded));
      const auto wanted = static_cast<std::uint64_t>(hostMagnitude);
      magnitude.Result(Extended::FromUInt64(wanted),
                       Extended::FromUInt64(rounded.ToUInt64Magnitude()),
                       [&] { return "x=" + Hex(rounded); });
      nearest.Result(Extended::FromUInt64(wanted), Extended::FromUInt64(x.NearestUInt64Magnitude()),
                     [&] { return "x=" + Hex(x); });
    } else {
      // Out of range, infinite or not a number: as the two steps give it.
      nearest.Result(Extended::FromUInt64(rounded.ToUInt64Magnitude()),
                     Extended::FromUInt64(x.NearestUInt64Magnitude()),
                     [&] { return "x=" + Hex(x); });
    }
  }
}

TEST_F(ExtendedDifferentialTest, IntegerConversions) {
  OperandSource source(seed_ + 6);
  Tally fromInt("from int64 (random)");
  Tally fromUInt("from uint64 (random)");
  for (int n = 0; n < kRandomCases; ++n) {
    const std::uint64_t bits = source.Bits() >> source.Below(64);
    const auto value = static_cast<std::int64_t>(bits);
    fromInt.Result(FromHost(static_cast<long double>(value)), Extended::FromInt(value),
                   [&] { return "v=" + std::to_string(value); });
    fromUInt.Result(FromHost(static_cast<long double>(bits)), Extended::FromUInt64(bits),
                    [&] { return "v=" + std::to_string(bits); });
  }
  for (const std::int64_t value :
       {INT64_MIN, INT64_MIN + 1, INT64_MAX, std::int64_t{-1}, std::int64_t{0}, std::int64_t{1}}) {
    fromInt.Result(FromHost(static_cast<long double>(value)), Extended::FromInt(value),
                   [&] { return "v=" + std::to_string(value); });
  }
}

// Extreme and near-bias exponents crossed with walking-one and run-of-ones
// significands, both signs, plus zeros, infinities and NaNs: every pair.
std::vector<Extended> BoundarySet() {
  std::vector<std::uint64_t> sigs;
  for (int k = 0; k < 63; ++k) sigs.push_back(kIntegerBit | (std::uint64_t{1} << k));
  for (int n = 1; n <= 64; ++n) sigs.push_back(~std::uint64_t{0} << (64 - n));
  for (int k = 1; k < 63; ++k) sigs.push_back(kIntegerBit | ((std::uint64_t{1} << k) - 1));
  std::vector<Extended> values;
  for (const int exp : {1, 2, kBias - 1, kBias, kBias + 1, kMaxFinite - 1, kMaxFinite}) {
    for (const std::uint64_t sig : sigs) values.push_back(Make(false, exp, sig));
  }
  for (int k = 0; k < 63; ++k) {
    values.push_back(Make(false, 0, std::uint64_t{1} << k));
    values.push_back(Make(false, 0, (std::uint64_t{1} << (k + 1)) - 1));
  }
  values.push_back(Make(false, 0, 0));
  values.push_back(Make(false, 0x7FFF, kIntegerBit));
  values.push_back(Make(false, 0x7FFF, kIntegerBit | kQuietBit));
  values.push_back(Make(false, 0x7FFF, kIntegerBit | kQuietBit | 1));
  values.push_back(Make(false, 0x7FFF, kIntegerBit | 1));
  const std::size_t positives = values.size();
  for (std::size_t i = 0; i < positives; ++i) values.push_back(-values[i]);
  return values;
}

TEST_F(ExtendedDifferentialTest, BoundaryPairs) {
  const std::vector<Extended> values = BoundarySet();
  for (const BinaryOp& op : kArithmetic) {
    Tally tally(std::string(op.name) + " (boundary pairs)");
    for (const Extended a : values) {
      for (const Extended b : values) Check(op, tally, a, b);
    }
  }
  for (const CompareOp& op : kComparisons) {
    Tally tally(std::string(op.name) + " (boundary pairs)");
    for (const Extended a : values) {
      for (const Extended b : values) {
        tally.Truth(op.reference(ToHost(a), ToHost(b)), op.subject(a, b),
                    [&] { return Pair(a, b); });
      }
    }
  }
  Tally round("round to integer (boundary set)");
  for (const Extended x : values) {
    round.Result(FromHost(std::nearbyintl(ToHost(x))), x.RoundToInteger(),
                 [&] { return "x=" + Hex(x); });
  }
}

// Unnormals, pseudo-infinities and pseudo-NaNs against every boundary value,
// in both orders: the x87 calls them invalid operands.
TEST_F(ExtendedDifferentialTest, UnsupportedEncodings) {
  const Extended unsupported[] = {
      Make(false, kBias, kQuietBit),         Make(true, 5, 1),
      Make(false, kMaxFinite, ~kIntegerBit), Make(false, 0x7FFF, 0),
      Make(true, 0x7FFF, kQuietBit | 1),     Make(false, 0x7FFF, 1),
  };
  const std::vector<Extended> values = BoundarySet();
  for (const BinaryOp& op : kArithmetic) {
    Tally tally(std::string(op.name) + " (unsupported encodings)");
    for (const Extended a : unsupported) {
      for (const Extended b : values) {
        Check(op, tally, a, b);
        Check(op, tally, b, a);
      }
    }
  }
  for (const CompareOp& op : kComparisons) {
    Tally tally(std::string(op.name) + " (unsupported encodings)");
    for (const Extended a : unsupported) {
      for (const Extended b : values) {
        tally.Truth(op.reference(ToHost(a), ToHost(b)), op.subject(a, b),
                    [&] { return Pair(a, b); });
        tally.Truth(op.reference(ToHost(b), ToHost(a)), op.subject(b, a),
                    [&] { return Pair(b, a); });
      }
    }
  }
  Tally round("round to integer (unsupported encodings)");
  for (const Extended x : unsupported) {
    round.Result(FromHost(std::nearbyintl(ToHost(x))), x.RoundToInteger(),
                 [&] { return "x=" + Hex(x); });
  }
}

struct HostArithmetic {
  static Extended Apply(long double (*op)(long double, long double), Extended a, Extended b) {
    return FromHost(op(ToHost(a), ToHost(b)));
  }
  Extended Add(Extended a, Extended b) const { return Apply(kArithmetic[0].reference, a, b); }
  Extended Subtract(Extended a, Extended b) const { return Apply(kArithmetic[1].reference, a, b); }
  Extended Multiply(Extended a, Extended b) const { return Apply(kArithmetic[2].reference, a, b); }
  Extended Divide(Extended a, Extended b) const { return Apply(kArithmetic[3].reference, a, b); }
  Extended RoundToInteger(Extended a) const { return FromHost(std::nearbyintl(ToHost(a))); }
  bool Less(Extended a, Extended b) const { return ToHost(a) < ToHost(b); }
  bool LessOrEqual(Extended a, Extended b) const { return ToHost(a) <= ToHost(b); }
  bool Equal(Extended a, Extended b) const { return ToHost(a) == ToHost(b); }
};

// The portable test holds every build to this checksum; here it is proven
// to be the x87's own.
TEST_F(ExtendedDifferentialTest, RecordedChecksumIsTheX87s) {
  const std::uint64_t checksum = operation_stream::Checksum(HostArithmetic());
  char text[24];
  std::snprintf(text, sizeof text, "0x%016llX", static_cast<unsigned long long>(checksum));
  // A change to the stream needs this figure recorded anew.
  EXPECT_EQ(operation_stream::kX87Checksum, checksum) << "the x87 gives " << text;
}

}  // namespace
}  // namespace ombrelix
