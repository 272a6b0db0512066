#pragma once

#include <algorithm>

#include "numbers/extended_real.h"

namespace zem {

namespace numbers {

/// AddFloat for the operands that the short way leaves out: two zeros, and the ends of the range.
[[gnu::noinline]] double AddFloatAtLimits(double a, double b);

/// The sum of the mantissas, at the exponent of the operand of larger magnitude. The other one
/// loses the bits that are shifted out, even when it is subtracted.
inline uint64_t SumOfMantissas(double larger, double smaller) {
  const int distance = std::min(ExponentField(larger) - ExponentField(smaller), 63);
  const uint64_t aligned = MantissaOf(smaller) >> distance;
  const uint64_t subtract = 0 - ((BitsOf(larger) ^ BitsOf(smaller)) >> 63);
  return MantissaOf(larger) + ((aligned ^ subtract) - subtract);
}

/// About a x b / 2^48, for two 53-bit mantissas.
template <Processor kProcessor>
constexpr uint64_t ProductOfMantissas(uint64_t a, uint64_t b) {
  if constexpr (kProcessor == Processor::I286) {
    // Cut into four words each. The products of words that lie wholly below the result are left
    // out, and those that reach into it are truncated one by one.
    const uint64_t aHigh = a >> 24;
    const uint64_t bHigh = b >> 24;
    const uint64_t aLow = static_cast<uint32_t>(a << 8);
    const uint64_t bLow = static_cast<uint32_t>(b << 8);
    return aHigh * bHigh + ((aHigh >> 16) * bLow >> 16) + ((bHigh >> 16) * aLow >> 16) +
           ((aHigh & 0xFFFF) * (bLow >> 16) >> 16) + ((bHigh & 0xFFFF) * (aLow >> 16) >> 16);
  } else {
    // Each gets a quarter of its last place added and is cut in two; low x low is left out.
    const uint64_t aHigh = a >> 27;
    const uint64_t bHigh = b >> 27;
    const uint64_t aLow = static_cast<uint32_t>(a * 32 + 8);
    const uint64_t bLow = static_cast<uint32_t>(b * 32 + 8);
    return (aHigh * bHigh << 6) + ((aHigh * bLow + aLow * bHigh) >> 26);
  }
}

}  // namespace numbers

/// Floating point without a coprocessor. It truncates where IEEE arithmetic rounds, knows no
/// infinities, NaNs or denormals, and reports underflow as overflow. See engine.h.
template <Processor kProcessor>
struct Software {
  /// For long products and sums that are rounded to a double only once.
  using Wide = Extended<kProcessor>;
  static double Narrow(const Wide& x) { return ExtendedToDoubleChecked(x); }

  static void Reset() {}

  static double FromLong(int32_t n) { return n; }

  static int32_t ToLong(double x) {
    if (!FitsLong(x)) RaiseError(ERR_OVERFLOW);
    return static_cast<int32_t>(x);
  }

  static double Add(double a, double b) {
    const bool swap = BitsOf(b) << 1 > BitsOf(a) << 1;
    const double larger = DoubleOfBits(swap ? BitsOf(b) : BitsOf(a));
    const double smaller = DoubleOfBits(BitsOf(a) ^ BitsOf(b) ^ BitsOf(larger));

    // From this field up a zero is shifted out altogether, and no difference can underflow.
    constexpr int kSafeField = 64;
    const int field = ExponentField(larger);
    if (field < kSafeField || field >= kLargestExponentField) [[unlikely]] {
      return numbers::AddFloatAtLimits(a, b);
    }
    const uint64_t sum = numbers::SumOfMantissas(larger, smaller);
    if (sum == 0) [[unlikely]] {
      return 0.0;
    }

    // The hidden bit lands in the exponent field and counts as 1 there.
    const int shift = std::countl_zero(sum);
    const uint64_t signAndField = (BitsOf(larger) >> kFractionBits) + 10 - shift;
    return DoubleOfBits((signAndField << kFractionBits) + (sum << shift >> 11));
  }

  static double Subtract(double a, double b) { return Add(a, FlipSign(b)); }

  static double Multiply(double a, double b) {
    if (ExponentField(a) == 0 || ExponentField(b) == 0) [[unlikely]] {
      return 0.0;
    }
    const uint64_t product = numbers::ProductOfMantissas<kProcessor>(MantissaOf(a), MantissaOf(b));
    const int carry = static_cast<int>(product >> 57);
    const int field = ExponentField(a) + ExponentOf(b);

    // The 80286 judges the range before it multiplies, and with room to spare.
    const bool inRange = kProcessor == Processor::I286
                             ? field >= 0 && field <= kLargestExponentField - 3
                             : field + carry >= 0 && field + carry <= kLargestExponentField;
    if (!inRange) RaiseError(ERR_OVERFLOW);
    return PackDouble(BitsOf(a) ^ BitsOf(b), field + carry, product >> (4 + carry));
  }

  /// The quotient is developed to 64 bits, and rounded up if any bit below the top 53 is set.
  static double Divide(double a, double b) {
    if (HasZeroMagnitude(b)) RaiseError(ERR_DIVISION_BY_ZERO);
    if (HasZeroMagnitude(a)) [[unlikely]] {
      return a;
    }

    // The host supplies the nearest 53-bit quotient, and the exact remainder corrects it.
    const uint64_t dividend = MantissaOf(a);
    const uint64_t divisor = MantissaOf(b);
    const double nearest =
        PackDouble(0, kExponentBias, dividend) / PackDouble(0, kExponentBias, divisor);
    const int borrow = dividend < divisor;
    const uint64_t remainder =
        (dividend << (kFractionBits + borrow)) - MantissaOf(nearest) * divisor;
    const bool roundUp =
        static_cast<int64_t>(remainder << (11 - borrow)) >= static_cast<int64_t>(divisor);
    const double quotient = DoubleOfBits(BitsOf(nearest) + roundUp);

    const int field = ExponentField(quotient) + ExponentField(a) - ExponentField(b);
    if (field < 0 || field > kLargestExponentField) RaiseError(ERR_OVERFLOW);
    return PackDouble(BitsOf(a) ^ BitsOf(b), field, BitsOf(quotient));
  }

  /// x + 1, except that it still counts on, in twos, just above 2^53.
  static double Increment(double x) {
    const bool countsInTwos = BitsOf(x) >> kFractionBits == BitsOf(0x1p53) >> kFractionBits;
    return countsInTwos ? DoubleOfBits(BitsOf(x) + 1) : Add(x, 1.0);
  }

  static double Decrement(double x) { return NegateDouble(Increment(FlipSign(x))); }
  static double Negate(double x) { return NegateDouble(x); }
  static int32_t Sign(double x) { return SignOfDouble(x); }
  static double Twice(double x) { return TwiceDouble(x); }
  static double Halve(double x) { return HalveDouble(x); }

  static bool Equal(double a, double b) { return BitsOf(a) == BitsOf(b); }
  static bool NotEqual(double a, double b) { return BitsOf(a) != BitsOf(b); }
  static bool Less(double a, double b) { return OrderKey(a) < OrderKey(b); }
  static bool LessOrEqual(double a, double b) { return OrderKey(a) <= OrderKey(b); }
  static bool Greater(double a, double b) { return OrderKey(a) > OrderKey(b); }
  static bool GreaterOrEqual(double a, double b) { return OrderKey(a) >= OrderKey(b); }

  static bool IsZero(double x) { return TopWord(x) == 0; }
  static bool IsNotZero(double x) { return TopWord(x) != 0; }
  static bool IsNegative(double x) { return TopWord(x) < 0; }
  static bool IsNotPositive(double x) { return TopWord(x) <= 0; }
  static bool IsPositive(double x) { return TopWord(x) > 0; }
  static bool IsNotNegative(double x) { return TopWord(x) >= 0; }

  /// -0 counts as below zero and gives -1.
  static double Floor(double x) {
    if (IsBeyondFractions(x)) [[unlikely]] {
      return x;
    }
    const auto whole = static_cast<int64_t>(x);
    return static_cast<double>(whole - (HasSignBit(x) && !Equal(static_cast<double>(whole), x)));
  }

  static double Ceiling(double x) { return NegateDouble(Floor(NegateDouble(x))); }

  static double Truncate(double x) {
    return IsBeyondFractions(x) ? x : static_cast<double>(static_cast<int64_t>(x));
  }

  static double Round(double x) { return Truncate(Add(x, HasSignBit(x) ? -0.5 : 0.5)); }

  static double Fraction(double x) {
    if (ExponentOf(x) < 0) return x;
    return IsBeyondFractions(x) ? 0.0 : x - Truncate(x);
  }

  /// Whole numbers of up to 26 bits lose nothing in a product, so their remainders are exact.
  static double Modulo(double a, double b) {
    if (!IsCountBelow(0x1p26, a) || !IsCountBelow(0x1p26, b) || IsZero(b)) [[unlikely]] {
      return ModuloOfAny(a, b);
    }
    return static_cast<int32_t>(a) % static_cast<int32_t>(b);
  }

  [[gnu::noinline]] static double ModuloOfAny(double a, double b);
  [[gnu::noinline]] static double FloorDivide(double a, double b);
  [[gnu::noinline]] static double Square(double x);
  [[gnu::noinline]] static double SquareRoot(double x);
};

using Software286 = Software<Processor::I286>;
using Software386 = Software<Processor::I386>;

}  // namespace zem
