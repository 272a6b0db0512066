/*
 * Carries the settings between the INI file and the variables that hold them. ForEachOption and
 * ForEachEdge pair each key with its variable, and loading and saving both walk these lists, so a
 * number added there is read and written alike. Colours are handled apart, as text. The window's
 * edges are loaded with the rest but saved only by SaveWindowPos.
 */
#include "ide/settings.h"

#include <charconv>
#include <cstdio>
#include <string>

#include "compiler/tokenize_line.h"
#include "platform/base/constants.h"
#include "platform/kernel/profile.h"
#include "platform/user/system_look.h"
#include "program/listing_writer.h"
#include "program/program_name.h"
#include "program/program_reader.h"

namespace zem::ide {
namespace {

constexpr std::string_view kFile = "VUDUROZI.INI";
constexpr std::string_view kSection = "VUDUrozi";
constexpr std::string_view kLanguageKey = "Sprache";
constexpr std::string_view kColorKeys[kColorSlotCount] = {"TextColor", "BackColor", "BlockColor",
                                                          "BlockBkColor"};
constexpr size_t kMaxColorText = 20;
/// This much of a saved window stays on the screen.
constexpr Point kLeastVisible = {200, 180};

/// Calls `visit(key, setting)` for the numbers that the Config dialog saves, in the file's order.
template <typename Visitor>
void ForEachOption(Visitor visit) {
  visit("SavePos", gSettings.savePosition);
  visit("NewCheck", gCompilerSwitches.newCheck);
  visit("MakeBak", gMakeBak);
  visit("Iconize", gSettings.iconize);
  visit("Restore", gSettings.restore);
  visit("AutoSave", gSettings.autoSave);
  visit("AutoTime", gSettings.autoSaveMinutes);
  visit("MyFont", gSettings.font);
  visit("LowerNames", gCompilerSwitches.lowerNames);
  visit("PrintNumbers", gPrintSettings.lineNumbers);
  visit("PageLen", gPrintSettings.pageLength);
  visit("FormFeed", gPrintSettings.finalFormFeed);
  visit("KeepDef", gKeepDef);
  visit(kLanguageKey, gSettings.germanAtNextStart);
  visit("PrintOEM", gPrintSettings.oem);
  visit("PrintMan", gPrintSettings.throughDriver);
}

template <typename Visitor>
void ForEachEdge(Rect& window, Visitor visit) {
  visit("Wleft", window.left);
  visit("Wright", window.right);
  visit("Wtop", window.top);
  visit("Wbottom", window.bottom);
}

bool Write(std::string_view key, std::string_view text) {
  return WritePrivateProfileString(kSection, key, text, kFile);
}

/// Numbers are written with a sign, in their own width.
template <typename Number>
bool WriteNumber(std::string_view key, Number number) {
  using Signed = std::conditional_t<sizeof(Number) == 1, int8_t, int16_t>;
  // The cast makes large unsigned values negative in the file: a uint8_t of 200 is written as -56.
  return Write(key, std::to_string(static_cast<Signed>(number)));
}

/// "rrggbb"
std::optional<ColorRef> ParseColor(std::string_view text) {
  constexpr size_t kDigits = 6;
  text = text.substr(0, kMaxColorText);
  // Leading blanks are skipped, and what follows the sixth character is ignored. For blank text,
  // min turns npos into the size, which leaves an empty view.
  text = text.substr(std::min(text.find_first_not_of(' '), text.size()), kDigits);
  uint32_t value = 0;
  const char* end = std::from_chars(text.data(), text.data() + text.size(), value, 16).ptr;
  // Fewer than six hex digits are refused: "ff80" gives nothing, while "ff8000" is read as red ff,
  // green 80, blue 00.
  if (static_cast<size_t>(end - text.data()) != kDigits) return std::nullopt;
  return Rgb(value >> 16, value >> 8, value);
}

std::string ColorText(ColorRef color) {
  char text[sizeof "rrggbb"];
  // A ColorRef has red in its lowest byte, so the bytes are taken from the bottom up. Yellow,
  // 0x00FFFF, becomes "ffff00".
  std::snprintf(text, sizeof text, "%02x%02x%02x", color & 0xFF, color >> 8 & 0xFF,
                color >> 16 & 0xFF);
  return text;
}

Rect KeptOnScreen(Rect window) {
  // A negative left or top edge, as in the default of INT16_MIN, passes through unchanged.
  if (window.left < 0 || window.top < 0) return window;
  const auto limit = [](int value, int most) { return std::max(std::min(value, most), 0); };
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  // On a screen of 640 by 480, a left edge of 600 is pulled back to 440 and a top edge of 400 to
  // 300.
  return {limit(window.left, width - kLeastVisible.x), limit(window.top, height - kLeastVisible.y),
          limit(window.right, width), limit(window.bottom, height)};
}

}  // namespace

void LoadSettings() {
  const auto read = []<typename Number>(std::string_view key, Number& setting) {
    // The present value is passed as the default, which is how a missing key leaves its setting
    // alone.
    const uint16_t number = GetPrivateProfileInt(kSection, key, static_cast<int>(setting), kFile);
    // Only the lowest bit counts for the language, so 2 means English; for the other bool settings
    // any number but 0 is true.
    setting = static_cast<Number>(key == kLanguageKey ? number & 1 : number);
  };
  ForEachOption(read);
  // The language in use is taken over only here. A later change to germanAtNextStart is saved, but
  // InLanguage goes on with the old choice.
  gSettings.german = gSettings.germanAtNextStart;
  // A number beyond the last font would be no valid EditorFont, so it becomes Fixed.
  gSettings.font = std::min(gSettings.font, EditorFont::Fixed);

  ForEachEdge(gSettings.window, read);
  gSettings.window = KeptOnScreen(gSettings.window);

  for (int slot = 0; slot < kColorSlotCount; ++slot) {
    const std::string text = ReadProfile(kSection, kColorKeys[slot], kFile).value_or("");
    gSettings.colors[slot] = ParseColor(text).value_or(gSettings.colors[slot]);
  }
}

bool SaveSettings() {
  bool isWritten = true;
  ForEachOption(
      [&](std::string_view key, auto setting) { isWritten &= WriteNumber(key, setting); });
  for (int slot = 0; slot < kColorSlotCount; ++slot) {
    isWritten &= Write(kColorKeys[slot], ColorText(gSettings.colors[slot]));
  }
  return isWritten;
}

void SaveWindowPos(Rect window) {
  ForEachEdge(window, WriteNumber<int16_t>);
}

}  // namespace zem::ide
