#pragma once

#include <cmath>

#include "numbers/double_bits.h"
#include "numbers/wide_double.h"

namespace zem {

/// IEEE arithmetic on the host's doubles. See engine.h.
///
/// The coprocessor's exception flags are kept here and never read from the host. Only a result that
/// is not finite can have raised one, so a checked operation compares its result's magnitude with a
/// limit. While a flag is pending the limit is 0, and the same comparison catches that too.
class Coprocessor {
 public:
  /// For long products and sums that are rounded to a double only once.
  using Wide = WideDouble;
  static double Narrow(const Wide& x) { return Checked(x.ToDouble()); }

  /// Forgets the pending flags.
  static void Reset() {
    flags_ = 0;
    resultLimit_ = kInfinite;
    longLimit_ = kBeyondLong;
  }

  /// The result of an operation on a and b. Raises the error for its exception or a pending one.
  static double Checked(double result, double a, double b) {
    if (Magnitude(result) >= resultLimit_) [[unlikely]] {
      RaiseAny(flags_ | ExceptionOf(result, a, b));
    }
    return result;
  }

  /// The same for a result that brings no exception of its own.
  static double Checked(double result) {
    RaiseAny(flags_);
    return result;
  }

  /// The result of an operation on a and b. Its exception waits for the next checked operation.
  static double Unchecked(double result, double a, double b) {
    if (Magnitude(result) >= kInfinite) [[unlikely]] {
      NoteException(result, a, b);
    }
    return result;
  }

  static double FromLong(int32_t n) { return Checked(n); }

  static int32_t ToLong(double x) {
    if (Magnitude(x) >= longLimit_) [[unlikely]] {
      RaiseAny(x > INT32_MIN - 1.0 && x < INT32_MAX + 1.0 ? flags_ : kInvalid);
    }
    return static_cast<int32_t>(x);
  }

  static double Add(double a, double b) { return Checked(a + b, a, b); }
  static double Subtract(double a, double b) { return Checked(a - b, a, b); }
  static double Multiply(double a, double b) { return Checked(a * b, a, b); }
  static double Divide(double a, double b) { return Checked(a / b, a, b); }
  static double Increment(double x) { return x + 1; }
  static double Decrement(double x) { return x - 1; }

  // A zero top word may belong to a denormal here, which has a value and a sign. Both zeros
  // negate to +0 and SGN(-0) is -1, as in the software engines.
  static double Negate(double x) { return BitsOf(x) == 0 ? x : FlipSign(x); }
  static int32_t Sign(double x) { return HasSignBit(x) ? -1 : BitsOf(x) != 0; }

  // The doubling and halving tokens are only shorter forms of x * 2 and x * 0.5, so they must agree
  // with them also where the result leaves the normal range.
  static double Twice(double x) { return Multiply(x, 2.0); }
  static double Halve(double x) { return Multiply(x, 0.5); }

  static bool Equal(double a, double b) { return a == b; }
  static bool NotEqual(double a, double b) { return a != b; }
  static bool Less(double a, double b) { return a < b; }
  static bool LessOrEqual(double a, double b) { return a <= b; }
  static bool Greater(double a, double b) { return a > b; }
  static bool GreaterOrEqual(double a, double b) { return a >= b; }

  static bool IsZero(double x) { return Magnitude(x) == 0; }
  static bool IsNotZero(double x) { return Magnitude(x) != 0; }
  static bool IsNegative(double x) { return x < 0; }
  static bool IsNotPositive(double x) { return x <= 0; }
  static bool IsPositive(double x) { return x > 0; }
  static bool IsNotNegative(double x) { return x >= 0; }

  // SSE2 has no rounding instruction, and the library's functions are calls.
  static double Truncate(double x) {
    if (IsBeyondFractions(x)) [[unlikely]] {
      return x;
    }
    return std::copysign(static_cast<double>(static_cast<int64_t>(x)), x);
  }

  static double Floor(double x) {
    const double whole = Truncate(x);
    return whole > x ? whole - 1 : whole;
  }

  static double Ceiling(double x) { return -Floor(-x); }
  static double Round(double x) { return Truncate(x + std::copysign(0.5, x)); }
  static double Fraction(double x) { return Unchecked(x - Truncate(x), x, x); }

  /// Most operands are small whole numbers, and fmod is slow.
  static double Modulo(double a, double b) {
    if (!IsCountBelow(0x1p31, a) || !IsCountBelow(0x1p31, b) || b == 0) [[unlikely]] {
      return ModuloOfAny(a, b);
    }
    return FromLong(static_cast<int32_t>(a) % static_cast<int32_t>(b));
  }
  static double FloorDivide(double a, double b) { return Floor(Divide(a, b)); }
  static double Square(double x) { return Multiply(x, x); }
  static double SquareRoot(double x) { return Checked(std::sqrt(x), x, x); }

 private:
  static constexpr unsigned kNone = 0;
  static constexpr unsigned kInvalid = 1;
  static constexpr unsigned kZeroDivide = 2;
  static constexpr unsigned kOverflow = 4;

  /// The bits without the sign, which order like the magnitude, with the NaNs on top.
  static uint64_t Magnitude(double x) { return BitsOf(x) << 1; }
  static constexpr uint64_t kInfinite = uint64_t{kLargestExponentField + 1} << (kFractionBits + 1);
  static constexpr uint64_t kBeyondLong = BitsOf(0x1p31) << 1;

  [[gnu::noinline]] static double ModuloOfAny(double a, double b);

  static bool IsNan(double x) { return Magnitude(x) > kInfinite; }
  static bool IsSignalling(double x) { return IsNan(x) && (BitsOf(x) & kHiddenBit >> 1) == 0; }

  /// An infinity or a quiet NaN that was an operand already passes through without an exception.
  static unsigned ExceptionOf(double result, double a, double b) {
    if (IsNan(result)) {
      return (!IsNan(a) && !IsNan(b)) || IsSignalling(a) || IsSignalling(b) ? kInvalid : kNone;
    }
    if (Magnitude(result) < kInfinite || Magnitude(a) >= kInfinite || Magnitude(b) >= kInfinite) {
      return kNone;
    }
    return Magnitude(b) == 0 ? kZeroDivide : kOverflow;
  }

  // A call that could return would cost the hot path the saving of its registers.
  static void RaiseAny(unsigned flags) {
    if (flags != kNone) Raise(flags);
  }
  [[noreturn, gnu::cold]] static void Raise(unsigned flags);

  [[gnu::cold, gnu::noinline]] static void NoteException(double result, double a, double b);

  static inline unsigned flags_ = 0;
  static inline uint64_t resultLimit_ = kInfinite;
  static inline uint64_t longLimit_ = kBeyondLong;
};

}  // namespace zem
