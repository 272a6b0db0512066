#pragma once

// The colours and measures of the desktop.

#include <span>

#include "platform/base/geometry.h"
#include "platform/base/handles.h"

namespace zem {

/// 0 for an unknown index.
int GetSystemMetrics(int index);
ColorRef GetSysColor(int index);

/// Repaints every window.
void SetSysColors(std::span<const int16_t> indices, std::span<const ColorRef> colors);

/// A solid brush of a system colour. It is the desktop's: do not delete it.
BrushHandle GetSysColorBrush(int index);

}  // namespace zem
