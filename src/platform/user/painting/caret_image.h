#pragma once

#include "platform/base/handles.h"
#include "platform/gdi/region.h"

namespace zem::user {

/// The pixels of the screen that the caret inverts, as far as that layer shows there.
struct CaretImage {
  WindowHandle layer;
  Region pixels;

  bool operator==(const CaretImage&) const = default;
};

/// Empty while the caret is hidden or between two blinks.
CaretImage CurrentCaretImage();

/// Moves the caret with its window's contents, if it lies in the scrolled area.
void ScrollCaret(WindowHandle window, Rect area, Point by);

}  // namespace zem::user
