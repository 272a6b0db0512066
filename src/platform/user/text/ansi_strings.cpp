/*
 * Classifies, converts and compares characters of a single-byte set whose accented letters start
 * at 0xC0. The case tests carry the two character converters, which serve the buffer functions
 * directly and the far-address functions through one helper. Comparison runs in passes over the
 * whole strings, first letters, then accents, then case, and a later pass counts only if the
 * former ones found no difference.
 */
#include "platform/user/ansi_strings.h"

#include <algorithm>

#include "platform/base/ansi_text.h"

namespace zem {
namespace {

constexpr uint8_t kCaseBit = 0x20;
constexpr uint8_t kFirstAccented = 0xC0;
constexpr uint8_t kSharpS = 0xDF;
constexpr uint8_t kSmallYDiaeresis = 0xFF;
constexpr uint8_t kTimesSign = 0xD7;
constexpr uint8_t kDivisionSign = 0xF7;

/// The plain letters under which the characters from 0xC0 on are sorted.
constexpr std::string_view kBaseLetters =
    "AAAAAAACEEEEIIIIDNOOOOO*OUUUUYPSAAAAAAACEEEEIIIIDNOOOOO/OUUUUYPY";

FarAddress ConvertTextOrCharacter(FarAddress text, char (*convert)(char)) {
  // With a selector of 0 the low byte is the character itself. The cast to uint8_t keeps an
  // accented one, negative as a signed char, from filling the upper bytes of the result.
  if (SelectorOf(text) == 0) return static_cast<uint8_t>(convert(static_cast<char>(text)));
  const std::optional<std::string_view> whole = CheckedText(text);
  if (!whole) return 0;
  const size_t length = whole->size();
  std::transform(FarBytes(text), FarBytes(text) + length, FarBytes(text), convert);
  return text;
}

/// Signs come before digits, and digits before letters.
int AlphabeticWeight(char c) {
  constexpr int kDigits = 0x100;
  constexpr int kLetters = 0x200;
  const auto code = static_cast<uint8_t>(c);
  if (!IsCharAlpha(c)) return IsDigit(c) ? kDigits + code : code;
  // 0xE9 is entry 41, an 'E', and so weighs 0x245, as do 'e' and 'E'.
  return kLetters + (code >= kFirstAccented ? kBaseLetters[code - kFirstAccented] : AsciiUpper(c));
}

int AccentWeight(char c) {
  // Raised to capitals, so that case does not count in this pass: 0xE9 and 0xC9 both weigh 0xC9.
  return static_cast<uint8_t>(AnsiUpperChar(c));
}

int CaseWeight(char c) {
  return IsCharUpper(c) ? 0 : 1;
}

int CompareBy(int (*weight)(char), std::string_view a, std::string_view b) {
  for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
    if (weight(a[i]) != weight(b[i])) return weight(a[i]) < weight(b[i]) ? -1 : 1;
  }
  // One is the beginning of the other, and the shorter comes first.
  return (a.size() > b.size()) - (a.size() < b.size());
}

}  // namespace

bool IsCharAlpha(char c) {
  const auto code = static_cast<uint8_t>(c);
  return IsAsciiLetter(c) ||
         (code >= kFirstAccented && code != kTimesSign && code != kDivisionSign);
}

bool IsCharAlphaNumeric(char c) {
  return IsCharAlpha(c) || IsDigit(c);
}

bool IsCharLower(char c) {
  // The sharp s is a small letter without the case bit.
  return IsCharAlpha(c) && ((c & kCaseBit) != 0 || static_cast<uint8_t>(c) == kSharpS);
}

bool IsCharUpper(char c) {
  return IsCharAlpha(c) && !IsCharLower(c);
}

bool IsTwoByteCharPrefix(char) {
  return false;
}

char AnsiUpperChar(char c) {
  // Clearing the bit of 0xFF would give 0xDF, the sharp s. The sharp s itself stays as it is,
  // since its bit is clear already.
  const bool hasCapital = IsCharLower(c) && static_cast<uint8_t>(c) != kSmallYDiaeresis;
  return hasCapital ? static_cast<char>(c & ~kCaseBit) : c;
}

char AnsiLowerChar(char c) {
  return IsCharUpper(c) ? static_cast<char>(c | kCaseBit) : c;
}

FarAddress AnsiUpper(FarAddress textOrCharacter) {
  return ConvertTextOrCharacter(textOrCharacter, AnsiUpperChar);
}

FarAddress AnsiLower(FarAddress textOrCharacter) {
  return ConvertTextOrCharacter(textOrCharacter, AnsiLowerChar);
}

int AnsiUpperBuff(std::span<uint8_t> text) {
  std::transform(text.begin(), text.end(), text.begin(), AnsiUpperChar);
  return static_cast<int>(text.size());
}

int AnsiLowerBuff(std::span<uint8_t> text) {
  std::transform(text.begin(), text.end(), text.begin(), AnsiLowerChar);
  return static_cast<int>(text.size());
}

FarAddress AnsiNext(FarAddress current) {
  // Stays at the closing zero, and also at an address that cannot be read, so a caller's loop has
  // to stop when the address no longer changes.
  return CheckedRead<char>(current).value_or(0) == 0 ? current : current + 1;
}

FarAddress AnsiPrev(FarAddress start, FarAddress current) {
  return current > start ? current - 1 : start;
}

int lstrcmpi(std::string_view a, std::string_view b) {
  const int order = CompareBy(AlphabeticWeight, a, b);
  return order != 0 ? order : CompareBy(AccentWeight, a, b);
}

int lstrcmp(std::string_view a, std::string_view b) {
  const int order = lstrcmpi(a, b);
  // "A" and "a" are equal up to here; the capital then comes first.
  return order != 0 ? order : CompareBy(CaseWeight, a, b);
}

}  // namespace zem
