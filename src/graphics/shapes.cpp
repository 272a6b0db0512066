// Points, lines, boxes, polygons, fills and curves.

#include <vector>

#include "common/error.h"
#include "graphics/arguments.h"
#include "graphics/graphics_handlers.h"
#include "graphics/graphics_state.h"
#include "numbers/engine.h"
#include "platform/base/constants.h"
#include "platform/gdi/gdi.h"
#include "strings/array.h"

namespace zem::graphics {
namespace {

constexpr uint32_t kMaxPolygonPoints = 16383;

// Also moves the current position, so a DRAW TO that follows starts its line at this point.
void Plot(Cursors& cursors) {
  const auto [x, y] = PopWords<2>(cursors);
  MoveTo(gOutputDc, x, y);
  SetPixel(gOutputDc, x, y, gTextColor);
}

void PlotWithoutMoving(Cursors& cursors) {
  const auto [x, y] = PopWords<2>(cursors);
  SetPixel(gOutputDc, x, y, gTextColor);
}

// PSET x, y, colour
void PlotInColor(Cursors& cursors) {
  const auto [x, y, color] = PopWords<3>(cursors);
  SetPixel(gOutputDc, x, y, PaletteIndex(color));
}

// POINT(x, y)
void ColorAtPoint(Cursors& cursors) {
  const auto [x, y] = PopWords<2>(cursors);
  // The result is an index into the DC's palette, the nearest entry to the pixel's colour, and not
  // an RGB value. PSET takes the same kind of number.
  cursors.PushLong(GetNearestPaletteIndex(GetDcPalette(gOutputDc), GetPixel(gOutputDc, x, y)));
}

void Line(Cursors& cursors) {
  const auto [x1, y1, x2, y2] = PopWords<4>(cursors);
  MoveTo(gOutputDc, x1, y1);
  LineTo(gOutputDc, x2, y2);
}

// GDI leaves the right and bottom edges out of a rectangle. One is added so that the second corner
// belongs to the box: for 10, 10, 20, 20 the call gets 21, 21.
void FilledBox(Cursors& cursors) {
  const auto [x1, y1, x2, y2] = PopWords<4>(cursors);
  Rectangle(gOutputDc, x1, y1, WithinPlane(x2 + 1), WithinPlane(y2 + 1));
}

/// PRBOX includes its second corner, and RBOX stops one pixel short of it.
template <int kBeyondCorner>
void RoundedBox(Cursors& cursors) {
  const auto [x1, y1, x2, y2] = PopWords<4>(cursors);
  // The corner ellipse measures a quarter of the box each way. Its sign follows the order of the
  // corners: x from 10 to 50 gives -10.
  RoundRect(gOutputDc, x1, y1, WithinPlane(x2 + kBeyondCorner), WithinPlane(y2 + kBeyondCorner),
            (x1 - x2) / 4, (y1 - y2) / 4);
}

// Draws only the outline of a filled figure, by running its handler with the null brush selected.
// The selection ends with the scope, also when the handler raises an error.
template <Handler kFigure>
void Hollow(Cursors& cursors) {
  const ScopedSelection noBrush(gOutputDc, GetStockObject(NULL_BRUSH));
  kFigure(cursors);
}

// FILL x, y [, border colour]
void Fill(Cursors& cursors) {
  const auto [x, y, border] = PopWords<3>(cursors);
  // A border of -1 stands for the current drawing colour, so it cannot be used as a palette index
  // here.
  FloodFill(gOutputDc, x, y, border == -1 ? gTextColor : PaletteIndex(border));
}

// Fills one axis of the points and leaves the other alone, so it is called once for each array. An
// array may be longer than needed; its further elements are ignored.
void ReadCoordinates(const ArrayView& array, int offset, std::span<Point> points,
                     int16_t Point::*axis) {
  if (array.Dimensions() != 1) RaiseError(ERR_NOT_ONE_DIMENSIONAL);
  if (array.Count() < points.size()) RaiseError(ERR_ARRAY_TOO_SMALL);
  const bool holdsDoubles = array.Type() == ArrayElementType::Float;
  for (uint32_t i = 0; i < points.size(); ++i) {
    const int32_t value = holdsDoubles ? FloatToLong(array.Elements<double>()[i]) : array.Long(i);
    // Only the low word of an element counts, and the sum is cut to 16 bits again: 65537 is read
    // as 1, and 32767 with an offset of 1 becomes -32768.
    points[i].*axis = static_cast<int16_t>(LowWord(value) + offset);
  }
}

// POLYLINE and POLYFILL count, x(), y() [OFFSET dx, dy]
template <auto kDraw>
void ThroughPoints(Cursors& cursors) {
  // The arguments come off the stack in reverse order. All are taken before the count is tested,
  // so a count of 0 leaves nothing behind.
  const auto [dx, dy] = PopWords<2>(cursors);
  const ValueSlot ys = cursors.Pop();
  const ValueSlot xs = cursors.Pop();
  const auto count = static_cast<uint32_t>(cursors.PopLong());
  // The count is unsigned by now, so a negative one is huge and fails here as well.
  if (count > kMaxPolygonPoints) RaiseError(ERR_POLYGON_TOO_COMPLEX);
  if (count == 0) return;

  std::vector<Point> points(count);
  ReadCoordinates(ArrayView(xs), dx, points, &Point::x);
  ReadCoordinates(ArrayView(ys), dy, points, &Point::y);
  kDraw(gOutputDc, points);
}

/// In sixteenths of a unit.
struct FinePoint {
  static constexpr int kFractionBits = 4;

  // The area needs 64 bits: word coordinates can lie 65535 units apart, which is 1048560
  // sixteenths, and the product of two such distances is far beyond 32 bits.
  int64_t x;
  int64_t y;

  static FinePoint Of(int x, int y) { return {x << kFractionBits, y << kFractionBits}; }
  FinePoint Halfway(FinePoint other) const { return {(x + other.x) >> 1, (y + other.y) >> 1}; }

  /// Twice the area of the triangle that it makes with the two others.
  int64_t AreaWith(FinePoint a, FinePoint b) const {
    return std::abs((a.x - x) * (b.y - y) - (a.y - y) * (b.x - x));
  }
};

/// Halves a cubic Bezier curve until its pieces are flat enough to be drawn as lines.
void DrawCurve(FinePoint p0, FinePoint p1, FinePoint p2, FinePoint p3, int splitsLeft) {
  // Compared with doubled areas in sixteenths, where a square unit counts 2 * 16 * 16 = 512. The
  // two triangles may thus cover just under 4 square units together.
  constexpr int kFlatArea = 2048;
  if (splitsLeft == 0 || p0.AreaWith(p1, p2) + p0.AreaWith(p3, p2) < kFlatArea) {
    // The line starts at the DC's current position, where the piece before it ended. That is why
    // p0 is not used here.
    LineTo(gOutputDc, static_cast<int>(p3.x >> FinePoint::kFractionBits),
           static_cast<int>(p3.y >> FinePoint::kFractionBits));
    return;
  }
  const FinePoint p01 = p0.Halfway(p1);
  const FinePoint p12 = p1.Halfway(p2);
  const FinePoint p23 = p2.Halfway(p3);
  const FinePoint p012 = p01.Halfway(p12);
  const FinePoint p123 = p12.Halfway(p23);
  // This point lies on the curve, and ends the first half and begins the second. The other
  // midpoints are the control points of the halves.
  const FinePoint middle = p012.Halfway(p123);
  // The first half has to be drawn first, since each line continues from the last one.
  DrawCurve(p0, p01, p012, middle, splitsLeft - 1);
  DrawCurve(middle, p123, p23, p3, splitsLeft - 1);
}

void Curve(Cursors& cursors) {
  // After so many, a piece of even the longest curve is a few units long.
  constexpr int kMaxSplits = 16;
  const auto [x0, y0, x1, y1, x2, y2, x3, y3] = PopWords<8>(cursors);
  // DrawCurve only calls LineTo, so the starting point must be set here.
  MoveTo(gOutputDc, x0, y0);
  DrawCurve(FinePoint::Of(x0, y0), FinePoint::Of(x1, y1), FinePoint::Of(x2, y2),
            FinePoint::Of(x3, y3), kMaxSplits);
}

}  // namespace

void InstallShapeHandlers(HandlerTable& table) {
  table.Add({
      {TK_PLOT, Plot},
      {TK_SETPIXEL, PlotWithoutMoving},
      {TK_PSET, PlotInColor},
      {TK_POINT, ColorAtPoint},
      {TK_LINE_DRAW, Line},
      {TK_DRAW_TO, CallOnOutput<LineTo, 2>},
      {TK_BOX, Hollow<FilledBox>},
      {TK_PBOX, FilledBox},
      {TK_RBOX, Hollow<RoundedBox<0>>},
      {TK_PRBOX, RoundedBox<1>},
      {TK_POLYLINE, ThroughPoints<Polyline>},
      {TK_POLYFILL, ThroughPoints<Polygon>},
      {TK_FILL, Fill},
      {TK_CURVE, Curve},
  });
}

}  // namespace zem::graphics
