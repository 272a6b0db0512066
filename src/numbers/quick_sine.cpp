/*
 * Sines and cosines of angles in degrees, read from a table and interpolated. The angle is first
 * rounded to a whole number of steps, then folded into the first quarter turn, where the table
 * holds a value for each degree. The cosine takes the same path with a right angle added before
 * the rounding.
 */
#include <cmath>

#include "numbers/engine.h"
#include "numbers/math_functions.h"

namespace zem {
namespace {

constexpr int kStepsPerDegree = 16;
constexpr int kRightAngle = 90;
constexpr int kHalfTurn = 2 * kRightAngle * kStepsPerDegree;
constexpr int kFullTurn = 2 * kHalfTurn;

/// The sines of whole degrees, times 2^31. A few are off by one, and results depend on it.
constexpr uint32_t kSines[kRightAngle + 1] = {
    0x00000000, 0x023BE165, 0x04779632, 0x06B2F1D2, 0x08EDC7B6, 0x0B27EB5C, 0x0D61304D, 0x0F996A26,
    0x11D06C96, 0x14060B67, 0x163A1A7E, 0x186C6DDD, 0x1A9CD9AC, 0x1CCB3236, 0x1EF74BF2, 0x2120FB83,
    0x234815BA, 0x256C6F9F, 0x278DDE6E, 0x29AC37A0, 0x2BC750E9, 0x2DDF003F, 0x2FF31BDE, 0x32037A45,
    0x340FF242, 0x36185AEE, 0x381C8BB5, 0x3A1C5C56, 0x3C17A4E8, 0x3E0E3DDC, 0x40000000, 0x41ECC484,
    0x43D464FB, 0x45B6BB5E, 0x4793A210, 0x496AF3E2, 0x4B3C8C12, 0x4D084651, 0x4ECDFEC7, 0x508D9211,
    0x5246DD49, 0x53F9BE05, 0x55A6125B, 0x574BB8E6, 0x58EA90C3, 0x5A82799A, 0x5C13539B, 0x5D9CFF83,
    0x5F1F5EA1, 0x609A52D2, 0x620DBE8B, 0x637984D4, 0x64DD8950, 0x6639B03A, 0x678DDE6E, 0x68D9F964,
    0x6A1DE737, 0x6B598EA3, 0x6C8CD70B, 0x6DB7A87A, 0x6ED9EBA1, 0x6FF389DF, 0x71046D3E, 0x720C8075,
    0x730BAEED, 0x7401E4C1, 0x74EF0EBC, 0x75D31A61, 0x76ADF5E6, 0x777F903C, 0x7847D909, 0x7906C0B0,
    0x79BC384D, 0x7A6831BA, 0x7B0A9F8E, 0x7BA3751D, 0x7C32A67E, 0x7CB82885, 0x7D33F0CA, 0x7DA5F5A5,
    0x7E0E2E32, 0x7E6C9251, 0x7EC11AA5, 0x7F0BC097, 0x7F4C7E54, 0x7F834ED0, 0x7FB02DC6, 0x7FD317B4,
    0x7FEC09E3, 0x7FFB0260, 0x80000000,
};

int32_t CountSteps(double degrees, int offset) {
  if (UsesCoprocessor(gVariant)) {
    return Coprocessor::ToLong(std::rint((degrees + offset) * kStepsPerDegree));
  }
  // The software variants add and multiply in extended form and get a whole number only at the
  // end; the product is the I386 one in each of them.
  const ExtendedReal angle = AddExtended(DoubleToExtended(degrees), LongToExtended(offset));
  return ExtendedToLong(MulExtended(angle, LongToExtended(kStepsPerDegree), Processor::I386));
}

double SineOfSteps(int32_t steps) {
  // A remainder keeps the sign of a negative count, so a full turn is added and the remainder
  // taken again: -16 becomes 5744.
  steps = (steps % kFullTurn + kFullTurn) % kFullTurn;
  const bool negative = steps >= kHalfTurn;
  steps %= kHalfTurn;
  // The second quarter mirrors the first: 2400 steps, or 150 degrees, become 480, or 30 degrees,
  // and give 0.5.
  steps = std::min(steps, kHalfTurn - steps);

  const int degree = steps / kStepsPerDegree;
  const int rest = steps % kStepsPerDegree;
  int64_t sine = kSines[degree];
  // Dividing first cuts off the fraction of a sixteenth, and multiplying first would change
  // results. At 90 degrees the rest is 0, so the index stays inside the table.
  if (rest != 0) sine += (kSines[degree + 1] - sine) / kStepsPerDegree * rest;
  return static_cast<double>(negative ? -sine : sine) / 0x1p31;
}

}  // namespace

double QuickSine(double degrees) {
  return SineOfSteps(CountSteps(degrees, 0));
}

double QuickCosine(double degrees) {
  return SineOfSteps(CountSteps(degrees, kRightAngle));
}

}  // namespace zem
