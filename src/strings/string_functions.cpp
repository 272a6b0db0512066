// The functions that make a string from nothing, from memory or from another string.

#include <algorithm>

#include "common/far_blocks.h"
#include "platform/base/ansi_text.h"
#include "platform/base/text_scanning.h"
#include "strings/handler_groups.h"
#include "strings/string_handlers.h"
#include "strings/string_stack.h"
#include "strings/translation_table.h"

namespace zem::strings {
namespace {

/// Counts are unsigned words, so a negative one is very large.
uint16_t PopCount(Cursors& cursors) {
  return static_cast<uint16_t>(cursors.PopLong());
}

void PushRun(Cursors& cursors, char character) {
  // The count is popped while the argument is evaluated, so it is off the stack before the result
  // is pushed.
  const std::span<char> run = PushNewString(cursors, PopCount(cursors));
  std::fill(run.begin(), run.end(), character);
}

// SPACE$(n)
void FnSpace(Cursors& cursors) {
  PushRun(cursors, ' ');
}

// STRING$(n, code)
void FnRepeatCharacter(Cursors& cursors) {
  // The code is on top of the count, and it is popped before PushRun is entered and pops the
  // count.
  PushRun(cursors, static_cast<char>(cursors.PopLong()));
}

// STRING$(n, a$)
void FnRepeatString(Cursors& cursors) {
  // A copy rather than a view, because making room for the result may compact the string space and
  // move the characters.
  const std::string text = PopString(cursors);
  const auto count = static_cast<uint32_t>(cursors.PopLong());
  // The whole value is tested, unlike in PopCount, so -1 and 65536 raise instead of being cut to a
  // word.
  if (count > UINT16_MAX) RaiseError(ERR_STRING_TOO_LONG);
  const std::span<char> result = PushNewString(cursors, count * text.size());
  // An empty text makes the result empty too, so the loop never runs with a step of 0.
  for (size_t i = 0; i < result.size(); i += text.size()) text.copy(&result[i], text.size());
}

void FnCommandLine(Cursors& cursors) {
  PushString(cursors, gCommandLine);
}

// CHAR{address}. The end of the block ends a text that has no zero.
void FnCharAt(Cursors& cursors) {
  const FarAddress address = cursors.PopAddress();
  // At least one byte is asked for, so that an address with nothing left in its block still goes
  // through the check. The one byte above the greatest length leaves room for the zero that ends a
  // text of that length.
  const uint32_t length = std::clamp(BytesLeftInBlock(address), 1u, kMaxStringLength + 1);
  const std::string_view rest = AsText(LoadCheckedFarPointer(address, length));
  PushString(cursors, rest.substr(0, rest.find('\0')));
}

// PEEK$(address, n)
void FnPeekString(Cursors& cursors) {
  const uint16_t length = PopCount(cursors);
  // Tested before the address is popped, so a count that is too long is reported whatever the
  // address is.
  CheckLength(length);
  PushString(cursors, AsText(LoadCheckedFarPointer(cursors.PopAddress(), length)));
}

/// Cuts the string on top to its first characters. One that is short enough stays as it is.
void KeepLeft(Cursors& cursors, size_t count) {
  if (TextOf(cursors.Top().Address()).size() <= count) return;
  PushString(cursors, PopStringView(cursors).substr(0, count));
}

// The comparison also keeps the unsigned subtraction from wrapping. For "HELLO" and 2 the text
// starts at 5 - 2 = 3, which gives "LO".
void KeepRight(Cursors& cursors, size_t count) {
  const size_t length = TextOf(cursors.Top().Address()).size();
  if (length > count) PushString(cursors, PopStringView(cursors).substr(length - count));
}

// LEFT$(a$, n) and RIGHT$(a$, n)
template <void kKeep(Cursors&, size_t)>
void KeepCount(Cursors& cursors) {
  // Popping the count brings the string to the top, where kKeep expects it. A count of -1 arrives
  // as 65535.
  kKeep(cursors, PopCount(cursors));
}

// LEFT$(a$) and RIGHT$(a$)
template <void kKeep(Cursors&, size_t)>
void KeepOne(Cursors& cursors) {
  kKeep(cursors, 1);
}

// TRIM$(a$)
void FnTrim(Cursors& cursors) {
  std::string_view text = PopStringView(cursors);
  // In a text of blanks alone the search gives npos; the minimum turns that into the whole size,
  // since remove_prefix must not go past the end.
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  PushString(cursors, WithoutTrailingBlanks(text));
}

/// Makes the string on top a temporary, whose characters may then be changed.
std::span<char> OwnTopString(Cursors& cursors) {
  // A variable pushes its own descriptor, so changing the characters without this copy would
  // change the variable itself. A temporary is changed in place.
  if (!IsTempString(cursors.Top().Address())) PushString(cursors, PopStringView(cursors));
  return CharactersOf(cursors.Top().Address());
}

constexpr uint8_t kCaseBit = 0x20;

// 0xFF is left out because clearing its case bit would give 0xDF, a different letter; Latin1Lower
// leaves out 0xDF for the same reason. The cast to uint8_t is needed where char is signed, as
// these codes would be negative.
char Latin1Upper(char character) {
  const auto code = static_cast<uint8_t>(character);
  return code >= 0xE0 && code <= 0xFE ? static_cast<char>(code & ~kCaseBit) : AsciiUpper(character);
}

char Latin1Lower(char character) {
  const auto code = static_cast<uint8_t>(character);
  return code >= 0xC0 && code <= 0xDE ? static_cast<char>(code | kCaseBit) : AsciiLower(character);
}

template <char kConvert(char)>
void ConvertCase(Cursors& cursors) {
  for (char& character : OwnTopString(cursors)) character = kConvert(character);
}

// MIRROR$(a$)
void FnMirror(Cursors& cursors) {
  const std::span<char> characters = OwnTopString(cursors);
  std::reverse(characters.begin(), characters.end());
}

// XLATE$(a$, table())
void FnTranslate(Cursors& cursors) {
  // The array was pushed last, so it comes off before the string.
  const ArrayView array = PopArray(cursors);
  const std::string_view text = PopStringView(cursors);
  if (array.Dimensions() != 1) RaiseError(ERR_NOT_ONE_DIMENSIONAL);
  const TranslationTable translate(array);
  // The characters are changed in a string pushed for the result, so a$ keeps its own text.
  PushString(cursors, text);
  for (char& character : OwnTopString(cursors)) character = static_cast<char>(translate(character));
}

}  // namespace

void InstallStringFunctions(HandlerTable& table) {
  // UCASE$ and LCASE$ convert only ASCII letters; UPPER$ and LOWER$ also convert the accented ones
  // of Latin-1.
  table.Add({
      {TK_SPACE_STR, FnSpace},
      {TK_STRING_STR, FnRepeatCharacter},
      {TK_STRING_STR_S, FnRepeatString},
      {TK_DOSCMD_STR, FnCommandLine},
      {TK_CHAR_MEM, FnCharAt},
      {TK_PEEK_STR, FnPeekString},
      {TK_LEFT_STR, KeepCount<KeepLeft>},
      {TK_RIGHT_STR, KeepCount<KeepRight>},
      {TK_LEFT_STR_1, KeepOne<KeepLeft>},
      {TK_RIGHT_STR_1, KeepOne<KeepRight>},
      {TK_TRIM_STR, FnTrim},
      {TK_UCASE_STR, ConvertCase<AsciiUpper>},
      {TK_LCASE_STR, ConvertCase<AsciiLower>},
      {TK_UPPER_STR, ConvertCase<Latin1Upper>},
      {TK_LOWER_STR, ConvertCase<Latin1Lower>},
      {TK_MIRROR_STR, FnMirror},
      {TK_XLATE_STR, FnTranslate},
  });
}

}  // namespace zem::strings
