#pragma once

// The working format of the software engines, and of number text in all variants. Each operation
// truncates or rounds at fixed places, which programs can see in the last digit of a result.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <optional>

#include "numbers/double_bits.h"

namespace zem {

/// The two software engines differ only in how they multiply.
enum class Processor : uint8_t { I286, I386 };

/// mantissa / 2^63 x 2^exponent. The exponent never wraps: it sticks far beyond the range of a
/// double, which is checked when the value is packed. Passed by value, this travels in registers.
struct ExtendedReal {
  uint64_t mantissa = 0;  ///< 0 for zero; otherwise the top bit is set
  int32_t exponent = 0;
  bool negative = false;

  constexpr bool IsZero() const { return mantissa == 0; }
};

/// magnitude x 2^scale.
constexpr ExtendedReal NormalizeExtended(uint64_t magnitude, int scale, bool negative) {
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
std::optional<double> ExtendedToDouble(ExtendedReal x);

/// Raises ERR_OVERFLOW, also for a value that is too small.
double ExtendedToDoubleChecked(ExtendedReal x);

/// Rounds halves away from zero, but gives 0 for a magnitude below 1 or from 2^31 up.
int32_t ExtendedToLong(ExtendedReal x);

namespace numbers {

using Uint128 = unsigned __int128;

/// x with the addend in its mantissa. A carry costs the lowest bit.
constexpr ExtendedReal AddToMantissa(ExtendedReal x, uint64_t addend) {
  x.mantissa += addend;
  if (x.mantissa < addend) {
    x.mantissa = x.mantissa >> 1 | uint64_t{1} << 63;
    ++x.exponent;
  }
  return x;
}

/// The top of a x b, in 80 bits: a mantissa and a guard word. It lacks the partial products that
/// the processor does not bother to form.
constexpr Uint128 TopOfProduct(uint64_t a, uint64_t b, Processor processor) {
  if (processor == Processor::I386) {
    const uint64_t lowProduct = uint64_t{static_cast<uint32_t>(a)} * static_cast<uint32_t>(b);
    return (Uint128{a} * b - lowProduct) >> 48;
  }
  return Uint128{a >> 48} * b + (a >> 32 & 0xFFFF) * (b >> 16) + (a >> 16 & 0xFFFF) * (b >> 32) +
         (a & 0xFFFF) * (b >> 48);
}

}  // namespace numbers

constexpr ExtendedReal AddExtended(ExtendedReal x, ExtendedReal y) {
  if (y.IsZero()) return x;
  if (x.IsZero()) return y;
  const bool swap =
      y.exponent > x.exponent || (y.exponent == x.exponent && y.mantissa > x.mantissa);
  const ExtendedReal larger = swap ? y : x;
  const ExtendedReal smaller = swap ? x : y;
  const int distance = larger.exponent - smaller.exponent;
  if (distance >= 64) return larger;

  const uint64_t aligned = smaller.mantissa >> distance;
  if (x.negative == y.negative) return numbers::AddToMantissa(larger, aligned);
  return NormalizeExtended(larger.mantissa - aligned, larger.exponent - 63, larger.negative);
}

constexpr ExtendedReal SubExtended(ExtendedReal x, ExtendedReal y) {
  return AddExtended(x, NegateExtended(y));
}

constexpr ExtendedReal MulExtended(ExtendedReal x, ExtendedReal y, Processor processor) {
  constexpr int kExponentLimit = 1 << 29;
  if (x.IsZero() || y.IsZero()) return {};
  numbers::Uint128 product = numbers::TopOfProduct(x.mantissa, y.mantissa, processor);
  const int carry = static_cast<int>(product >> 79);
  if (carry == 0) product <<= 1;

  const int exponent = std::clamp(x.exponent + y.exponent + carry, -kExponentLimit, kExponentLimit);
  const ExtendedReal truncated{static_cast<uint64_t>(product >> 16), exponent,
                               x.negative != y.negative};
  if (processor == Processor::I386) return truncated;
  return numbers::AddToMantissa(truncated, static_cast<uint16_t>(product) >> 15);
}

ExtendedReal MulExtendedBy10(ExtendedReal x);

/// Raises ERR_DIVISION_BY_ZERO.
ExtendedReal DivExtended(ExtendedReal x, ExtendedReal y);

/// Halves go away from zero.
ExtendedReal RoundExtendedToInteger(ExtendedReal x);

/// The root of the magnitude, to 32 bits.
ExtendedReal SqrtExtended(ExtendedReal x);

/// An ExtendedReal with the operators of one processor, so that formulas can be written as such.
template <Processor kProcessor>
struct Extended : ExtendedReal {
  constexpr Extended() = default;
  constexpr Extended(ExtendedReal x) : ExtendedReal(x) {}

  static constexpr Extended Of(double x) { return DoubleToExtended(x); }

  friend Extended operator-(Extended x) { return NegateExtended(x); }
  friend Extended operator+(Extended x, Extended y) { return AddExtended(x, y); }
  friend Extended operator-(Extended x, Extended y) { return SubExtended(x, y); }
  friend Extended operator*(Extended x, Extended y) { return MulExtended(x, y, kProcessor); }
  friend Extended operator/(Extended x, Extended y) { return DivExtended(x, y); }
  friend bool operator<(Extended x, Extended y) { return (x - y).negative; }
};

}  // namespace zem
