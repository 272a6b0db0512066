#pragma once

// What a program's windows know of the editor. The editor keeps it up to date; without one, all of
// it stays empty.

#include "platform/base/handles.h"

namespace zem {

struct EditorLink {
  /// Owns pop-up menus and the file selector while the program has no window.
  WindowHandle window;

  /// The language of the file selector.
  bool isGerman = false;
};

inline EditorLink gEditorLink;

/// A program is running, so it is for the program to close a window whose close box is clicked.
/// Whoever starts a run sets this, and clears it afterwards.
inline bool gRunning = false;

}  // namespace zem
