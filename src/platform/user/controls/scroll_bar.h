#pragma once

// Scroll bars. `bar` is SB_HORZ or SB_VERT for a window's own, and SB_CTL for a control.

#include <cstdint>

#include "platform/base/handles.h"

namespace zem {

int GetScrollPos(WindowHandle window, int bar);

/// Keeps the position inside the range, and returns the earlier one.
int SetScrollPos(WindowHandle window, int bar, int position, bool redraw);

bool GetScrollRange(WindowHandle window, int bar, int16_t& minimum, int16_t& maximum);

/// An empty range hides a window's own bar, and any other shows it.
bool SetScrollRange(WindowHandle window, int bar, int minimum, int maximum, bool redraw);

/// Also takes SB_BOTH.
bool ShowScrollBar(WindowHandle window, int bar, bool show);

}  // namespace zem
