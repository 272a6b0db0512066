#pragma once

// A double as a bit pattern, and the operations on it that are the same in all variants.

#include <bit>
#include <cstdint>

#include "common/error.h"

namespace zem {

inline constexpr int kFractionBits = 52;
inline constexpr int kExponentBias = 1023;
inline constexpr int kLargestExponentField = 2046;
inline constexpr uint64_t kSignBit = uint64_t{1} << 63;
inline constexpr uint64_t kHiddenBit = uint64_t{1} << kFractionBits;
inline constexpr uint64_t kFractionMask = kHiddenBit - 1;

constexpr uint64_t BitsOf(double x) {
  return std::bit_cast<uint64_t>(x);
}

constexpr double DoubleOfBits(uint64_t bits) {
  return std::bit_cast<double>(bits);
}

constexpr bool HasSignBit(double x) {
  return (BitsOf(x) & kSignBit) != 0;
}

/// The sign, the exponent and four bits of the fraction. Most tests for zero look only at these.
constexpr int16_t TopWord(double x) {
  return static_cast<int16_t>(BitsOf(x) >> 48);
}

/// Zero of either sign, as far as the top word tells.
constexpr bool HasZeroMagnitude(double x) {
  return (TopWord(x) & 0x7FFF) == 0;
}

constexpr int ExponentField(double x) {
  return static_cast<int>(BitsOf(x) << 1 >> (kFractionBits + 1));
}

constexpr int ExponentOf(double x) {
  return ExponentField(x) - kExponentBias;
}

/// All 53 bits. The hidden one is set whatever the exponent field holds.
constexpr uint64_t MantissaOf(double x) {
  return (BitsOf(x) & kFractionMask) | kHiddenBit;
}

/// Takes the sign from the top bit of `sign` and drops the mantissa's hidden bit.
constexpr double PackDouble(uint64_t sign, int exponentField, uint64_t mantissa) {
  return DoubleOfBits((sign & kSignBit) | static_cast<uint64_t>(exponentField) << kFractionBits |
                      (mantissa & kFractionMask));
}

/// Orders doubles by sign and magnitude: -0 lies below +0, and every pattern is a number.
constexpr int64_t OrderKey(double x) {
  const auto bits = static_cast<int64_t>(BitsOf(x));
  return bits ^ static_cast<int64_t>(static_cast<uint64_t>(bits >> 63) >> 1);
}

constexpr double FlipSign(double x) {
  return DoubleOfBits(BitsOf(x) ^ kSignBit);
}

/// The minus of the language, which makes no negative zero.
constexpr double NegateDouble(double x) {
  return TopWord(x) == 0 ? x : FlipSign(x);
}

constexpr double AbsDouble(double x) {
  return DoubleOfBits(BitsOf(x) & ~kSignBit);
}

constexpr int32_t SignOfDouble(double x) {
  return (TopWord(x) > 0) - (TopWord(x) < 0);
}

constexpr double MinDouble(double a, double b) {
  return OrderKey(b) < OrderKey(a) ? b : a;
}

constexpr double MaxDouble(double a, double b) {
  return OrderKey(b) > OrderKey(a) ? b : a;
}

/// The == of the language: equal when rounded to the top 48 bits.
constexpr bool NearlyEqual(double a, double b) {
  constexpr uint64_t kHalfWord = 0x8000;
  return (BitsOf(a) + kHalfWord) >> 16 == (BitsOf(b) + kHalfWord) >> 16;
}

inline double TwiceDouble(double x) {
  if (ExponentField(x) >= kLargestExponentField) RaiseError(ERR_OVERFLOW);
  return ExponentField(x) == 0 ? x : DoubleOfBits(BitsOf(x) + kHiddenBit);
}

constexpr double HalveDouble(double x) {
  return ExponentField(x) == 0 ? 0.0 : DoubleOfBits(BitsOf(x) - kHiddenBit);
}

/// True if the magnitude is below 2^31.
constexpr bool FitsLong(double x) {
  return ExponentOf(x) < 31;
}

/// True if the number is too large to have a fraction.
constexpr bool IsBeyondFractions(double x) {
  return ExponentOf(x) >= kFractionBits;
}

/// CINT: halves go away from zero.
int32_t RoundToLong(double x);

/// A single's exponent field of 0 means zero; every other pattern is a number.
double SingleToDouble(uint32_t single);

/// Raises ERR_SINGLE_OVERFLOW. What is too small becomes zero.
uint32_t DoubleToSingle(double x);

/// A whole number from +0 up to a limit of at most 2^31.
inline bool IsCountBelow(double limit, double x) {
  return BitsOf(x) < BitsOf(limit) && static_cast<int32_t>(x) == x;
}

}  // namespace zem
