/*
 * Checks the arithmetic engines bit by bit. The Reference functions redo the software engines'
 * sum, products and quotient in integers, and ExpectSame compares them with the engine on awkward
 * operands, counting a raised error as a result like any other. Further tests pin single values
 * where the engines differ from IEEE or from each other, the pending exceptions of the
 * coprocessor, and the conversions and constant folding. The folding test works through the global
 * gVariant, which has to be set before each group of calls.
 */
#include "numbers/engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <variant>

#include "numbers/folding.h"
#include "outcome.h"

namespace zem {
namespace {

// The rules of the software arithmetic once more, step by step, in exact integers.

using Uint128 = unsigned __int128;
using Outcome = std::variant<uint64_t, ErrorCode>;

// The mantissa comes with its hidden bit, as 53 bits. Field 2047 would mean infinity, so it counts
// as overflow, and so does a field below 0; field 0 still passes.
Outcome Finish(bool negative, int field, Uint128 mantissa) {
  if (field < 0 || field > 2046) return ERR_OVERFLOW;
  return BitsOf(PackDouble(negative ? kSignBit : 0, field, static_cast<uint64_t>(mantissa)));
}

// With two zeros the first test decides, so the result is a with its own sign.
Outcome ReferenceSum(double a, double b) {
  if (HasZeroMagnitude(b)) return BitsOf(a);
  if (HasZeroMagnitude(a)) return BitsOf(b);
  if (ExponentField(b) > ExponentField(a)) std::swap(a, b);
  int field = ExponentField(a);
  const int distance = field - ExponentField(b);
  // Beyond 52 places nothing of b's 53 bits is left. Returning here also keeps the shift below
  // within the width of the integer.
  if (distance > 52) return BitsOf(a);
  // The bits shifted out are dropped before the addition. For 0.1+0.2 the smaller mantissa
  // 1999999999999A becomes CCCCCCCCCCCCD, the sum 26666666666667 carries, and halving it cuts off
  // another bit, which leaves 13333333333333.
  const int64_t small = MantissaOf(b) >> distance;
  const int64_t sum = MantissaOf(a) + (HasSignBit(a) == HasSignBit(b) ? small : -small);
  uint64_t mantissa = std::abs(sum);
  if (mantissa >> 53 != 0) return Finish(HasSignBit(a), field + 1, mantissa >> 1);
  // After a cancellation the leading bit is brought back up. Full cancellation or a field that
  // runs down to 0 gives plus zero and no error.
  for (; mantissa < kHiddenBit; mantissa *= 2) {
    if (mantissa == 0 || --field <= 0) return uint64_t{0};
  }
  // The sum is negative only if the signs differ and b has the larger magnitude at the same
  // exponent; then b's sign holds.
  return BitsOf(PackDouble(BitsOf(sum < 0 ? b : a), field, mantissa));
}

// bitsOfOne is the number of the product's bit that stands for 1. Two mantissas from 1 up to 2
// give a product below 4, so one carry at most; the shift then leaves 53 bits and cuts off the
// rest.
Outcome FinishProduct(double a, double b, Uint128 product, int bitsOfOne) {
  const int carry = product >> (bitsOfOne + 1) != 0;
  return Finish(HasSignBit(a) != HasSignBit(b), ExponentOf(a) + ExponentOf(b) + 1023 + carry,
                product >> (bitsOfOne + carry - 52));
}

Outcome ReferenceProduct286(double a, double b) {
  if (ExponentField(a) == 0 || ExponentField(b) == 0) return uint64_t{0};
  const int exponent = ExponentOf(a) + ExponentOf(b);
  // The limits are judged from the exponents before anything is multiplied, so 1.7e308 times 1,
  // with the exponent 1023, fails although the result would fit.
  if (exponent >= 1021 || exponent <= -1024) return ERR_OVERFLOW;
  Uint128 product = 0;
  for (int i = 0; i < 4; ++i) {
    // Each mantissa is split into four 16-bit digits, and pairs with i+j below 3 are left out. The
    // others lose their bits below 2^64 one by one, so carries from down there are missing. The
    // hidden bit sits at 60 in each factor, hence at 120-64=56 in the product.
    for (int j = 3 - i; j < 4; ++j) {
      const Uint128 part =
          (MantissaOf(a) << 8 >> 16 * i & 0xFFFF) * (MantissaOf(b) << 8 >> 16 * j & 0xFFFF);
      product += part << 16 * (i + j) >> 64;
    }
  }
  return FinishProduct(a, b, product, 56);
}

Outcome ReferenceProduct386(double a, double b) {
  if (ExponentField(a) == 0 || ExponentField(b) == 0) return uint64_t{0};
  // The factor 32 puts the hidden bit at 57, so 1 is bit 114 of the product. The 8 adds a quarter
  // of the last mantissa bit to each factor.
  const Uint128 x = MantissaOf(a) * 32 + 8;
  const Uint128 y = MantissaOf(b) * 32 + 8;
  // The product of the two low 32-bit halves is left out, which can change the last bit.
  return FinishProduct(a, b, x * y - (x & UINT32_MAX) * (y & UINT32_MAX), 114);
}

Outcome ReferenceQuotient(double a, double b) {
  if (HasZeroMagnitude(b)) return ERR_DIVISION_BY_ZERO;
  if (HasZeroMagnitude(a)) return BitsOf(a);
  // The quotient of two mantissas lies between a half and 2, so it needs at most one doubling to
  // fill bit 63.
  Uint128 quotient = (Uint128{MantissaOf(a)} << 63) / MantissaOf(b);
  int field = ExponentField(a) - ExponentField(b) + 1023;
  if (quotient >> 63 == 0) {
    quotient *= 2;
    --field;
  }
  // Rounds up whenever one of the 11 dropped bits is set. For 1/3 that turns 15555555555555 with a
  // remainder into 15555555555556. If this carries to 2^53, the field goes up by one.
  quotient = (quotient + 0x7FF) >> 11;
  return Finish(HasSignBit(a) != HasSignBit(b), field + (quotient >> 53 != 0), quotient);
}

// The generator has a fixed seed, so a failure can be repeated. Comparing the bits tells -0 from 0
// and lets equal NaNs match.
void ExpectSame(double (*operation)(double, double), Outcome (*reference)(double, double)) {
  AwkwardDoubles doubles;
  for (int i = 0; i < 100000; ++i) {
    const double a = doubles.Next();
    const double b = doubles.Next();
    Outcome outcome;
    if (const int error = ErrorOf([&] { outcome = BitsOf(operation(a, b)); }))
      outcome = static_cast<ErrorCode>(error);
    ASSERT_EQ(outcome, reference(a, b)) << std::hex << BitsOf(a) << ' ' << BitsOf(b);
  }
}

TEST(SoftwareEngine, AgreesWithExactIntegerArithmetic) {
  ExpectSame(Software286::Add, ReferenceSum);
  ExpectSame(Software286::Multiply, ReferenceProduct286);
  ExpectSame(Software386::Multiply, ReferenceProduct386);
  ExpectSame(Software286::Divide, ReferenceQuotient);
}

template <typename Engine>
void ExpectRemaindersByTheFormula() {
  std::mt19937 random;
  for (int i = 0; i < 100000; ++i) {
    // Small integers with varied shifts make quotients of many sizes; b gets the wider shift and
    // may become 0, which is skipped.
    const double a = static_cast<int32_t>(random()) >> random() % 16;
    const double b = static_cast<int32_t>(random()) >> random() % 32;
    if (b == 0) continue;
    const double multiple = Engine::Multiply(Engine::Truncate(Engine::Divide(a, b)), b);
    ASSERT_EQ(BitsOf(Engine::Modulo(a, b)), BitsOf(Engine::Subtract(a, multiple))) << a << ' ' << b;
  }
}

TEST(SoftwareEngine, ShortCutOfModuloChangesNoBit) {
  ExpectRemaindersByTheFormula<Software286>();
  ExpectRemaindersByTheFormula<Software386>();
}

TEST(SoftwareEngine, TruncatesWhereIeeeRounds) {
  using Engine = Software286;
  EXPECT_EQ(BitsOf(Engine::Multiply(0.1, 0.1)), 0x3F847AE147AE147Bu);
  EXPECT_EQ(BitsOf(Engine::Add(0.1, 0.2)), 0x3FD3333333333333u);
  EXPECT_EQ(BitsOf(Engine::Subtract(0.3, 0.1)), 0x3FC999999999999Au);
  EXPECT_EQ(BitsOf(Engine::Divide(1, 3)), 0x3FD5555555555556u);
  // The 1 lies 53 places below the leading bit and is ignored, whereas Increment must still move
  // on to the next double.
  EXPECT_EQ(Engine::Subtract(0x1p53, 1), 0x1p53);
  EXPECT_EQ(Engine::Increment(0x1p53), 0x1p53 + 2);
  EXPECT_EQ(Engine::Decrement(0), -1);
  EXPECT_EQ(BitsOf(Engine::Decrement(1)), 0u);
  EXPECT_EQ(Engine::SquareRoot(4), 2);
  EXPECT_EQ(Engine::SquareRoot(2), 1.4142135623730951);
}

TEST(Engines, DifferAtTheEdges) {
  EXPECT_RAISES(Software286::Multiply(1.7e308, 1), 2);
  EXPECT_EQ(Software386::Multiply(1.7e308, 1), 1.7e308);
  EXPECT_RAISES(Software386::Multiply(1e-200, 1e-200), 2);
  EXPECT_EQ(Coprocessor::Multiply(1e-200, 1e-200), 0);
  EXPECT_RAISES(Coprocessor::Multiply(1e308, 10), 2);
  EXPECT_RAISES(Coprocessor::Divide(1, 0), 1);
  EXPECT_RAISES(Coprocessor::Divide(0, 0), 3);
  EXPECT_RAISES(Software286::Modulo(1, 0), 1);
  EXPECT_RAISES(Coprocessor::Modulo(1, 0), 3);
  EXPECT_RAISES(Software286::ToLong(-0x1p31), 2);
  EXPECT_EQ(Coprocessor::ToLong(-0x1p31), INT32_MIN);
  EXPECT_RAISES(Coprocessor::ToLong(3e9), 3);
  EXPECT_RAISES(Software286::SquareRoot(-0.0), 4);
  EXPECT_RAISES(Coprocessor::SquareRoot(-1), 3);
  EXPECT_TRUE(Software286::Less(-0.0, 0.0));
  EXPECT_TRUE(Coprocessor::IsZero(-0.0));
  EXPECT_EQ(Software286::Floor(-0.0), -1);
  // This is the largest double below a half. Adding 0.5 and cutting off stays below 1, while
  // rounding the sum to a double gives 1.
  EXPECT_EQ(Software286::Round(0.49999999999999994), 0);
  EXPECT_EQ(Coprocessor::Round(0.49999999999999994), 1);
}

template <typename Engine>
void ExpectIntegerParts() {
  AwkwardDoubles doubles;
  for (int i = 0; i < 20000; ++i) {
    const double x = doubles.Next();
    // Zeros, denormals, infinities and NaNs are left out here, since the host's functions are no
    // measure for them: Floor(-0.0) is -1 in software.
    if (!std::isnormal(x)) continue;
    ASSERT_EQ(Engine::Floor(x), std::floor(x));
    ASSERT_EQ(Engine::Ceiling(x), std::ceil(x));
    ASSERT_EQ(Engine::Truncate(x), std::trunc(x));
    ASSERT_EQ(Engine::Fraction(x), x - std::trunc(x));
  }
  EXPECT_EQ(Engine::Round(-2.5), -3);
  // The remainder takes the sign of the dividend: -7 is -3 times 2, less 1.
  EXPECT_EQ(Engine::Modulo(-7, 2), -1);
  EXPECT_EQ(Engine::Modulo(7.5, -2), 1.5);
  EXPECT_EQ(Engine::FloorDivide(-7, 2), -4);
}

TEST(Engines, TakeIntegerParts) {
  ExpectIntegerParts<Software286>();
  ExpectIntegerParts<Coprocessor>();
}

TEST(Coprocessor, ReportsAPendingExceptionOnceAtTheNextCheck) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  Coprocessor::Unchecked(kInfinity, 1e308, 10);
  // Increment does not look at the pending overflow; the Add after it raises it and thereby clears
  // it, so the next Add succeeds.
  EXPECT_EQ(Coprocessor::Increment(1), 2);
  EXPECT_RAISES(Coprocessor::Add(1, 1), 2);
  EXPECT_EQ(Coprocessor::Add(kInfinity, 1), kInfinity);

  Coprocessor::Unchecked(kInfinity, 1e308, 10);
  Coprocessor::Unchecked(kInfinity, 1, 0);
  // With an overflow and a division by zero both pending, the division is the one reported.
  EXPECT_RAISES(Coprocessor::ToLong(1), 1);

  Coprocessor::Unchecked(kInfinity, 1, 0);
  ResetEngine();
  EXPECT_EQ(Coprocessor::ToLong(1.5), 1);
}

TEST(DoubleBits, RoundsToLongsAndSingles) {
  EXPECT_EQ(RoundToLong(2.5), 3);
  EXPECT_EQ(RoundToLong(-0.5), -1);
  EXPECT_EQ(RoundToLong(2147483647.4), INT32_MAX);
  EXPECT_RAISES(RoundToLong(2147483647.6), 2);

  EXPECT_EQ(DoubleToSingle(-0.1), std::bit_cast<uint32_t>(-0.1F));
  // This value lies halfway between two singles and goes up, where rounding to even would give 1.
  EXPECT_EQ(DoubleToSingle(1 + 0x1p-24), 0x3F800001u);
  EXPECT_EQ(DoubleToSingle(2 - 0x1p-30), 0x40000000u);
  EXPECT_EQ(DoubleToSingle(-1e-60), 0x80000000u);
  EXPECT_RAISES(DoubleToSingle(0x1p129), 5);
  EXPECT_EQ(SingleToDouble(std::bit_cast<uint32_t>(-0.1F)), -0.1F);
  EXPECT_EQ(SingleToDouble(0x00000001), 0);
}

TEST(Folding, GivesTheBitsOfTheVariantAndRefusesWhatWouldFail) {
  gVariant = Variant::Zemwin;
  EXPECT_EQ(AddFloatChecked(0.1, 0.2), 0.3);
  EXPECT_EQ(MulFloatChecked(1.7e308, 1), std::nullopt);
  EXPECT_EQ(DivFloatChecked(1, 0), std::nullopt);
  // Divide above gives a result for 1/3 without an error, yet the folding leaves this quotient
  // alone under Zemwin.
  EXPECT_EQ(DivFloatChecked(1, 3), std::nullopt);
  gVariant = Variant::Zemwin7;
  EXPECT_EQ(AddFloatChecked(0.1, 0.2), 0.1 + 0.2);
  EXPECT_EQ(MulFloatChecked(1.7e308, 1.5), std::nullopt);
  EXPECT_EQ(FloatToLongChecked(-2.9), -2);
  // FloatIsLong accepts no value that a conversion would alter, so the fraction and the sign of -0
  // rule these out.
  EXPECT_EQ(FloatIsLong(-2.9), std::nullopt);
  EXPECT_EQ(FloatIsLong(-0.0), std::nullopt);
  EXPECT_EQ(FloatIsLong(-0x1p31), std::nullopt);
}

}  // namespace
}  // namespace zem
