/*
 * The longer operations of the software engine, built from its own truncating steps, so that their
 * last bits depend on the order of those steps.
 */
#include "numbers/software_engine.h"

#include <utility>

namespace zem {

double numbers::AddFloatAtLimits(double a, double b) {
  if (HasZeroMagnitude(b)) return a;
  if (HasZeroMagnitude(a)) return b;
  // The operand of larger magnitude must come first for SumOfMantissas, and it also gives the
  // result its sign and exponent.
  if (BitsOf(AbsDouble(b)) > BitsOf(AbsDouble(a))) std::swap(a, b);

  const uint64_t sum = SumOfMantissas(a, b);
  if (sum == 0) return 0.0;
  const int shift = std::countl_zero(sum);
  // A mantissa in place has 11 leading zeros. A carry leaves 10, so the field grows by 1;
  // cancelled bits make the growth negative.
  const int growth = 11 - shift;
  const int field = ExponentField(a) + growth;
  if (growth > 0 && field > kLargestExponentField) RaiseError(ERR_OVERFLOW);
  if (growth < 0 && field <= 0) return 0.0;
  return PackDouble(BitsOf(a), field, sum << shift >> 11);
}

template <Processor kProcessor>
double Software<kProcessor>::ModuloOfAny(double a, double b) {
  // Truncation gives the remainder the sign of a: for -7 and 2 the quotient -3.5 becomes -3, and
  // -1 is left.
  return Subtract(a, Multiply(Truncate(Divide(a, b)), b));
}

template <Processor kProcessor>
double Software<kProcessor>::FloorDivide(double a, double b) {
  return Floor(Divide(a, b));
}

template <Processor kProcessor>
double Software<kProcessor>::Square(double x) {
  return Narrow(Wide::Of(x) * Wide::Of(x));
}

template <Processor kProcessor>
double Software<kProcessor>::SquareRoot(double x) {
  constexpr double kSeedSlope = 0.59016;
  constexpr double kSeedOffset = DoubleOfBits(0x3FDAB5350092CCF6);
  constexpr double kRootOfHalf = DoubleOfBits(0x3FE6A09E667F3BCD);
  constexpr int kNewtonSteps = 3;
  if (HasSignBit(x)) RaiseError(ERR_NEGATIVE_ROOT);
  if (IsZero(x)) return 0.0;

  // x = fraction x 2^scale, with the fraction between 0.5 and 1.
  const double fraction = PackDouble(0, kExponentBias - 1, BitsOf(x));
  int scale = ExponentOf(x) + 1;
  double root = Add(Multiply(kSeedSlope, fraction), kSeedOffset);
  for (int step = 0; step < kNewtonSteps; ++step) {
    root = HalveDouble(Add(root, Divide(fraction, root)));
  }
  // Only an even scale can be halved. For 4, or 0.5 x 2^3, the root 0.7071 becomes 0.5 and the
  // scale 4, which gives 2.
  if (scale % 2 != 0) {
    root = Multiply(root, kRootOfHalf);
    ++scale;
  }
  return PackDouble(0, ExponentField(root) + scale / 2, BitsOf(root));
}

template struct Software<Processor::I286>;
template struct Software<Processor::I386>;

}  // namespace zem
