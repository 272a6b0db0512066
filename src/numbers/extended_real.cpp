/*
 * Packs the 64-bit working format into doubles and longs, and divides, rounds and takes roots in
 * it. The fixed shifts rely on a set top bit, which NormalizeExtended and AddToMantissa restore
 * after each step.
 */
#include "numbers/extended_real.h"

#include <algorithm>
#include <cmath>

namespace zem {
namespace {

using numbers::AddToMantissa;
using numbers::Uint128;

uint64_t IntegerRoot(uint64_t n) {
  // The host's root is off by one at most.
  uint64_t root =
      std::min<uint64_t>(static_cast<uint64_t>(std::sqrt(static_cast<double>(n))), UINT32_MAX);
  // The cap at UINT32_MAX keeps root * root within 64 bits. The second test asks whether (root +
  // 1)^2 still fits in n.
  if (root * root > n) --root;
  if (n - root * root > 2 * root) ++root;
  return root;
}

}  // namespace

std::optional<double> ExtendedToDouble(ExtendedReal x) {
  if (x.IsZero()) return 0.0;
  constexpr int kDroppedBits = 11;
  // Half of the last kept place; a carry raises the exponent, so the range is tested afterwards.
  const ExtendedReal rounded = AddToMantissa(x, uint64_t{1} << (kDroppedBits - 1));
  const int field = rounded.exponent + kExponentBias;
  if (field < 0 || field > kLargestExponentField) return std::nullopt;
  return PackDouble(x.negative ? kSignBit : 0, field, rounded.mantissa >> kDroppedBits);
}

double ExtendedToDoubleChecked(ExtendedReal x) {
  const std::optional<double> packed = ExtendedToDouble(x);
  if (!packed) RaiseError(ERR_OVERFLOW);
  return *packed;
}

int32_t ExtendedToLong(ExtendedReal x) {
  if (x.IsZero() || x.exponent < 0 || x.exponent >= 31) return 0;
  // Keeps one fraction bit to round by: 2.5 is 5 halves, and (5 + 1) / 2 gives 3.
  const uint64_t magnitude = ((x.mantissa >> (62 - x.exponent)) + 1) / 2;
  return static_cast<int32_t>(x.negative ? 0 - magnitude : magnitude);
}

ExtendedReal MulExtendedBy10(ExtendedReal x) {
  if (x.IsZero()) return x;
  ExtendedReal fiveQuarters = AddToMantissa(x, x.mantissa >> 2);
  fiveQuarters.exponent += 3;
  return fiveQuarters;
}

ExtendedReal DivExtended(ExtendedReal x, ExtendedReal y) {
  if (y.IsZero()) RaiseError(ERR_DIVISION_BY_ZERO);
  // With both top bits set, the quotient stays below 2^64.
  const auto quotient = static_cast<uint64_t>((Uint128{x.mantissa} << 63) / y.mantissa);
  return NormalizeExtended(quotient, x.exponent - y.exponent - 63, x.negative != y.negative);
}

ExtendedReal RoundExtendedToInteger(ExtendedReal x) {
  if (x.IsZero() || x.exponent < -1) return {};
  if (x.exponent >= 63) return x;
  const uint64_t halves = x.mantissa >> (62 - x.exponent);
  return NormalizeExtended(halves / 2 + halves % 2, 0, x.negative);
}

ExtendedReal SqrtExtended(ExtendedReal x) {
  if (x.IsZero()) return x;
  const int odd = x.exponent & 1;
  // Halving needs an even exponent, so an odd one moves a factor of 2 into the radicand. That
  // stays at 2^62 or above, which gives the root its 32 bits.
  const uint64_t radicand = x.mantissa >> 1 << odd;
  uint64_t root = IntegerRoot(radicand);
  if (radicand - root * root >= root) ++root;
  return NormalizeExtended(root, (x.exponent - odd) / 2 - 31, false);
}

}  // namespace zem
