#pragma once

// A DC's clipping region. An int result is the complexity of what can now be drawn on, or ERROR.

#include "platform/base/geometry.h"
#include "platform/base/handles.h"

namespace zem {

/// Copies the region, which is in device coordinates. A null handle ends clipping.
int SelectClipRgn(DcHandle dc, RegionHandle region);
int IntersectClipRect(DcHandle dc, int left, int top, int right, int bottom);
int ExcludeClipRect(DcHandle dc, int left, int top, int right, int bottom);
int OffsetClipRgn(DcHandle dc, int dx, int dy);
int GetClipBox(DcHandle dc, Rect& box);
bool PtVisible(DcHandle dc, int x, int y);
bool RectVisible(DcHandle dc, const Rect& rect);

}  // namespace zem
