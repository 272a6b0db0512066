#pragma once

// Numbers to text. Both layouts round at the last place they show, from the number's exact value,
// halves away from zero. The results are the same in all variants, but for the patterns that only
// the coprocessor reads as denormals.

#include <array>
#include <cstdint>
#include <string>

namespace zem {

/// The magnitude is 0.digits x 10^exponent. The digits are cut off, not rounded, and may fall short
/// in the last places: 1 has seventeen nines. Zero has only zeros and the exponent 1. The fixed
/// layout shows them as they are where its last place lies beyond them.
struct DecimalDigits {
  static constexpr int kCount = 17;

  std::array<char, kCount> digits;
  int exponent;
  bool negative;
};

DecimalDigits FloatToDecimalDigits(double x);

/// The free layout of PRINT and STR$, with up to gDefNum significant digits.
std::string FormatDouble(double x);

/// Exactly `width` characters (0 to 600), right-aligned. What does not fit is lost on the left.
/// A negative number keeps its sign also where it rounds to zero.
std::string FormatDoubleFixed(double x, int16_t width, int16_t decimals);

/// The last `width` characters of the text, filled up on the left.
std::string RightAligned(std::string text, size_t width, char fill = ' ');

inline constexpr uint8_t kInitialDefNum = 15;
inline uint8_t gDefNum = kInitialDefNum;

/// DEFNUM.
void SetDefNum(uint8_t digits);

/// What PRINT USING takes for the digit separator and the decimal point.
struct NumberChars {
  char separator = ',';
  char point = '.';
};
inline NumberChars gNumberChars;

/// MODE.
void SetNumberMode(int32_t mode);

/// Takes back DEFNUM and MODE.
void ResetNumberFormat();

}  // namespace zem
