#pragma once

// The settings file VUDUROZI.INI. A setting that a lower folder acts on is that folder's variable
// (gMakeBak, gKeepDef, gPrintSettings, gCompilerSwitches); the editor's own are here.

#include <array>
#include <cstdint>

#include "platform/base/geometry.h"

namespace zem::ide {

/// In the order of the font menu.
enum class EditorFont : uint16_t { Courier, Helvetica, TimesRoman, System, Fixed };
inline constexpr int kEditorFontCount = 5;

/// In the order of the Config dialog's list.
enum ColorSlot { kTextColor, kBackColor, kBlockColor, kBlockBackColor, kColorSlotCount };
using EditorColors = std::array<ColorRef, kColorSlotCount>;

struct Settings {
  bool savePosition = false;
  bool iconize = false;  ///< the editor is minimised for a run
  bool restore = false;  ///< and comes back by itself
  bool autoSave = true;
  uint8_t autoSaveMinutes = 10;
  EditorFont font = EditorFont::System;
  bool german = false;
  bool germanAtNextStart = false;
  Rect window = {INT16_MIN, INT16_MIN, 0, 0};
  EditorColors colors = {Rgb(0, 0, 0), Rgb(255, 255, 255), Rgb(255, 255, 0), Rgb(0, 0, 255)};
};

inline Settings gSettings;

/// A key that is missing or cannot be read leaves its setting alone.
void LoadSettings();

/// Everything but the window's position. False if the file could not be written.
[[nodiscard]] bool SaveSettings();

void SaveWindowPos(Rect window);

/// The German twin of a menu or dialog has the number after the English one.
inline int InLanguage(int englishResource) {
  return englishResource + (gSettings.german ? 1 : 0);
}

}  // namespace zem::ide
