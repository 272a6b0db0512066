#pragma once

// Points, lines and figures. A line leaves out its last point, and a figure the right and bottom
// edges of its rectangle. Figures are outlined with the pen and filled with the brush.

#include <functional>
#include <span>

#include "platform/base/geometry.h"
#include "platform/base/handles.h"

namespace zem {

/// Both return the pixel's true colour, or kInvalidColor outside the clipping region.
ColorRef SetPixel(DcHandle dc, int x, int y, ColorRef color);
ColorRef GetPixel(DcHandle dc, int x, int y);

/// Returns the previous position.
Point MoveTo(DcHandle dc, int x, int y);
Point GetCurrentPosition(DcHandle dc);
bool LineTo(DcHandle dc, int x, int y);
bool Polyline(DcHandle dc, std::span<const Point> points);
void LineDDA(int x1, int y1, int x2, int y2, const std::function<void(int x, int y)>& visit);

bool Rectangle(DcHandle dc, int left, int top, int right, int bottom);
bool RoundRect(DcHandle dc, int left, int top, int right, int bottom, int cornerWidth,
               int cornerHeight);
bool Ellipse(DcHandle dc, int left, int top, int right, int bottom);

// Counter-clockwise from the direction of the start point to that of the end point; the whole
// ellipse if the two are the same.
bool Arc(DcHandle dc, int left, int top, int right, int bottom, int startX, int startY, int endX,
         int endY);
bool Pie(DcHandle dc, int left, int top, int right, int bottom, int startX, int startY, int endX,
         int endY);
bool Chord(DcHandle dc, int left, int top, int right, int bottom, int startX, int startY, int endX,
           int endY);

bool Polygon(DcHandle dc, std::span<const Point> points);
/// Fails if the counts add up to more points than there are.
bool PolyPolygon(DcHandle dc, std::span<const Point> points, std::span<const int16_t> counts);

bool FloodFill(DcHandle dc, int x, int y, ColorRef border);
bool ExtFloodFill(DcHandle dc, int x, int y, ColorRef color, int type);

}  // namespace zem
