#include "numbers/number_format.h"

#include <algorithm>
#include <cstdlib>

#include "numbers/exact_digits.h"
#include "numbers/extended_real.h"

namespace zem {
namespace {

constexpr int kFewestDigits = 3;
constexpr int kMostDigits = 20;
constexpr int kWidestField = 600;

// The exponents of DecimalDigits that the free layout writes without an E.
constexpr int kSmallestPlainExponent = -5;
constexpr int kLargestPlainExponent = 12;

/// Brings a positive value between 1 and 10, and returns the exponent of its DecimalDigits.
int ScaleToOneDigit(ExtendedReal& value) {
  int exponent = 1;
  if (value.exponent >= 0) {
    ExtendedReal power = LongToExtended(1);
    for (exponent = 0; value.exponent >= power.exponent; ++exponent) power = MulExtendedBy10(power);
    value = MulExtendedBy10(DivExtended(value, power));
  }
  for (; value.exponent < 0; --exponent) value = MulExtendedBy10(value);
  return exponent;
}

/// The digits of the fixed layout where its last place lies beyond the seventeen digits: they are
/// shown as they come, and zeros stand for the places behind them.
std::string UnroundedDigits(const DecimalDigits& number, int places) {
  std::string text(std::max(1 - number.exponent, 0), '0');
  text.append(number.digits.data(), number.digits.size());
  text.resize(std::max(number.exponent, 1) + places, '0');
  return text;
}

/// The whole part and the decimals of the fixed layout, without the point.
std::string FixedDigits(double x, Magnitude magnitude, int places) {
  constexpr int kLastDigit = DecimalDigits::kCount - 1;
  if (const auto power = LeadingPowerAtMost(magnitude); power && places + *power < kLastDigit) {
    return RoundedToPlaces(magnitude, places);
  }
  // The digits may fall short of a power of ten, which moves the last place by one.
  const DecimalDigits number = FloatToDecimalDigits(x);
  if (magnitude.IsZero() || places + number.exponent - 1 >= kLastDigit) {
    return UnroundedDigits(number, places);
  }
  return RoundedToPlaces(magnitude, places);
}

std::string PlainNotation(std::string digits, int exponent) {
  if (exponent <= 0) return "0." + std::string(-exponent, '0') + digits;
  if (std::ssize(digits) > exponent) return digits.insert(exponent, 1, '.');
  digits.resize(exponent, '0');
  return digits;
}

std::string ExponentNotation(std::string digits, int exponent) {
  if (digits.size() == 1) digits += '0';
  const int power = exponent - 1;
  const std::string threeDigits = RightAligned(std::to_string(std::abs(power)), 3, '0');
  return digits.insert(1, 1, '.') + (power < 0 ? "E-" : "E+") + threeDigits;
}

}  // namespace

DecimalDigits FloatToDecimalDigits(double x) {
  DecimalDigits result{.exponent = 1, .negative = false};
  result.digits.fill('0');
  const Magnitude magnitude = MagnitudeOf(x);
  if (magnitude.IsZero()) return result;

  ExtendedReal value = NormalizeExtended(magnitude.mantissa, magnitude.exponent, false);
  result.negative = HasSignBit(x);
  result.exponent = ScaleToOneDigit(value);
  if (!SubExtended(value, LongToExtended(10)).negative) {
    result.digits[0] = '1';
    ++result.exponent;
    return result;
  }

  // In fixed point, with the next digit in the top four bits.
  constexpr int kPoint = 60;
  uint64_t rest = value.mantissa >> (3 - value.exponent);
  for (char& digit : result.digits) {
    digit = static_cast<char>('0' + (rest >> kPoint));
    rest = rest % (uint64_t{1} << kPoint) * 10;
  }
  return result;
}

std::string FormatDouble(double x) {
  // Most numbers that are printed are small and whole, and rounding would only restore them.
  if (gDefNum == kInitialDefNum && x > INT32_MIN && x < INT32_MAX && x == static_cast<int32_t>(x)) {
    return std::to_string(static_cast<int32_t>(x));
  }
  const Magnitude magnitude = MagnitudeOf(x);
  if (magnitude.IsZero()) return "0";
  const int kept = std::min<int>(gDefNum, DecimalDigits::kCount - 1);
  auto [digits, exponent] = RoundedToDigits(magnitude, kept);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  const bool plain = exponent >= kSmallestPlainExponent && exponent <= kLargestPlainExponent;
  return (HasSignBit(x) ? "-" : "") + (plain ? PlainNotation : ExponentNotation)(digits, exponent);
}

std::string FormatDoubleFixed(double x, int16_t width, int16_t decimals) {
  const int field = std::clamp<int>(width, 0, kWidestField);
  const int places = std::clamp<int>(decimals, 0, field);
  const Magnitude magnitude = MagnitudeOf(x);
  std::string text = FixedDigits(x, magnitude, places);
  if (places > 0) text.insert(text.size() - places, 1, '.');
  if (HasSignBit(x) && !magnitude.IsZero()) text.insert(0, 1, '-');
  return RightAligned(std::move(text), field);
}

std::string RightAligned(std::string text, size_t width, char fill) {
  return text.size() > width ? text.erase(0, text.size() - width)
                             : text.insert(0, width - text.size(), fill);
}

void SetDefNum(uint8_t digits) {
  gDefNum = std::clamp<uint8_t>(digits, kFewestDigits, kMostDigits);
}

void SetNumberMode(int32_t mode) {
  constexpr int32_t kDecimalPointBit = 2;
  gNumberChars =
      mode & kDecimalPointBit ? NumberChars{} : NumberChars{.separator = '.', .point = ','};
}

void ResetNumberFormat() {
  gDefNum = kInitialDefNum;
  gNumberChars = {};
}

}  // namespace zem
