#pragma once

// The exact decimal value of a double, for number text that rounds at the last place it shows.
// Rounding always takes halves away from zero, judged from the value itself and not from digits
// that have already been cut off.

#include <cstdint>
#include <optional>
#include <string>

namespace zem {

/// What a bit pattern stands for in the variant that runs: mantissa x 2^exponent. The software
/// engines take a zero top word for zero and give every other pattern its hidden bit; the
/// coprocessor reads an exponent field of 0 as a denormal.
struct Magnitude {
  uint64_t mantissa = 0;  ///< 0 for zero
  int exponent = 0;

  bool IsZero() const { return mantissa == 0; }
};

Magnitude MagnitudeOf(double x);

/// The power of ten of the first digit, where that is quick to find: for magnitudes from about
/// 2^-72 to 2^63, which are what programs mostly print. Below them, a power that lies above it;
/// nothing for zero and above them.
std::optional<int> LeadingPowerAtMost(Magnitude magnitude);

/// The whole part ("0" when there is none) and `places` decimals, as one run of digits without
/// the point.
std::string RoundedToPlaces(Magnitude magnitude, int places);

/// The first `count` (1 to 16) significant digits of a magnitude other than zero, which stands for
/// 0.digits x 10^exponent.
struct SignificantDigits {
  std::string digits;
  int exponent = 0;
};

SignificantDigits RoundedToDigits(Magnitude magnitude, int count);

}  // namespace zem
