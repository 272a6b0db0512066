// FONT, RFONT, GETFONT and SETFONT, around the one font description that a program edits.

#include "common/error.h"
#include "graphics/arguments.h"
#include "graphics/graphics_handlers.h"
#include "platform/base/constants.h"
#include "platform/base/far_buffer.h"
#include "platform/gdi/gdi.h"

namespace zem::graphics {
namespace {

/// Some bits of the word at an offset of the description.
struct FontField {
  size_t offset;
  uint16_t mask;
};

/// By the number that the compiler gives each keyword of FONT. The face name comes behind them.
constexpr FontField kFontFields[] = {
    {offsetof(LogFont, height), 0xFFFF},       {offsetof(LogFont, width), 0xFFFF},
    {offsetof(LogFont, escapement), 0xFFFF},   {offsetof(LogFont, orientation), 0xFFFF},
    {offsetof(LogFont, weight), 0xFFFF},       {offsetof(LogFont, italic), 0xFF},
    {offsetof(LogFont, underline), 0xFF},      {offsetof(LogFont, strikeOut), 0xFF},
    {offsetof(LogFont, charSet), 0xFF},        {offsetof(LogFont, outPrecision), 0xFF},
    {offsetof(LogFont, clipPrecision), 0xFF},  {offsetof(LogFont, quality), 0xFF},
    {offsetof(LogFont, pitchAndFamily), 0x0F}, {offsetof(LogFont, pitchAndFamily), 0xF0},
};
constexpr size_t kFaceNameField = std::size(kFontFields);

/// It lies in far memory because RFONT gives out the face name's address. One more byte ends a name
/// that fills its field.
FarAddress LogFontAddress() {
  static Selector block = 0;
  if (block == 0) block = AllocBlock(sizeof(LogFont) + 1);
  if (block == 0) RaiseError(ERR_OUT_OF_MEMORY);
  return MakeFar(block);
}

FarRef<uint16_t> WordOf(FontField field) {
  return FarRef<uint16_t>(LogFontAddress() + static_cast<FarAddress>(field.offset));
}

void SetField(Cursors& cursors) {
  const auto [value, number] = cursors.PopArguments<2, uint32_t>();
  if (number < kFaceNameField) {
    const FontField field = kFontFields[number];
    WordOf(field) = static_cast<uint16_t>((WordOf(field) & ~field.mask) | (value & field.mask));
  } else {
    auto font = ReadFar<LogFont>(LogFontAddress());
    font.SetFaceName(CheckedText(value).value_or(""));
    WriteFar<LogFont>(LogFontAddress(), font);
  }
}

void ReadField(Cursors& cursors) {
  const uint32_t number = cursors.PopLong();
  if (number < kFaceNameField) {
    cursors.PushLong(WordOf(kFontFields[number]) & kFontFields[number].mask);
  } else {
    cursors.PushAddress(LogFontAddress() + offsetof(LogFont, faceName));
  }
}

// FONT ... TO handle
void MakeFont(Cursors& cursors) {
  cursors.PushLong(CreateFontIndirect(ReadFar<LogFont>(LogFontAddress())).value);
}

/// A handle, or the number of a stock font. Null for any other small number.
FontHandle PopFont(Cursors& cursors) {
  const auto font = PopHandle<FontHandle>(cursors);
  if (font.value >= kStockHandleLimit) return font;
  const bool isStockFont = font.value >= OEM_FIXED_FONT && font.value <= SYSTEM_FIXED_FONT &&
                           font.value != DEFAULT_PALETTE;
  return isStockFont ? GetStockObject(font.value) : FontHandle();
}

void GetFont(Cursors& cursors) {
  GetObject(PopFont(cursors), sizeof(LogFont), {FarBytes(LogFontAddress()), sizeof(LogFont)});
}

void SetFont(Cursors& cursors) {
  SelectObject(gOutputDc, PopFont(cursors));
}

}  // namespace

void InstallFontHandlers(HandlerTable& table) {
  table.Add({
      {TK_FONT_FIELD, SetField},
      {TK_FONT_CREATE, MakeFont},
      {TK_RFONT, ReadField},
      {TK_GETFONT, GetFont},
      {TK_SETFONT, SetFont},
  });
}

}  // namespace zem::graphics
