#pragma once

#include "platform/base/geometry.h"
#include "platform/base/handles.h"

namespace zem {

/// A new bitmap with the DC's pixels between two opposite corners, both included. Raises
/// ERR_OUT_OF_MEMORY if it cannot be made.
BitmapHandle CopyRectangle(DcHandle dc, Point first, Point second);

}  // namespace zem
