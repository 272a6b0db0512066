// wvsprintf

#include <charconv>

#include "platform/base/ansi_text.h"
#include "platform/user/ansi_strings.h"

namespace zem {
namespace {

/// The result has to fit into a segment.
constexpr size_t kLongestResult = UINT16_MAX;

struct Conversion {
  bool isLeftAligned = false;
  bool hasRadixPrefix = false;
  bool padsWithZeros = false;
  size_t width = 0;
  // For a text, none and 0 differ: without a precision the whole text is taken, with 0 nothing of
  // it.
  std::optional<size_t> precision;
  bool isLong = false;
  char type = 0;
};

bool Accept(std::string_view& format, char c) {
  if (!format.starts_with(c)) return false;
  format.remove_prefix(1);
  return true;
}

size_t ReadCount(std::string_view& format) {
  size_t count = 0;
  for (; !format.empty() && IsDigit(format[0]); format.remove_prefix(1)) {
    // Limited at each digit, so that a long row of digits cannot overflow: 99999 becomes 65535.
    // Without digits the count is 0.
    count = std::min(count * 10 + (format[0] - '0'), kLongestResult);
  }
  return count;
}

// Takes the parts in their fixed order and leaves the format behind the type letter. "-#8.3lx"
// gives both flags, width 8, precision 3, a long value and type 'x'.
Conversion ReadConversion(std::string_view& format) {
  Conversion conversion;
  for (;;) {
    if (Accept(format, '-')) {
      conversion.isLeftAligned = true;
    } else if (Accept(format, '#')) {
      conversion.hasRadixPrefix = true;
    } else {
      break;
    }
  }
  conversion.padsWithZeros = Accept(format, '0');
  conversion.width = ReadCount(format);
  if (Accept(format, '.')) conversion.precision = ReadCount(format);
  // An 'h' is taken but changes nothing, since a word is the default.
  conversion.isLong = !Accept(format, 'h') && Accept(format, 'l');
  // A format that ends too early gives type 0, which later yields an empty field.
  conversion.type = format.empty() ? '\0' : format[0];
  Accept(format, conversion.type);
  return conversion;
}

/// Reads the arguments in turn, and remembers whether one of them could not be read.
class Arguments {
 public:
  explicit Arguments(FarAddress first) : next_(first) {}

  template <typename Value>
  Value Next() {
    const std::optional<Value> value = CheckedRead<Value>(next_);
    // Moves on even after a failed read, by 2 bytes for a word and 4 for a long or an address.
    next_ += sizeof(Value);
    isBad_ = isBad_ || !value;
    return value.value_or(0);
  }

  std::string_view NextText() {
    // A text that cannot be read counts as empty for now; the failure shows in IsBad.
    const std::optional<std::string_view> text = CheckedTextOrEmpty(Next<FarAddress>());
    isBad_ = isBad_ || !text;
    return text.value_or("");
  }

  bool IsBad() const { return isBad_; }

 private:
  FarAddress next_;
  bool isBad_ = false;
};

void PadLeft(std::string& text, size_t length, char filler) {
  if (text.size() < length) text.insert(0, length - text.size(), filler);
}

std::string FormatNumber(const Conversion& conversion, Arguments& arguments) {
  const bool isSigned = conversion.type == 'd' || conversion.type == 'i';
  const bool isHex = AsciiLower(conversion.type) == 'x';
  // Read without a sign first, then narrowed if the type is signed: the word 0xFFFF is -1 for 'd'
  // and 65535 for 'u'. In 64 bits even the lowest long has an absolute value.
  int64_t value = conversion.isLong ? arguments.Next<uint32_t>() : arguments.Next<uint16_t>();
  if (isSigned) {
    value = conversion.isLong ? static_cast<int32_t>(value) : static_cast<int16_t>(value);
  }

  char buffer[16];
  std::string digits(buffer,
                     std::to_chars(buffer, std::end(buffer), std::abs(value), isHex ? 16 : 10).ptr);
  const std::string prefix = value < 0 ? "-" : isHex && conversion.hasRadixPrefix ? "0x" : "";
  PadLeft(digits, conversion.precision.value_or(0), '0');
  // The zeros go between the prefix and the digits, so room for the prefix is taken off: -42 with
  // "%06d" is padded to "00042" and becomes "-00042".
  if (conversion.padsWithZeros && !conversion.isLeftAligned && conversion.width > prefix.size()) {
    PadLeft(digits, conversion.width - prefix.size(), '0');
  }
  // The prefix is raised too: 255 with "%#X" gives "0XFF".
  return conversion.type == 'X' ? AsciiUpper(prefix + digits) : prefix + digits;
}

std::string FormatArgument(const Conversion& conversion, Arguments& arguments) {
  switch (conversion.type) {
    case 'd':
    case 'i':
    case 'u':
    case 'x':
    case 'X':
      return FormatNumber(conversion, arguments);
    case 's':
      return std::string(
          arguments.NextText().substr(0, conversion.precision.value_or(kLongestResult)));
    default: {
      // A character takes up a whole word, of which the low byte counts. An unknown type stands
      // for itself and uses no argument, which is how "%%" gives "%".
      const char c =
          conversion.type == 'c' ? static_cast<char>(arguments.Next<uint16_t>()) : conversion.type;
      return std::string(c != '\0', c);
    }
  }
}

}  // namespace

std::optional<std::string> wvsprintf(std::string_view format, FarAddress firstArgument) {
  Arguments arguments(firstArgument);
  std::string result;
  while (!format.empty() && result.size() < kLongestResult) {
    if (!Accept(format, '%')) {
      result += format[0];
      format.remove_prefix(1);
      continue;
    }
    const Conversion conversion = ReadConversion(format);
    std::string field = FormatArgument(conversion, arguments);
    // Filled up on the right first, which leaves PadLeft nothing to do. The maximum keeps a field
    // longer than the width from being cut.
    if (conversion.isLeftAligned) field.resize(std::max(field.size(), conversion.width), ' ');
    PadLeft(field, conversion.width, ' ');
    result += field;
  }
  // Judged only at the end: one unreadable argument voids the whole result.
  if (arguments.IsBad()) return std::nullopt;
  // The loop checks the length between fields, so the last field may have gone beyond the limit.
  return result.substr(0, kLongestResult);
}

}  // namespace zem
