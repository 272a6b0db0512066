/*
 * Draws pixels, lines, figures and flood fills on a DC. Calls with a fixed list of numbers hand
 * their record type and parameters to BeginCall, which yields the DC or null; calls with point
 * arrays find the DC themselves, place and check the points, and then write their own record.
 * Logical coordinates become surface spots before the raster code sees them, and shared helpers
 * fill with the brush and stroke with the pen. MoveTo and LineTo share the current position, which
 * the DC's state keeps in logical units.
 */
#include "platform/gdi/drawing.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/device/inks.h"
#include "platform/gdi/device/outlines.h"
#include "platform/gdi/device/recorder.h"
#include "platform/gdi/raster/flood.h"

namespace zem {

using namespace gdi;

namespace {

// Draws nothing if the DC gives no nib, so callers need not look at the pen first.
void Stroke(const Dc& dc, std::span<const Spot> path) {
  if (const std::optional<Nib> nib = NibOf(dc)) StrokePath(dc.GetCanvas(), *nib, path);
}

// Accepts the result of BeginCall as it is, null included. The corner is a size and not a place,
// so it goes through SizeToDevice and not ToSurface; an empty corner makes the plain rectangle.
bool DrawRounded(const Dc* dc, Rect rect, Point corner) {
  if (dc == nullptr) return false;
  const Spot cornerSize = dc->state.mapping.SizeToDevice({corner.x, corner.y});
  DrawFigure(dc->GetCanvas(), ToolsOf(*dc), {dc->ToSurface(rect), cornerSize});
  return true;
}

// Arc, Pie and Chord differ only in the record type and in how the curve is closed.
bool DrawSector(DcHandle handle, int function, ArcClosure closure, Rect rect, Point start,
                Point end) {
  const Dc* dc =
      BeginCall(handle, function,
                {rect.left, rect.top, rect.right, rect.bottom, start.x, start.y, end.x, end.y});
  if (dc == nullptr) return false;
  DrawArc(dc->GetCanvas(), ToolsOf(*dc), dc->ToSurface(rect), dc->ToSurface(start),
          dc->ToSurface(end), closure);
  return true;
}

std::optional<std::vector<Outline>> PlaceOutlines(const Dc& dc, std::span<const Point> points,
                                                  std::span<const int16_t> counts) {
  return SplitOutlines(points, counts, [&](Point point) { return dc.ToSurface(point); });
}

/// Nothing unless there are at least two points, and no more than a 16-bit count can tell.
std::optional<std::vector<Outline>> PlaceOutline(const Dc& dc, std::span<const Point> points) {
  if (points.size() < 2 || points.size() > INT16_MAX) return std::nullopt;
  // Exact only because of the check above: 40000 points would turn into a count of -25536.
  const auto count = static_cast<int16_t>(points.size());
  return PlaceOutlines(dc, points, {&count, 1});
}

// Fills before stroking, so that the pen's line lies over the edge of the interior. All outlines
// are scanned in one go, which lets the fill mode settle where they overlap, but each is stroked
// by itself. The outlines are changed on the way.
void DrawPolygons(const Dc& dc, std::vector<Outline>& outlines) {
  const Canvas canvas = dc.GetCanvas();
  if (const std::optional<Ink> ink = InkOf(dc, *dc.state.brush)) {
    ScanPolygons(outlines, dc.state.fillMode, canvas.Bounds(),
                 [&](int y, Span span) { canvas.FillRow(y, span, *ink); });
  }
  for (Outline& outline : outlines) {
    if (outline.empty()) continue;
    // A stroke leaves out its last point, so the first one is repeated to close the figure:
    // corners A, B, C become A, B, C, A, and the side from C to A is drawn too.
    outline.push_back(outline.front());
    Stroke(dc, outline);
  }
}

bool FloodFrom(const Dc* dc, Point seed, ColorRef color, FloodRule rule) {
  if (dc == nullptr) return false;
  // Without an ink from the brush the flood still runs, as R2_NOP leaves the pixels alone and
  // Flood can still give its result.
  const Ink ink = InkOf(*dc, *dc->state.brush).value_or(Ink(Tile(), R2_NOP));
  // The flood comes first and is run in any case; on a recording DC the call then succeeds
  // whatever the flood answers.
  return Flood(dc->GetCanvas(), dc->ToSurface(seed), rule, dc->PixelOf(color), ink) || dc->recorder;
}

}  // namespace

ColorRef SetPixel(DcHandle handle, int x, int y, ColorRef color) {
  // A colour takes two 16-bit parameters, high word first: 0x00112233 is passed as 0x0011 and
  // 0x2233.
  const Dc* dc = BeginCall(handle, META_SETPIXEL, {x, y, HighWord(color), LowWord(color)});
  if (dc == nullptr) return kInvalidColor;
  const Canvas canvas = dc->GetCanvas();
  const Spot spot = dc->ToSurface(x, y);
  if (!canvas.Contains(spot)) return kInvalidColor;

  const Pixel pixel = dc->PixelOf(color);
  // Plain copying does not depend on the old pixel, so it is stored directly; other mixes go
  // through an ink.
  if (dc->state.mix == R2_COPYPEN) [[likely]] {
    canvas.Pixels().Row(spot.y)[spot.x] = pixel;
    // Writing to the row bypasses the canvas, so the changed pixel has to be reported here.
    canvas.Pixels().AddDamage(Rect::At(spot.x, spot.y, 1, 1));
  } else {
    canvas.Plot(spot, Ink(Tile::Solid(pixel), dc->state.mix));
  }
  // Gives the device's colour for the pixel value, which may differ from the colour asked for.
  return dc->DeviceColors()[pixel];
}

ColorRef GetPixel(DcHandle handle, int x, int y) {
  // Reading changes nothing, so the DC is looked up without BeginCall and no record is involved.
  const Dc* dc = Find<Dc>(handle);
  if (dc == nullptr) return kInvalidColor;
  const Canvas canvas = dc->GetCanvas();
  const Spot spot = dc->ToSurface(x, y);
  if (!canvas.Contains(spot)) return kInvalidColor;
  return dc->DeviceColors()[canvas.Pixels().Row(spot.y)[spot.x]];
}

Point MoveTo(DcHandle handle, int x, int y) {
  Dc* dc = BeginCall(handle, META_MOVETO, {x, y});
  // On failure the answer is a default Point, which a caller cannot tell from a real position of
  // the same value.
  return dc != nullptr ? std::exchange(dc->state.position, {x, y}) : Point();
}

Point GetCurrentPosition(DcHandle dc) {
  return GetSetting(dc, &DcState::position);
}

bool LineTo(DcHandle handle, int x, int y) {
  Dc* dc = BeginCall(handle, META_LINETO, {x, y});
  if (dc == nullptr) return false;
  // Both ends are placed before the position is overwritten; the other way round, the line would
  // start at its own end.
  const Spot ends[] = {dc->ToSurface(dc->state.position), dc->ToSurface(x, y)};
  dc->state.position = {x, y};
  Stroke(*dc, ends);
  return true;
}

bool Polyline(DcHandle handle, std::span<const Point> points) {
  const Dc* dc = Find<Dc>(handle);
  // Placing the points also validates them, so a call with too few or too many fails before
  // anything is recorded.
  const auto outlines = dc != nullptr ? PlaceOutline(*dc, points) : std::nullopt;
  if (!outlines) return false;
  if (dc->recorder) dc->recorder->Write(Record(META_POLYLINE).Word(points.size()).Array(points));
  // PlaceOutline passes a single count, so the front outline is the whole line.
  Stroke(*dc, outlines->front());
  return true;
}

void LineDDA(int x1, int y1, int x2, int y2, const std::function<void(int x, int y)>& visit) {
  const Rect ends(x1, y1, x2, y2);
  const ThinLine line({ends.left, ends.top}, {ends.right, ends.bottom});
  // Needs no DC and no mapping; the callback gets the line's spots in the caller's own
  // coordinates.
  line.Walk({0, line.Steps()}, [&](Spot spot, int) { visit(spot.x, spot.y); });
}

bool Rectangle(DcHandle dc, int left, int top, int right, int bottom) {
  return DrawRounded(BeginCall(dc, META_RECTANGLE, {left, top, right, bottom}),
                     {left, top, right, bottom}, {});
}

bool RoundRect(DcHandle dc, int left, int top, int right, int bottom, int cornerWidth,
               int cornerHeight) {
  return DrawRounded(
      BeginCall(dc, META_ROUNDRECT, {left, top, right, bottom, cornerWidth, cornerHeight}),
      {left, top, right, bottom}, {cornerWidth, cornerHeight});
}

bool Ellipse(DcHandle handle, int left, int top, int right, int bottom) {
  const Dc* dc = BeginCall(handle, META_ELLIPSE, {left, top, right, bottom});
  if (dc == nullptr) return false;
  // The rectangle is mapped first and the ellipse derived from the resulting box, so that it fits
  // the box in surface pixels.
  const Box box = dc->ToSurface(Rect(left, top, right, bottom));
  DrawFigure(dc->GetCanvas(), ToolsOf(*dc), RoundedBox::Ellipse(box));
  return true;
}

bool Arc(DcHandle dc, int left, int top, int right, int bottom, int startX, int startY, int endX,
         int endY) {
  return DrawSector(dc, META_ARC, ArcClosure::Open, {left, top, right, bottom}, {startX, startY},
                    {endX, endY});
}

bool Pie(DcHandle dc, int left, int top, int right, int bottom, int startX, int startY, int endX,
         int endY) {
  return DrawSector(dc, META_PIE, ArcClosure::Pie, {left, top, right, bottom}, {startX, startY},
                    {endX, endY});
}

bool Chord(DcHandle dc, int left, int top, int right, int bottom, int startX, int startY, int endX,
           int endY) {
  return DrawSector(dc, META_CHORD, ArcClosure::Chord, {left, top, right, bottom}, {startX, startY},
                    {endX, endY});
}

bool Polygon(DcHandle handle, std::span<const Point> points) {
  const Dc* dc = Find<Dc>(handle);
  auto outlines = dc != nullptr ? PlaceOutline(*dc, points) : std::nullopt;
  if (!outlines) return false;
  if (dc->recorder) dc->recorder->Write(Record(META_POLYGON).Word(points.size()).Array(points));
  DrawPolygons(*dc, *outlines);
  return true;
}

bool PolyPolygon(DcHandle handle, std::span<const Point> points, std::span<const int16_t> counts) {
  const Dc* dc = Find<Dc>(handle);
  auto outlines = dc != nullptr ? PlaceOutlines(*dc, points, counts) : std::nullopt;
  if (!outlines) return false;
  if (dc->recorder) {
    // The sizes must be added up before DrawPolygons, which appends a closing point to each
    // outline. Only points covered by the counts are recorded: counts of 3 and 4 with ten points
    // store seven.
    size_t used = 0;
    for (const Outline& outline : *outlines) used += outline.size();
    dc->recorder->Write(
        Record(META_POLYPOLYGON).Word(counts.size()).Array(counts).Array(points.first(used)));
  }
  DrawPolygons(*dc, *outlines);
  return true;
}

bool FloodFill(DcHandle dc, int x, int y, ColorRef border) {
  return FloodFrom(BeginCall(dc, META_FLOODFILL, {x, y, HighWord(border), LowWord(border)}), {x, y},
                   border, FloodRule::UpToColor);
}

bool ExtFloodFill(DcHandle dc, int x, int y, ColorRef color, int type) {
  // Refuses an unknown type before BeginCall, so that it never gets as far as a record.
  if (type != FLOODFILLBORDER && type != FLOODFILLSURFACE) return false;
  return FloodFrom(BeginCall(dc, kMetaExtFloodFill, {x, y, HighWord(color), LowWord(color), type}),
                   {x, y}, color,
                   type == FLOODFILLBORDER ? FloodRule::UpToColor : FloodRule::WhileColor);
}

}  // namespace zem
