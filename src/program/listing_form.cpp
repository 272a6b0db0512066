#include "program/listing_form.h"

#include <algorithm>

#include "compiler/bare_names.h"
#include "compiler/compiled_line.h"
#include "compiler/name_table.h"
#include "program/program_store.h"

namespace zem {
namespace {

constexpr uint8_t kEndOfLine = 0x00;
constexpr uint8_t kFirstCharacter = 0x20;
constexpr uint8_t kEscape = 0xDF;
constexpr uint8_t kFirstName = 0xE0;
constexpr size_t kLongestBlankRun = 30;
constexpr int kBlanksPerLevel = 2;

/// The type of a variable's or an array's values; other names have no suffix.
std::optional<NameClass> ValueClassOf(NameClass nameClass) {
  if (IsScalar(nameClass)) return nameClass;
  if (IsArray(nameClass)) return ScalarClassOf(nameClass);
  return std::nullopt;
}

/// Appends the reference and returns the characters that it stands for, its suffix included.
size_t EncodeName(const NameRef& name, std::string_view text, std::string& form) {
  form += static_cast<char>(kFirstName + IndexOf(name.nameClass));
  form += static_cast<char>(name.value & 0xFF);
  form += static_cast<char>(name.value >> 8);
  const auto type = ValueClassOf(name.nameClass);
  const bool hasSuffix =
      type && name.length < text.size() && text[name.length] == kTypeSuffixes[IndexOf(*type)];
  return name.length + (hasSuffix ? 1 : 0);
}

/// Appends the item at the column and returns the characters that it stands for.
size_t EncodeItem(const CompiledLine& line, size_t column, std::string& form) {
  const std::string_view text = std::string_view(line.text).substr(column);
  const auto character = static_cast<uint8_t>(text.front());
  if (character == ' ') {
    const size_t blanks = std::min({text.find_first_not_of(' '), text.size(), kLongestBlankRun});
    form += static_cast<char>(blanks);
    return blanks;
  }
  for (const NameRef& name : line.names) {
    if (name.column == column && name.length != 0) return EncodeName(name, text, form);
  }
  if (character < kFirstCharacter || character >= kEscape) form += static_cast<char>(kEscape);
  form += text.front();
  return 1;
}

/// Calls onCharacters(count, character) and onName(class, operand) for the items of the form.
/// False if an item is cut short or names no class.
template <typename OnCharacters, typename OnName>
bool ForEachItem(std::string_view form, OnCharacters onCharacters, OnName onName) {
  while (!form.empty() && form.front() != kEndOfLine) {
    const auto code = static_cast<uint8_t>(form.front());
    const size_t length = code >= kFirstName ? 3 : code == kEscape ? 2 : 1;
    if (length > form.size() || code >= kFirstName + kNameClassCount) return false;
    if (code >= kFirstName) {
      onName(static_cast<NameClass>(code - kFirstName), Load<uint16_t>(&form[1]));
    } else if (code >= kFirstCharacter) {
      onCharacters(1, form[length - 1]);
    } else {
      onCharacters(code, ' ');
    }
    form.remove_prefix(length);
  }
  return true;
}

/// Appends the name with the suffix that it needs. Returns the suffix that it may do without,
/// unless what follows it in the line makes it needed after all.
std::optional<char> AppendName(NameClass nameClass, uint16_t operand, std::string& text) {
  const std::string_view name = NameOfOperand(nameClass, operand);
  text += name;
  const auto type = ValueClassOf(nameClass);
  if (!type || name.empty()) return std::nullopt;
  const char suffix = kTypeSuffixes[IndexOf(*type)];
  if (*type == DefaultClassOf(name.front()) && !IsTakenWithoutSuffix(name, nameClass)) {
    return suffix;
  }
  text += suffix;
  return std::nullopt;
}

std::string IndentedLine(int number) {
  if (number < 0 || number >= LineCount()) return "";
  const LinePosition at = SeekLine(number);
  if (!at.block.HasListing()) return "";

  const StoredLine line = at.block.Line(at.index);
  const std::string text = DecodeListingForm(line.listing);
  const auto kind = static_cast<LineKind>(line.kind);
  const bool outdented = kind == LineKind::Closer || kind == LineKind::Middle;
  const size_t level = std::max(at.block.DepthAt(at.index) - (outdented ? 1 : 0), 0);
  const size_t room = kMaxListedLength - std::min(text.size(), kMaxListedLength);
  return std::string(std::min(level * kBlanksPerLevel, room), ' ') + text;
}

}  // namespace

std::string EncodeListingForm(const CompiledLine& line) {
  std::string form;
  form.reserve(line.text.size());
  for (size_t column = 0; column < line.text.size();) column += EncodeItem(line, column, form);
  return form;
}

std::string DecodeListingForm(std::string_view form) {
  std::string text;
  std::optional<char> optionalSuffix;
  const auto settleSuffix = [&](char next) {
    if (optionalSuffix && ClingsToName(next)) text += *optionalSuffix;
    optionalSuffix.reset();
  };
  ForEachItem(
      form,
      [&](size_t count, char character) {
        settleSuffix(character);
        text.append(count, character);
      },
      [&](NameClass nameClass, uint16_t operand) {
        settleSuffix('a');  // two names in a row would read as one
        optionalSuffix = AppendName(nameClass, operand, text);
      });
  settleSuffix('\0');
  return text;
}

bool IsValidListingForm(std::string_view form, const NameCounts& names) {
  bool namesExist = true;
  const bool complete = ForEachItem(
      form, [](size_t, char) {},
      [&](NameClass nameClass, uint16_t operand) { namesExist &= names.Has(nameClass, operand); });
  return complete && namesExist;
}

std::string ListLine(int number) {
  return IndentedLine(number).substr(0, kMaxListedLength);
}

std::string ShownLine(int number) {
  const LinePosition at = SeekLine(number);
  return (at.block.folded && at.index == 0 ? "> " : "") + IndentedLine(number);
}

}  // namespace zem
