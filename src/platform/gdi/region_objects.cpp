/*
 * Implements the region calls of GDI on Region values that live in objects registered under
 * handles. Creation puts corners in order, keeps shapes within kWholePlane and, for curves and
 * polygons, gathers rows in a RegionBuilder. Queries and combinations look up their handles first
 * and report failure if one is unknown. The painting calls check their handles, then record
 * themselves if the DC has a recorder, and then paint the region's rectangles.
 */
#include "platform/gdi/region_objects.h"

#include "platform/gdi/device/inks.h"
#include "platform/gdi/device/outlines.h"
#include "platform/gdi/device/recorder.h"

namespace zem {

using namespace gdi;

namespace {

Box Ordered(Rect rect) {
  return Box::Between({rect.left, rect.top}, {rect.right, rect.bottom});
}

/// The pixels that the figure would have if it were drawn without a pen.
RegionHandle CreateRoundedRegion(const RoundedBox& figure) {
  // The right and bottom edges come in by one, and the corner ellipse shrinks with them: an
  // ellipse in a box of 0 to 10 fills 0 to 9.
  const RoundedBox shape = figure.Grown(0, -1);
  RegionBuilder region(kWholePlane);
  for (int y = shape.Bounds().top; y < shape.Bounds().bottom; ++y) region.AddRow(y, shape.Row(y));
  return CreateRegionObject(region.Finish());
}

/// A region takes a rectangle for every other edge in every row, on the screen or far off it.
bool CanBeRegion(std::span<const Outline> outlines) {
  constexpr int64_t kMostCrossings = 1 << 22;
  int64_t crossings = 0;
  for (const Outline& outline : outlines) {
    for (size_t i = 0; i < outline.size(); ++i) {
      // The modulo joins the last point to the first, as outlines are closed. An edge counts once
      // for each row it spans, so a rectangle 100 high adds 200 crossings and level edges add
      // none. An empty outline never reaches the modulo.
      crossings += std::abs(outline[i].y - outline[(i + 1) % outline.size()].y);
    }
  }
  return crossings <= kMostCrossings;
}

void Paint(const Dc& dc, const Region& region, const std::optional<Ink>& ink) {
  // Having no ink is not an error: nothing is painted, and callers such as FillRgn still return
  // true.
  if (!ink) return;
  const Canvas canvas = dc.GetCanvas();
  // A region's rectangles are disjoint. An inverting ink depends on this, since a pixel painted
  // twice would get its old colour back.
  for (Rect rect : region.Rects()) canvas.Fill(dc.ToSurface(rect), *ink);
}

Region Eroded(const Region& region, Point by) {
  // A pixel stays if the ones by.x to its left and right belong to the region too. A row from 0 to
  // 10 with by.x = 2 is met with 2 to 12 and -2 to 8, which leaves 2 to 8. The second step does
  // the same vertically on that result.
  const Region across = region & region.Moved({by.x, 0}) & region.Moved({-by.x, 0});
  return across & across.Moved({0, by.y}) & across.Moved({0, -by.y});
}

}  // namespace

// The pointer leads into the registered object, so writing through it changes the region behind
// the handle. It is null if the handle names no region.
Region* FindRegion(RegionHandle handle) {
  RegionObject* object = Find<RegionObject>(handle);
  return object != nullptr ? &object->region : nullptr;
}

RegionHandle CreateRegionObject(Region region) {
  return Register(std::make_shared<RegionObject>(std::move(region)));
}

RegionHandle CreateRectRgn(int left, int top, int right, int bottom) {
  return CreateRectRgnIndirect({left, top, right, bottom});
}

RegionHandle CreateRectRgnIndirect(const Rect& rect) {
  return CreateRegionObject(Ordered(rect).ClippedTo(kWholePlane));
}

RegionHandle CreateEllipticRgn(int left, int top, int right, int bottom) {
  return CreateEllipticRgnIndirect({left, top, right, bottom});
}

RegionHandle CreateEllipticRgnIndirect(const Rect& rect) {
  return CreateRoundedRegion(RoundedBox::Ellipse(Ordered(rect)));
}

RegionHandle CreateRoundRectRgn(int left, int top, int right, int bottom, int cornerWidth,
                                int cornerHeight) {
  const Point corner(cornerWidth, cornerHeight);
  return CreateRoundedRegion({Ordered({left, top, right, bottom}), {corner.x, corner.y}});
}

RegionHandle CreatePolygonRgn(std::span<const Point> points, int fillMode) {
  const auto count = static_cast<int16_t>(points.size());
  // The one-element span refers to a local variable, which outlives the call.
  return CreatePolyPolygonRgn(points, {&count, 1}, fillMode);
}

RegionHandle CreatePolyPolygonRgn(std::span<const Point> points, std::span<const int16_t> counts,
                                  int fillMode) {
  const auto outlines = SplitOutlines(points, counts, [](Point at) { return Spot{at.x, at.y}; });
  // The size is checked before scanning, because the whole plane is scanned and the work grows
  // with the height of the edges. Refusal gives an empty handle.
  if (!outlines || !CanBeRegion(*outlines)) return {};
  RegionBuilder region(kWholePlane);
  ScanPolygons(*outlines, fillMode, kWholePlane, [&](int y, Span span) { region.AddRow(y, span); });
  return CreateRegionObject(region.Finish());
}

void SetRectRgn(RegionHandle handle, int left, int top, int right, int bottom) {
  // The region is replaced inside its object, so the handle stays the same. An unknown handle is
  // ignored.
  if (Region* region = FindRegion(handle)) {
    *region = Ordered({left, top, right, bottom}).ClippedTo(kWholePlane);
  }
}

int CombineRgn(RegionHandle resultHandle, RegionHandle firstHandle, RegionHandle secondHandle,
               int mode) {
  Region* result = FindRegion(resultHandle);
  const Region* first = FindRegion(firstHandle);
  // Copying needs no second region. The first one fills in, so that the null check below passes
  // whatever the second handle is.
  const Region* second = mode == RGN_COPY ? first : FindRegion(secondHandle);
  if (result == nullptr || first == nullptr || second == nullptr) return ERROR;
  // The result may be the same region as an operand: the operators build a separate Region, which
  // is assigned only when it is complete.
  switch (mode) {
    case RGN_AND:
      *result = *first & *second;
      break;
    case RGN_OR:
      *result = *first | *second;
      break;
    case RGN_XOR:
      *result = *first ^ *second;
      break;
    case RGN_DIFF:
      *result = *first - *second;
      break;
    case RGN_COPY:
      *result = *first;
      break;
    default:
      // An unknown mode leaves the result region as it was.
      return ERROR;
  }
  // A combination that is too intricate ends up empty and is thus reported as NULLREGION, not as
  // ERROR.
  return result->Complexity();
}

int OffsetRgn(RegionHandle handle, int dx, int dy) {
  Region* region = FindRegion(handle);
  if (region == nullptr) return ERROR;
  *region = region->Moved({dx, dy});
  // Measured after the move, since parts pushed off the plane are cut away and may leave a simpler
  // or an empty region.
  return region->Complexity();
}

int GetRgnBox(RegionHandle handle, Rect& box) {
  const Region* region = FindRegion(handle);
  // On failure `box` is not written.
  if (region == nullptr) return ERROR;
  box = region->Bounds();
  return region->Complexity();
}

bool EqualRgn(RegionHandle firstHandle, RegionHandle secondHandle) {
  const Region* first = FindRegion(firstHandle);
  const Region* second = FindRegion(secondHandle);
  // Two unknown handles do not count as equal.
  return first != nullptr && second != nullptr && *first == *second;
}

bool PtInRegion(RegionHandle handle, int x, int y) {
  const Region* region = FindRegion(handle);
  return region != nullptr && region->Contains({x, y});
}

bool RectInRegion(RegionHandle handle, const Rect& rect) {
  const Region* region = FindRegion(handle);
  // A rectangle that is empty, or becomes so when cut to the plane, overlaps nothing.
  return region != nullptr && region->Overlaps(Ordered(rect).ClippedTo(kWholePlane));
}

bool FillRgn(DcHandle handle, RegionHandle regionHandle, BrushHandle brushHandle) {
  const Dc* dc = Find<Dc>(handle);
  const Region* region = FindRegion(regionHandle);
  Brush* brush = Find<Brush>(brushHandle);
  if (dc == nullptr || region == nullptr || brush == nullptr) return false;
  // Recording does not replace painting; the code goes on to Paint either way.
  if (dc->recorder) dc->recorder->PaintRegion(META_FILLREGION, *region, brush);
  Paint(*dc, *region, InkOf(*dc, *brush));
  return true;
}

bool PaintRgn(DcHandle handle, RegionHandle regionHandle) {
  const Dc* dc = Find<Dc>(handle);
  const Region* region = FindRegion(regionHandle);
  if (dc == nullptr || region == nullptr) return false;
  if (dc->recorder) dc->recorder->PaintRegion(META_PAINTREGION, *region);
  // The brush is the one selected in the DC, so the record above names none.
  Paint(*dc, *region, InkOf(*dc, *dc->state.brush));
  return true;
}

bool FrameRgn(DcHandle handle, RegionHandle regionHandle, BrushHandle brushHandle, int width,
              int height) {
  const Dc* dc = Find<Dc>(handle);
  const Region* region = FindRegion(regionHandle);
  Brush* brush = Find<Brush>(brushHandle);
  if (dc == nullptr || region == nullptr || brush == nullptr) return false;
  const Point thickness(width, height);
  if (dc->recorder) dc->recorder->PaintRegion(META_FRAMEREGION, *region, brush, thickness);
  // The frame lies wholly inside the region. For a 10 by 10 square, width 2 and height 1 take away
  // an inner 6 by 8 and leave the border. With a thickness of zero the eroded region equals the
  // original and nothing is painted.
  Paint(*dc, *region - Eroded(*region, thickness), InkOf(*dc, *brush));
  return true;
}

bool InvertRgn(DcHandle handle, RegionHandle regionHandle) {
  const Dc* dc = Find<Dc>(handle);
  const Region* region = FindRegion(regionHandle);
  if (dc == nullptr || region == nullptr) return false;
  if (dc->recorder) dc->recorder->PaintRegion(META_INVERTREGION, *region);
  // R2_NOT depends on the target alone, so an empty tile will do. Inverting the same region again
  // restores the pixels.
  Paint(*dc, *region, Ink(Tile(), R2_NOT));
  return true;
}

}  // namespace zem
