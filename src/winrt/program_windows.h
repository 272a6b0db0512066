#pragma once

// The 32 windows of a program, and which of them text and graphics go to.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/base/geometry.h"
#include "platform/base/handles.h"

namespace zem {

inline constexpr uint32_t kProgramWindowCount = 32;

/// As a background: white, and left alone by a repaint.
inline constexpr uint8_t kWhiteBackground = 255;

struct ProgramWindow {
  WindowHandle handle;  ///< Null while the number is free.
  DcHandle dc;          ///< Kept for the window's whole life, with all that is selected into it.
  PaletteHandle palette;
  std::optional<std::string> title;  ///< From TITLEW. It outlasts the window.

  WindowHandle mdiClient;            ///< Of a frame.
  std::optional<uint32_t> mdiFrame;  ///< Of an MDI child: the number of its frame.

  uint8_t background = kWhiteBackground;  ///< A palette index.
  Rect filledArea;               ///< The client area as it was when it last got that background.
  bool isRedrawPending = false;  ///< It was painted, and the program has not heard of it.

  int charWidth = 0;
  int lineHeight = 0;
  Point textCursor;  ///< In pixels.
};

using ProgramWindowTable = std::array<ProgramWindow, kProgramWindowCount>;
inline ProgramWindowTable gProgramWindows;

/// 0 also stands for no window.
inline uint32_t gCurrentWindow = 0;
inline WindowHandle gCurrentHwnd;

inline ProgramWindow& CurrentWindow() {
  return gProgramWindows[gCurrentWindow];
}

/// A memory DC, which stands in for the two below while no window is open.
inline DcHandle gDefaultDc;
inline DcHandle gCurrentDc;

/// Where drawing goes: gCurrentDc, unless SETDC or a metafile has taken its place.
inline DcHandle gOutputDc;

// _X, _Y and _C.
inline int gClientWidth = 0;
inline int gClientHeight = 0;
inline uint32_t gColorCount = 0;

/// Returns the number, or raises error 48.
uint32_t CheckWindowNumber(uint32_t number);

/// Takes a window's number or its handle. Raises error 49 if there is no such window.
WindowHandle WindowHandleOf(uint32_t numberOrHandle);

/// Nothing if it is not one of the program's windows.
std::optional<uint32_t> FindProgramWindow(WindowHandle handle);

/// 0 if it is not one of the program's windows.
inline uint32_t WindowNumberOfHandle(WindowHandle handle) {
  return FindProgramWindow(handle).value_or(0);
}

void UpdateClientSize(WindowHandle handle);

/// The average character width and the line height of the DC's font.
Point CharacterSizeOf(DcHandle dc);

/// Takes the current window's character width and line height from the font in its DC.
void UpdateTextMetrics();

/// WIN #n. A number that is not open changes nothing.
void SelectProgramWindow(uint32_t number);

}  // namespace zem
