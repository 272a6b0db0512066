#pragma once

// What a program's windows know of the editor. The editor keeps it up to date; without one, all of
// it stays empty.

#include <functional>
#include <optional>

#include "platform/user/messages.h"

namespace zem {

struct EditorLink {
  /// Owns pop-up menus and the file selector while the program has no window.
  WindowHandle window;

  /// The direct-mode window is of the programs' plain class. Its messages are offered to this
  /// procedure, and get the default treatment if that returns nothing. They make no events.
  WindowHandle directWindow;
  std::function<std::optional<int32_t>(uint16_t message, uint16_t wParam, uint32_t lParam)>
      directWindowProcedure;

  /// Is told of each WM_PAINT that PreprocessMessage has dispatched: for the status panes.
  std::function<void(WindowHandle)> afterPaint;

  /// The language of the file selector.
  bool isGerman = false;
};

inline EditorLink gEditorLink;

/// A program is running, so it is for the program to close a window whose close box is clicked.
/// Whoever starts a run sets this, and clears it afterwards.
inline bool gRunning = false;

}  // namespace zem
