#pragma once

#include <optional>

#include "platform/base/geometry.h"
#include "platform/base/handles.h"

namespace zem {

/// Returns the former shape. The null cursor shows nothing.
CursorHandle SetCursor(CursorHandle cursor);

/// Counts up or down and returns the count; the cursor shows while it is not negative.
int ShowCursor(bool show);

Point GetCursorPos();
void SetCursorPos(int x, int y);

/// Keeps the position that programs see inside the rectangle.
void ClipCursor(std::optional<Rect> screenRect);

}  // namespace zem
