#pragma once

// The working format of the software engines, and of number text in all variants. Each operation
// truncates or rounds at fixed places, which programs can see in the last digit of a result.

#include <bit>
#include <cstdint>
#include <optional>

#include "numbers/double_bits.h"

namespace zem {

/// The two software engines differ only in how they multiply.
enum class Processor : uint8_t { I286, I386 };

/// mantissa / 2^63 x 2^exponent. The exponent is too wide to wrap: the range is checked when the
/// value is packed into a double.
struct ExtendedReal {
  uint64_t mantissa = 0;  ///< 0 for zero; otherwise the top bit is set
  int64_t exponent = 0;
  bool negative = false;

  constexpr bool IsZero() const { return mantissa == 0; }
};

/// magnitude x 2^scale.
constexpr ExtendedReal NormalizeExtended(uint64_t magnitude, int64_t scale, bool negative) {
  if (magnitude == 0) return {};
  const int shift = std::countl_zero(magnitude);
  return {magnitude << shift, scale + 63 - shift, negative};
}

/// Only the pattern of all zeros is zero: -0 becomes -2^-1023, which packs into -0 again.
constexpr ExtendedReal DoubleToExtended(double x) {
  if (BitsOf(x) == 0) return {};
  return {MantissaOf(x) << 11, ExponentOf(x), HasSignBit(x)};
}

constexpr ExtendedReal LongToExtended(int32_t n) {
  return NormalizeExtended(static_cast<uint64_t>(n < 0 ? -int64_t{n} : n), 0, n < 0);
}

/// For constants: the nearest value.
constexpr ExtendedReal ExtendedConstant(long double x) {
  if (x == 0) return {};
  ExtendedReal result{0, 63, x < 0};
  long double scaled = x < 0 ? -x : x;
  for (; scaled < 0x1p63L; scaled *= 2) --result.exponent;
  result.mantissa = static_cast<uint64_t>(scaled);
  if (scaled - result.mantissa >= 0.5L) ++result.mantissa;
  return result;
}

constexpr ExtendedReal NegateExtended(ExtendedReal x) {
  return {x.mantissa, x.exponent, !x.negative && !x.IsZero()};
}

/// Rounds ties away from zero. Nothing if the value is too large or too small for a double.
std::optional<double> ExtendedToDouble(const ExtendedReal& x);

/// Raises ERR_OVERFLOW, also for a value that is too small.
double ExtendedToDoubleChecked(const ExtendedReal& x);

/// Rounds halves away from zero, but gives 0 for a magnitude below 1 or from 2^31 up.
int32_t ExtendedToLong(const ExtendedReal& x);

ExtendedReal AddExtended(const ExtendedReal& x, const ExtendedReal& y);
ExtendedReal SubExtended(const ExtendedReal& x, const ExtendedReal& y);
ExtendedReal MulExtended(const ExtendedReal& x, const ExtendedReal& y, Processor processor);
ExtendedReal MulExtendedBy10(const ExtendedReal& x);

/// Raises ERR_DIVISION_BY_ZERO.
ExtendedReal DivExtended(const ExtendedReal& x, const ExtendedReal& y);

/// Halves go away from zero.
ExtendedReal RoundExtendedToInteger(const ExtendedReal& x);

/// The root of the magnitude, to 32 bits.
ExtendedReal SqrtExtended(const ExtendedReal& x);

/// An ExtendedReal with the operators of one processor, so that formulas can be written as such.
template <Processor kProcessor>
struct Extended : ExtendedReal {
  constexpr Extended() = default;
  constexpr Extended(const ExtendedReal& x) : ExtendedReal(x) {}

  static constexpr Extended Of(double x) { return DoubleToExtended(x); }

  friend Extended operator-(const Extended& x) { return NegateExtended(x); }
  friend Extended operator+(const Extended& x, const Extended& y) { return AddExtended(x, y); }
  friend Extended operator-(const Extended& x, const Extended& y) { return SubExtended(x, y); }
  friend Extended operator*(const Extended& x, const Extended& y) {
    return MulExtended(x, y, kProcessor);
  }
  friend Extended operator/(const Extended& x, const Extended& y) { return DivExtended(x, y); }
  friend bool operator<(const Extended& x, const Extended& y) { return (x - y).negative; }
};

}  // namespace zem
