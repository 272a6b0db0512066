#include "numbers/exact_digits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>

#include "common/variant.h"
#include "numbers/double_bits.h"

namespace zem {
namespace {

using Uint128 = unsigned __int128;

// The mantissa's lowest bit is worth 2^-1075 when the exponent field is 0 or 1.
constexpr int kLowestBitOfSmallest = -(kExponentBias + kFractionBits);

// Within these exponents the whole part fits 64 bits, and the fraction leaves 4 of 128 bits free
// for the next digit.
constexpr int kLowestQuickExponent = -124;
constexpr int kHighestQuickExponent = 10;

bool IsQuick(Magnitude magnitude) {
  return !magnitude.IsZero() && magnitude.exponent >= kLowestQuickExponent &&
         magnitude.exponent <= kHighestQuickExponent;
}

/// The exact digits of a magnitude in the quick range: its whole part, then one decimal after
/// another, as long as they are asked for. The fraction is held in a word with 4 bits to spare.
template <typename Word>
class DigitReader {
 public:
  explicit DigitReader(Magnitude magnitude)
      : fractionBits_(std::max(-magnitude.exponent, 0)),
        whole_(magnitude.exponent >= 0 ? magnitude.mantissa << magnitude.exponent
               : fractionBits_ < 64    ? magnitude.mantissa >> fractionBits_
                                       : 0),
        fraction_(Word{magnitude.mantissa} & FractionMask()) {}

  uint64_t Whole() const { return whole_; }

  char NextDecimal() {
    fraction_ *= 10;
    const auto digit = static_cast<char>('0' + static_cast<int>(fraction_ >> fractionBits_));
    fraction_ &= FractionMask();
    return digit;
  }

 private:
  Word FractionMask() const { return (Word{1} << fractionBits_) - 1; }

  int fractionBits_;
  uint64_t whole_;
  Word fraction_;
};

/// Calls the function with a reader of the magnitude, in the narrowest word that serves.
template <typename Function>
decltype(auto) WithReader(Magnitude magnitude, Function&& function) {
  constexpr int kNarrowFraction = 60;
  if (magnitude.exponent >= -kNarrowFraction) return function(DigitReader<uint64_t>(magnitude));
  return function(DigitReader<Uint128>(magnitude));
}

int DigitCount(uint64_t n) {
  int count = 1;
  for (; n >= 10; n /= 10) ++count;
  return count;
}

/// Adds 1 to the last digit. True if that put another digit in front.
bool RoundUp(std::string& digits) {
  for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
    if (*digit != '9') {
      ++*digit;
      return false;
    }
    *digit = '0';
  }
  digits.insert(0, 1, '1');
  return true;
}

/// True if the magnitude lies exactly halfway between two multiples of 10^place. It is then
/// (2n + 1) x 5^place x 2^(place - 1), and its odd part is a multiple of 5^place.
bool IsHalfway(Magnitude magnitude, int place) {
  if (magnitude.IsZero()) return false;
  const int zeros = std::countr_zero(magnitude.mantissa);
  if (magnitude.exponent + zeros != place - 1) return false;
  uint64_t odd = magnitude.mantissa >> zeros;
  for (int i = 0; i < place; ++i, odd /= 5) {
    if (odd % 5 != 0) return false;
  }
  return true;
}

/// Calls the function with the magnitude as a host number. A long double holds every magnitude
/// that a pattern can stand for, but a double is much quicker to write out.
template <typename Function>
decltype(auto) WithHostNumber(Magnitude magnitude, Function&& function) {
  const long double value =
      std::ldexp(static_cast<long double>(magnitude.mantissa), magnitude.exponent);
  const auto nearestDouble = static_cast<double>(value);
  if (nearestDouble == value) return function(nearestDouble);
  return function(value);
}

/// The host's text of the magnitude with `places` decimals, rounded to nearest with ties to even.
std::string NearestFixedText(Magnitude magnitude, int places) {
  std::string text(places + 32, '\0');
  for (;;) {
    const auto [end, error] = WithHostNumber(magnitude, [&](auto value) {
      return std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed,
                           places);
    });
    if (error == std::errc{}) {
      text.resize(end - text.data());
      return text;
    }
    text.resize(text.size() * 2);
  }
}

/// The host's first `count` significant digits (at most 17), rounded to nearest with ties to even.
SignificantDigits NearestDigits(Magnitude magnitude, int count) {
  std::array<char, 48> text;
  const char* end = WithHostNumber(magnitude, [&](auto value) {
    return std::to_chars(text.data(), text.data() + text.size(), value,
                         std::chars_format::scientific, count - 1)
        .ptr;
  });
  const char* power = std::find(static_cast<const char*>(text.data()), end, 'e');
  SignificantDigits result;
  for (const char* c = text.data(); c != power; ++c) {
    if (*c != '.') result.digits += *c;
  }
  std::from_chars(power + (power[1] == '+' ? 2 : 1), end, result.exponent);
  ++result.exponent;
  return result;
}

}  // namespace

Magnitude MagnitudeOf(double x) {
  if (UsesCoprocessor(gVariant) && ExponentField(x) == 0) {
    return {BitsOf(x) & kFractionMask, kLowestBitOfSmallest + 1};
  }
  if (HasZeroMagnitude(x)) return {};
  return {MantissaOf(x), ExponentField(x) + kLowestBitOfSmallest};
}

std::optional<int> LeadingPowerAtMost(Magnitude magnitude) {
  // Below the quick range every magnitude lies under 2^-71, which is less than 10^-21.
  constexpr int kTinyPower = -22;
  if (magnitude.IsZero() || magnitude.exponent > kHighestQuickExponent) return std::nullopt;
  if (magnitude.exponent < kLowestQuickExponent) return kTinyPower;
  return WithReader(magnitude, [](auto reader) {
    if (reader.Whole() != 0) return DigitCount(reader.Whole()) - 1;
    int power = -1;
    while (reader.NextDecimal() == '0') --power;
    return power;
  });
}

std::string RoundedToPlaces(Magnitude magnitude, int places) {
  if (IsQuick(magnitude)) {
    return WithReader(magnitude, [places](auto reader) {
      std::string digits = std::to_string(reader.Whole());
      for (int i = 0; i < places; ++i) digits += reader.NextDecimal();
      if (reader.NextDecimal() >= '5') RoundUp(digits);
      return digits;
    });
  }

  // A tie has one decimal more, exactly, and goes up.
  const bool halfway = IsHalfway(magnitude, -places);
  std::string digits = NearestFixedText(magnitude, places + halfway);
  std::erase(digits, '.');
  if (halfway) {
    digits.pop_back();
    RoundUp(digits);
  }
  return digits;
}

SignificantDigits RoundedToDigits(Magnitude magnitude, int count) {
  SignificantDigits result;
  bool up = false;
  if (IsQuick(magnitude)) {
    // At most 19 whole digits, or the digits to keep and one more; only those kept become text.
    std::array<char, 24> digits;
    auto next = digits.begin();
    WithReader(magnitude, [&](auto reader) {
      if (reader.Whole() != 0) {
        next = std::to_chars(next, digits.end(), reader.Whole()).ptr;
        result.exponent = static_cast<int>(next - digits.begin());
      } else {
        char digit = reader.NextDecimal();
        for (; digit == '0'; digit = reader.NextDecimal()) --result.exponent;
        *next++ = digit;
      }
      while (next - digits.begin() <= count) *next++ = reader.NextDecimal();
    });
    up = digits[count] >= '5';
    result.digits.assign(digits.data(), count);
  } else {
    result = NearestDigits(magnitude, count);
    // Where the host rounded up to the next power of ten, no tie was rounded down.
    if (IsHalfway(magnitude, result.exponent - count)) {
      result = NearestDigits(magnitude, count + 1);
      result.digits.pop_back();
      up = true;
    }
  }
  if (up && RoundUp(result.digits)) {
    result.digits.pop_back();
    ++result.exponent;
  }
  return result;
}

}  // namespace zem
