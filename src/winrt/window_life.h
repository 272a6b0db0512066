#pragma once

// Opening, clearing and closing a program's windows.

#include "platform/base/constants.h"
#include "winrt/program_windows.h"
#include "winrt/window_classes.h"

namespace zem::winrt {

inline constexpr uint32_t kStandardWindowStyle = WS_OVERLAPPEDWINDOW | WS_HSCROLL | WS_VSCROLL;

struct WindowPlace {
  int x = CW_USEDEFAULT;
  int y = CW_USEDEFAULT;
  int width = CW_USEDEFAULT;
  int height = CW_USEDEFAULT;
};

struct NewWindow {
  WindowClassKind kind = WindowClassKind::Plain;
  uint32_t style = WS_VISIBLE | kStandardWindowStyle;
  WindowPlace place = {};
  uint32_t frame = 0;  ///< For an MDI child.
};

/// Makes it the current window. If the number is in use, that window is only brought to the top.
void CreateProgramWindow(uint32_t number, const NewWindow& wanted);

/// TOPW.
void RaiseProgramWindow(uint32_t number);

/// A frame takes its children with it. The highest number that is still open becomes current.
void CloseProgramWindow(uint32_t number);

/// Frees the number of a window that is being destroyed, by whatever means.
void ForgetProgramWindow(WindowHandle handle);

/// Closes all windows and forgets their titles.
void ResetProgramWindows();

/// Fills with a palette index, or with white for kWhiteBackground.
void PaintBackground(DcHandle dc, Rect area, uint8_t background);

/// CLEARW.
void ClearProgramWindow(uint32_t number);

}  // namespace zem::winrt
