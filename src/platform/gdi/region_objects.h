#pragma once

// Regions behind handles. An int result is the region's complexity, or ERROR.

#include <span>

#include "platform/base/geometry.h"
#include "platform/base/handles.h"

namespace zem {

RegionHandle CreateRectRgn(int left, int top, int right, int bottom);
RegionHandle CreateRectRgnIndirect(const Rect& rect);
RegionHandle CreateEllipticRgn(int left, int top, int right, int bottom);
RegionHandle CreateEllipticRgnIndirect(const Rect& rect);
RegionHandle CreateRoundRectRgn(int left, int top, int right, int bottom, int cornerWidth,
                                int cornerHeight);
RegionHandle CreatePolygonRgn(std::span<const Point> points, int fillMode);
/// Fails if the counts add up to more points than there are.
RegionHandle CreatePolyPolygonRgn(std::span<const Point> points, std::span<const int16_t> counts,
                                  int fillMode);

void SetRectRgn(RegionHandle region, int left, int top, int right, int bottom);
int CombineRgn(RegionHandle result, RegionHandle first, RegionHandle second, int mode);
int OffsetRgn(RegionHandle region, int dx, int dy);
int GetRgnBox(RegionHandle region, Rect& box);
bool EqualRgn(RegionHandle first, RegionHandle second);
bool PtInRegion(RegionHandle region, int x, int y);
bool RectInRegion(RegionHandle region, const Rect& rect);

// These take the region to be in logical coordinates.
bool FillRgn(DcHandle dc, RegionHandle region, BrushHandle brush);
bool PaintRgn(DcHandle dc, RegionHandle region);
bool FrameRgn(DcHandle dc, RegionHandle region, BrushHandle brush, int width, int height);
bool InvertRgn(DcHandle dc, RegionHandle region);

}  // namespace zem
