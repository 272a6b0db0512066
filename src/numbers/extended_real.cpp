#include "numbers/extended_real.h"

#include <algorithm>
#include <cmath>

namespace zem {
namespace {

using Uint128 = unsigned __int128;

constexpr uint64_t kTopBit = uint64_t{1} << 63;

/// x with the addend in its mantissa. A carry costs the lowest bit.
ExtendedReal AddToMantissa(ExtendedReal x, uint64_t addend) {
  x.mantissa += addend;
  if (x.mantissa < addend) {
    x.mantissa = x.mantissa >> 1 | kTopBit;
    ++x.exponent;
  }
  return x;
}

/// The top of a x b, in 80 bits: a mantissa and a guard word. It lacks the partial products that
/// the processor does not bother to form.
Uint128 TopOfProduct(uint64_t a, uint64_t b, Processor processor) {
  if (processor == Processor::I386) {
    const uint64_t lowProduct = uint64_t{static_cast<uint32_t>(a)} * static_cast<uint32_t>(b);
    return (Uint128{a} * b - lowProduct) >> 48;
  }
  return Uint128{a >> 48} * b + (a >> 32 & 0xFFFF) * (b >> 16) + (a >> 16 & 0xFFFF) * (b >> 32) +
         (a & 0xFFFF) * (b >> 48);
}

uint64_t IntegerRoot(uint64_t n) {
  // The host's root is off by one at most.
  uint64_t root =
      std::min<uint64_t>(static_cast<uint64_t>(std::sqrt(static_cast<double>(n))), UINT32_MAX);
  if (root * root > n) --root;
  if (n - root * root > 2 * root) ++root;
  return root;
}

}  // namespace

std::optional<double> ExtendedToDouble(const ExtendedReal& x) {
  if (x.IsZero()) return 0.0;
  constexpr int kDroppedBits = 11;
  const ExtendedReal rounded = AddToMantissa(x, uint64_t{1} << (kDroppedBits - 1));
  const int64_t field = rounded.exponent + kExponentBias;
  if (field < 0 || field > kLargestExponentField) return std::nullopt;
  return PackDouble(x.negative ? kSignBit : 0, static_cast<int>(field),
                    rounded.mantissa >> kDroppedBits);
}

double ExtendedToDoubleChecked(const ExtendedReal& x) {
  const std::optional<double> packed = ExtendedToDouble(x);
  if (!packed) RaiseError(ERR_OVERFLOW);
  return *packed;
}

int32_t ExtendedToLong(const ExtendedReal& x) {
  if (x.IsZero() || x.exponent < 0 || x.exponent >= 31) return 0;
  const uint64_t magnitude = ((x.mantissa >> (62 - x.exponent)) + 1) / 2;
  return static_cast<int32_t>(x.negative ? 0 - magnitude : magnitude);
}

ExtendedReal AddExtended(const ExtendedReal& x, const ExtendedReal& y) {
  if (y.IsZero()) return x;
  if (x.IsZero()) return y;
  const bool swap =
      y.exponent > x.exponent || (y.exponent == x.exponent && y.mantissa > x.mantissa);
  const ExtendedReal& larger = swap ? y : x;
  const ExtendedReal& smaller = swap ? x : y;
  const int64_t distance = larger.exponent - smaller.exponent;
  if (distance >= 64) return larger;

  const uint64_t aligned = smaller.mantissa >> distance;
  if (x.negative == y.negative) return AddToMantissa(larger, aligned);
  return NormalizeExtended(larger.mantissa - aligned, larger.exponent - 63, larger.negative);
}

ExtendedReal SubExtended(const ExtendedReal& x, const ExtendedReal& y) {
  return AddExtended(x, NegateExtended(y));
}

ExtendedReal MulExtended(const ExtendedReal& x, const ExtendedReal& y, Processor processor) {
  if (x.IsZero() || y.IsZero()) return {};
  Uint128 product = TopOfProduct(x.mantissa, y.mantissa, processor);
  const int carry = static_cast<int>(product >> 79);
  if (carry == 0) product <<= 1;

  const ExtendedReal truncated{static_cast<uint64_t>(product >> 16),
                               x.exponent + y.exponent + carry, x.negative != y.negative};
  if (processor == Processor::I386) return truncated;
  return AddToMantissa(truncated, static_cast<uint16_t>(product) >> 15);
}

ExtendedReal MulExtendedBy10(const ExtendedReal& x) {
  if (x.IsZero()) return x;
  ExtendedReal fiveQuarters = AddToMantissa(x, x.mantissa >> 2);
  fiveQuarters.exponent += 3;
  return fiveQuarters;
}

ExtendedReal DivExtended(const ExtendedReal& x, const ExtendedReal& y) {
  if (y.IsZero()) RaiseError(ERR_DIVISION_BY_ZERO);
  const auto quotient = static_cast<uint64_t>((Uint128{x.mantissa} << 63) / y.mantissa);
  return NormalizeExtended(quotient, x.exponent - y.exponent - 63, x.negative != y.negative);
}

ExtendedReal RoundExtendedToInteger(const ExtendedReal& x) {
  if (x.IsZero() || x.exponent < -1) return {};
  if (x.exponent >= 63) return x;
  const uint64_t halves = x.mantissa >> (62 - x.exponent);
  return NormalizeExtended(halves / 2 + halves % 2, 0, x.negative);
}

ExtendedReal SqrtExtended(const ExtendedReal& x) {
  if (x.IsZero()) return x;
  const int odd = static_cast<int>(x.exponent & 1);
  const uint64_t radicand = x.mantissa >> 1 << odd;
  uint64_t root = IntegerRoot(radicand);
  if (radicand - root * root >= root) ++root;
  return NormalizeExtended(root, (x.exponent - odd) / 2 - 31, false);
}

}  // namespace zem
