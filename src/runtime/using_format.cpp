#include "runtime/using_format.h"

#include <algorithm>
#include <cmath>

#include "numbers/engine.h"
#include "numbers/exact_digits.h"
#include "numbers/number_format.h"
#include "numbers/number_parser.h"

namespace zem::runtime {
namespace {

constexpr char kEscape = '_';

struct NumericField {
  std::string_view pattern;
  int wholeDigits = 0;
  int decimals = 0;
  int carets = 0;
  bool hasPoint = false;
  bool hasDollar = false;
  char fill = ' ';
};

/// The field that the text begins with.
NumericField ScanNumericField(std::string_view text) {
  NumericField field;
  size_t end = 0;
  for (; end < text.size(); ++end) {
    const char c = text[end];
    if (field.carets > 0 && c != '^') break;
    if (c == '^') {
      ++field.carets;
    } else if (c == '#' || c == '$' || c == '*') {
      ++(field.hasPoint ? field.decimals : field.wholeDigits);
      if (c == '$') field.hasDollar = true;
      if (c == '*') field.fill = c;
    } else if (c == gNumberChars.point && !field.hasPoint) {
      field.hasPoint = true;
    } else if (c == kEscape) {
      ++end;
    } else if (c != gNumberChars.separator && c != '+' && c != '-') {
      break;
    }
  }
  field.pattern = text.substr(0, end);
  return field;
}

/// Just so many digits, or blanks, before the point and behind it; the point itself is left out.
std::string FixedDigits(double x, int wholeDigits, int decimals) {
  const auto width = static_cast<int16_t>(wholeDigits + decimals + 1);
  std::string text = FormatDoubleFixed(x, width, static_cast<int16_t>(decimals));
  std::erase(text, '.');
  return RightAligned(text, wholeDigits + decimals);
}

/// With the bits that a literal has.
double PowerOfTen(int exponent) {
  return ParseNumberText("1E" + std::to_string(exponent)).value;
}

/// x * factor, for a factor above 1. A product in the software engines takes an exponent field of 0
/// for zero, although PRINT shows the number; twice the number is multiplied then, and the product
/// halved again, which is exact.
double ScaledUp(double x, double factor) {
  if (UsesCoprocessor(gVariant) || ExponentField(x) != 0) return MulFloat(x, factor);
  return HalveDouble(MulFloat(DoubleOfBits(BitsOf(x) + kHiddenBit), factor));
}

/// The digits and the exponent, which moves in steps of as many places as lie before the point.
std::string ScientificDigits(double x, const NumericField& field) {
  constexpr int kLargestStep = 300;
  const int places = std::min(field.wholeDigits, kLargestStep);
  const int step = std::max(places, 1);
  const double factor = PowerOfTen(step);
  const double tooLarge = PowerOfTen(places);
  const double smallest = PowerOfTen(places == 0 ? -1 : 1 - places);

  int exponent = 0;
  for (; std::isfinite(x) && x >= tooLarge; exponent += step) x = DivFloat(x, factor);
  for (; !MagnitudeOf(x).IsZero() && x < smallest; exponent -= step) x = ScaledUp(x, factor);

  // 9.999 may round up to a digit more than there is room for.
  if (FixedDigits(x, field.wholeDigits + 1, field.decimals).front() == '1') {
    x = DivFloat(x, factor);
    exponent += step;
  }
  return FixedDigits(x, field.wholeDigits, field.decimals) + (exponent < 0 ? "E-" : "E+") +
         RightAligned(std::to_string(std::abs(exponent)), std::max(field.carets - 2, 1), '0');
}

/// The characters that the field's digit positions and carets take, behind one more blank.
std::string DigitsFor(const NumericField& field, double magnitude) {
  return ' ' + (field.carets > 0 ? ScientificDigits(magnitude, field)
                                 : FixedDigits(magnitude, field.wholeDigits, field.decimals));
}

std::string FillNumericField(const NumericField& field, double x) {
  const bool negative = HasSignBit(x) && !MagnitudeOf(x).IsZero();
  const std::string digits = DigitsFor(field, AbsDouble(x));
  size_t taken = 0;
  std::string result;

  // A separator stands only between digits, and the floating dollar takes the last place that was
  // filled before the first digit, whether that was a digit position or a separator.
  size_t lastFill = std::string::npos;
  size_t firstDigit = std::string::npos;
  const auto fillOr = [&](char c) {
    if (digits[taken] != ' ') return c;
    if (firstDigit == std::string::npos) lastFill = result.size();
    return field.fill;
  };
  for (size_t i = 0; i < field.pattern.size(); ++i) {
    const char c = field.pattern[i];
    if (c == gNumberChars.point) {
      result += c;
    } else if (c == gNumberChars.separator) {
      result += fillOr(c);
    } else if (c == '+' || c == '-') {
      result += negative ? '-' : c == '+' ? c : field.fill;
    } else if (c == kEscape) {
      result += field.pattern.substr(++i, 1);
    } else {
      ++taken;
      if (digits[taken] != ' ' && firstDigit == std::string::npos) firstDigit = result.size();
      result += fillOr(digits[taken]);
    }
  }
  if (field.hasDollar && lastFill < firstDigit && firstDigit != std::string::npos) {
    result[lastFill] = '$';
  }
  return result;
}

}  // namespace

UsingFormat::UsingFormat(std::string_view format, size_t position)
    : format_(format), position_(std::min(position, format.size())) {}

std::string UsingFormat::TakeLiteral(std::string_view fieldStarters) {
  std::string literal;
  while (!Rest().empty() && fieldStarters.find(Rest().front()) == std::string_view::npos) {
    if (Rest().front() == kEscape) ++position_;
    if (!Rest().empty()) literal += format_[position_++];
  }
  return literal;
}

std::string UsingFormat::FormatNumber(double x) {
  const std::string literal = TakeLiteral("#$*+-");
  if (Rest().empty()) return literal + '?' + FormatDouble(x);
  const NumericField field = ScanNumericField(Rest());
  position_ += field.pattern.size();
  return literal + FillNumericField(field, x);
}

std::string UsingFormat::FormatString(std::string_view text) {
  std::string literal = TakeLiteral("!&\\");
  if (Rest().empty()) return literal.append("?").append(text);

  const char kind = Rest().front();
  const size_t width = kind == '\\' ? std::min(Rest().find('\\', 1), Rest().size() - 1) + 1 : 1;
  position_ += width;
  return literal.append(kind == '&' ? text : text.substr(0, width));
}

}  // namespace zem::runtime
