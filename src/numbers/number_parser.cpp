#include "numbers/number_parser.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "common/variant.h"
#include "numbers/extended_real.h"
#include "platform/base/text_scanning.h"

namespace zem {
namespace {

constexpr int kLargestWrittenExponent = 1000;
constexpr size_t kLongestItem = 256;

class Scanner {
 public:
  explicit Scanner(std::string_view text) : text_(text) {}

  size_t Position() const { return position_; }

  bool Accept(std::string_view choices) {
    if (position_ == text_.size() || choices.find(text_[position_]) == std::string_view::npos) {
      return false;
    }
    ++position_;
    return true;
  }

  /// True for a minus.
  bool AcceptSign() { return !Accept("+") && Accept("-"); }

  std::optional<int> AcceptDigit(int base = 10) {
    const int digit = position_ < text_.size() ? DigitValue(text_[position_]) : base;
    if (digit >= base) return std::nullopt;
    ++position_;
    return digit;
  }

 private:
  std::string_view text_;
  size_t position_ = 0;
};

/// mantissa x 10^exponent
struct Decimal {
  uint64_t mantissa = 0;
  int64_t exponent = 0;

  /// False if there is no room for the digit.
  bool Append(int digit) {
    if (mantissa >= uint64_t{1} << 60) return false;
    mantissa = mantissa * 10 + digit;
    return true;
  }
};

// digits [. digits], with at least one digit
std::optional<Decimal> ScanDigits(Scanner& scanner) {
  Decimal decimal;
  bool found = false;
  for (; const auto digit = scanner.AcceptDigit(); found = true) {
    if (!decimal.Append(*digit)) ++decimal.exponent;
  }
  if (scanner.Accept(".")) {
    for (; const auto digit = scanner.AcceptDigit(); found = true) {
      if (decimal.Append(*digit)) --decimal.exponent;
    }
  }
  return found ? std::optional(decimal) : std::nullopt;
}

// [E|D [sign] digits]. A letter without digits is not taken: it may begin ELSE or DIV.
int ScanExponent(Scanner& scanner) {
  Scanner ahead = scanner;
  if (!ahead.Accept("EeDd")) return 0;
  const bool negative = ahead.AcceptSign();
  int exponent = 0;
  while (const auto digit = ahead.AcceptDigit()) {
    exponent = std::min(exponent * 10 + *digit, kLargestWrittenExponent + 1);
    scanner = ahead;
  }
  return negative ? -exponent : exponent;
}

/// The double nearest to the decimal, with ties to even; nothing if that is zero.
std::optional<double> NearestDouble(Decimal decimal, bool negative) {
  const std::string text =
      std::to_string(decimal.mantissa) + 'E' + std::to_string(decimal.exponent);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{}) return std::nullopt;
  return negative ? -value : value;
}

std::optional<double> DecimalToDouble(Decimal decimal, bool negative) {
  ExtendedReal value = NormalizeExtended(decimal.mantissa, 0, negative);
  for (int64_t i = decimal.exponent; i > 0; --i) value = MulExtendedBy10(value);
  for (int64_t i = decimal.exponent; i < 0; ++i) value = DivExtended(value, LongToExtended(10));

  // The software engines pack what lies below the normal range with an exponent field of 0, as
  // 1.f x 2^-1023, which the coprocessor would read as a smaller denormal.
  constexpr int kSmallestNormalExponent = 1 - kExponentBias;
  if (UsesCoprocessor(gVariant) && !value.IsZero() && value.exponent < kSmallestNormalExponent) {
    return NearestDouble(decimal, negative);
  }
  return ExtendedToDouble(value);
}

ParsedNumber ScanDecimal(Scanner& scanner) {
  const bool negative = scanner.AcceptSign();
  std::optional<Decimal> decimal = ScanDigits(scanner);
  if (!decimal) return {};
  const int exponent = ScanExponent(scanner);
  if (exponent > kLargestWrittenExponent || exponent < -kLargestWrittenExponent) return {};
  decimal->exponent += exponent;
  const std::optional<double> value = DecimalToDouble(*decimal, negative);
  return value ? ParsedNumber{*value, scanner.Position()} : ParsedNumber{};
}

/// The base that a prefix names, or 10 if there is none.
int ScanBase(Scanner& scanner) {
  if (scanner.Accept("$")) return 16;
  if (scanner.Accept("%")) return 2;
  if (!scanner.Accept("&")) return 10;
  if (scanner.Accept("Xx")) return 2;
  if (scanner.Accept("OoQq")) return 8;
  scanner.Accept("Hh");
  return 16;
}

/// Stops before the digit that would take the value beyond 32 bits.
ParsedNumber ScanLong(Scanner& scanner, int base) {
  ParsedNumber number;
  uint64_t value = 0;
  while (const auto digit = scanner.AcceptDigit(base)) {
    value = value * base + *digit;
    if (value > UINT32_MAX) break;
    number = {static_cast<double>(static_cast<int32_t>(value)), scanner.Position(), true};
  }
  return number;
}

}  // namespace

ParsedNumber ParseNumberText(std::string_view text) {
  Scanner scanner(text);
  return ScanDecimal(scanner);
}

ParsedNumber ParseIntegerText(std::string_view text) {
  Scanner scanner(text);
  while (scanner.Accept(" ")) {
  }
  const int base = ScanBase(scanner);
  return base == 10 ? ScanDecimal(scanner) : ScanLong(scanner, base);
}

ParsedNumber ParseIntegerString(std::string_view text) {
  return ParseIntegerText(text.substr(0, kLongestItem));
}

}  // namespace zem
