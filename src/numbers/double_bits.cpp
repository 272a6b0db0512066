#include "numbers/double_bits.h"

#include <limits>

namespace zem {
namespace {

constexpr int kSingleFractionBits = 23;
constexpr int kSingleBias = 127;
constexpr int kSingleFields = 256;

// A single's highest exponent field holds its infinities and NaNs, which are no numbers to store.
constexpr int kSingleSpecialField = kSingleFields - 1;
constexpr int kDroppedBits = kFractionBits - kSingleFractionBits;

}  // namespace

int32_t RoundToLong(double x) {
  if (!FitsLong(x)) RaiseError(ERR_OVERFLOW);
  if (ExponentOf(x) < -1) return 0;
  const uint64_t halves = MantissaOf(x) >> (kFractionBits - 1 - ExponentOf(x));
  const auto magnitude = static_cast<int64_t>((halves + 1) / 2);
  if (magnitude > std::numeric_limits<int32_t>::max()) RaiseError(ERR_OVERFLOW);
  return static_cast<int32_t>(HasSignBit(x) ? -magnitude : magnitude);
}

double SingleToDouble(uint32_t single) {
  const int field = static_cast<int>(single >> kSingleFractionBits) % kSingleFields;
  if (field == 0) return 0.0;
  return PackDouble(uint64_t{single} << 32, field - kSingleBias + kExponentBias,
                    uint64_t{single} << kDroppedBits);
}

uint32_t DoubleToSingle(double x) {
  const auto sign = static_cast<uint32_t>((BitsOf(x) & kSignBit) >> 32);

  // Exponent and fraction are rounded as one number, so that a carry raises the exponent.
  const auto rounded = static_cast<int64_t>(((BitsOf(AbsDouble(x)) >> (kDroppedBits - 1)) + 1) / 2);
  const int64_t rebiased = rounded - (int64_t{kExponentBias - kSingleBias} << kSingleFractionBits);
  if (rebiased < 0) return sign;
  if (rebiased >> kSingleFractionBits >= kSingleSpecialField) RaiseError(ERR_SINGLE_OVERFLOW);
  return sign | static_cast<uint32_t>(rebiased);
}

}  // namespace zem
