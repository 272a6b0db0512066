/*
 * Draws rectangles, rounded boxes, ellipses and arcs, mostly row by row. DrawFigure and DrawArc
 * build an OutlinedShape, which divides each row between the pen's rim and the brush's interior.
 * For arcs, a Sector then picks the pixels of those spans that lie between the two rays or beyond
 * the chord. Scans are cut to the canvas bounds first, so a huge shape costs only its visible
 * part.
 */
#include "platform/gdi/raster/figure.h"

#include <array>
#include <cmath>

namespace zem::gdi {
namespace {

/// A shape, divided between the pen and the brush.
class OutlinedShape {
 public:
  // The pen straddles the edge unless it is an inside frame: width 5 grows the shape by 2 and 2,
  // width 4 by 2 and 1. Without a pen the width is 0, so inner and outer are the same and the
  // brush gets everything.
  OutlinedShape(const RoundedBox& shape, const std::optional<Nib>& nib)
      : penWidth_(nib ? nib->width : 0),
        outer_(!nib               ? shape.Grown(0, -1)
               : nib->insideFrame ? shape
                                  : shape.Grown(penWidth_ / 2, (penWidth_ - 1) / 2)),
        inner_(outer_.Grown(-penWidth_, -penWidth_)) {}

  const RoundedBox& Outer() const { return outer_; }
  const RoundedBox& Inner() const { return inner_; }

  Span Interior(int y) const { return penWidth_ == 1 ? outer_.InnerRow(y) : inner_.Row(y); }

  /// The pen's pixels to the left and to the right of the interior.
  std::array<Span, 2> Rim(int y) const {
    const Span whole = outer_.Row(y);
    const Span interior = Interior(y);
    // Rows without interior belong wholly to the pen. The second span stays empty so that nothing
    // is painted twice.
    if (interior.IsEmpty()) return {whole, Span{}};
    return {Span{whole.left, interior.left}, Span{interior.right, whole.right}};
  }

 private:
  // The order of these fields matters, as outer_ is computed from penWidth_ and inner_ from both.
  int penWidth_;
  RoundedBox outer_;
  RoundedBox inner_;
};

/// A direction from the centre of a box, in half pixels and with y upwards.
struct Ray {
  int64_t x;
  int64_t y;

  /// Positive if the other ray lies less than half a turn counter-clockwise from this one.
  int64_t TurnTo(Ray other) const { return x * other.y - y * other.x; }
};

/// The part of an ellipse between two rays.
class Sector {
 public:
  // Rays in the same direction have a zero cross product and a dot product that is not negative,
  // and mean the whole ellipse. Opposite rays also give zero, but a negative dot product, and so
  // remain a half.
  Sector(Box box, Spot start, Spot end)
      : box_(box),
        start_(RayThrough(start)),
        end_(RayThrough(end)),
        opening_(start_.TurnTo(end_)),
        whole_(opening_ == 0 && start_.x * end_.x + start_.y * end_.y >= 0),
        first_(PointOnEdge(start_)),
        last_(PointOnEdge(end_)) {}

  Spot First() const { return first_; }
  Spot Last() const { return last_; }
  Spot Center() const { return {(box_.left + box_.right) >> 1, (box_.top + box_.bottom) >> 1}; }

  bool Contains(Spot spot) const {
    const Ray ray = RayThrough(spot);
    const bool afterStart = start_.TurnTo(ray) >= 0;
    const bool beforeEnd = ray.TurnTo(end_) >= 0;
    // Below half a turn a spot must pass both tests, otherwise one is enough. From east (1, 0) to
    // south (0, -1) the opening is -1, three quarters of a turn, and north-west (-1, 1) is inside
    // because it passes the first.
    return whole_ || (opening_ > 0 ? afterStart && beforeEnd : afterStart || beforeEnd);
  }

  /// Whether the spot lies on the arc's side of the chord.
  bool SegmentContains(Spot spot) const {
    // When both ends round to one pixel there is no chord to compare with, so the opening decides
    // between everything and nothing.
    if (first_ == last_) return opening_ <= 0;
    const Spot chord = last_ - first_;
    const Spot offset = spot - first_;
    // Spots have y downwards, hence the direction of the comparison. With first (10, 5) and last
    // (0, 5), spot (5, 2) gives 30 >= 0 and is inside, while (5, 8) gives -30. The chord itself
    // counts as inside.
    return int64_t{chord.x} * offset.y >= int64_t{chord.y} * offset.x;
  }

 private:
  Ray RayThrough(Spot spot) const {
    // Doubling keeps the centre whole: a box from 0 to 10 has its centre at 4.5, and x = 5 gives
    // 10 - 9 = 1.
    return {2 * spot.x - (box_.left + box_.right - 1), box_.top + box_.bottom - 1 - 2 * spot.y};
  }

  Spot PointOnEdge(Ray ray) const {
    const double a = (box_.Width() - 1) / 2.0;
    const double b = (box_.Height() - 1) / 2.0;
    // Scaling by the half axes makes the point lie on the ray itself. With a = 20, b = 10 and ray
    // (1, 1) the angle is about 63 degrees, which gives about 8.9 both ways.
    const double angle = std::atan2(static_cast<double>(ray.y) * a, static_cast<double>(ray.x) * b);
    return {box_.left + static_cast<int>(std::lround(a + a * std::cos(angle))),
            box_.top + static_cast<int>(std::lround(b - b * std::sin(angle)))};
  }

  Box box_;
  Ray start_;
  Ray end_;
  int64_t opening_;
  bool whole_;
  Spot first_;
  Spot last_;
};

/// Calls `visit` with each stretch of the span, within `limits`, whose pixels pass the test.
template <typename Test, typename Visit>
void ForEachRun(int y, Span span, Rect limits, Test test, Visit visit) {
  const int end = std::min<int>(span.right, limits.right);
  for (int x = std::max<int>(span.left, limits.left); x < end; ++x) {
    const int first = x;
    while (x < end && test(Spot{x, y})) ++x;
    if (x > first) visit(Span{first, x});
  }
}

void PaintRim(const Canvas& canvas, const Nib& nib, const RoundedBox& shape, int y, Span span) {
  if (nib.dashes == Nib::kUnbroken) return canvas.FillRow(y, span, nib.ink);
  const Rect visible = Box{span.left, y, span.right, y + 1}.ClippedTo(canvas.Bounds());
  for (int x = visible.left; x < visible.right; ++x) {
    // Dashes are counted from the shape's corner, not from the visible part, so clipping does not
    // shift them.
    const int step = shape.IsFlatAt({x, y}) ? x - shape.Bounds().left : y - shape.Bounds().top;
    nib.Plot(canvas, {x, y}, step);
  }
}

void DrawPlainRectangle(const Canvas& canvas, const FigureTools& tools, Box outer, Box inner) {
  if (tools.fill) canvas.Fill(inner, *tools.fill);
  if (!tools.nib) return;
  if (inner.IsEmpty()) return canvas.Fill(outer, tools.nib->ink);
  // The top and bottom sides take the corners, and the left and right ones only the rows between,
  // so an ink that mixes with the surface hits each pixel once.
  for (Box side : {Box{outer.left, outer.top, outer.right, inner.top},
                   Box{outer.left, inner.top, inner.left, inner.bottom},
                   Box{inner.right, inner.top, outer.right, inner.bottom},
                   Box{outer.left, inner.bottom, outer.right, outer.bottom}}) {
    canvas.Fill(side, tools.nib->ink);
  }
}

void FillSector(const Canvas& canvas, const Ink& ink, const OutlinedShape& shape,
                const Sector& sector, ArcClosure closure) {
  // DrawArc keeps Open away from here, so what is not a pie is cut by the chord.
  const auto inside = [&](Spot spot) {
    return closure == ArcClosure::Pie ? sector.Contains(spot) : sector.SegmentContains(spot);
  };
  const Rect area = shape.Outer().Bounds().ClippedTo(canvas.Bounds());
  for (int y = area.top; y < area.bottom; ++y) {
    ForEachRun(y, shape.Interior(y), area, inside, [&](Span run) { canvas.FillRow(y, run, ink); });
  }
}

template <typename Visit>
void ScanArc(const OutlinedShape& shape, const Sector& sector, Rect limits, Visit visit) {
  const auto inside = [&](Spot spot) { return sector.Contains(spot); };
  const Rect area = shape.Outer().Bounds().ClippedTo(limits);
  for (int y = area.top; y < area.bottom; ++y) {
    for (Span rim : shape.Rim(y)) {
      ForEachRun(y, rim, area, inside, [&](Span run) { visit(y, run); });
    }
  }
}

void OutlineSector(const Canvas& canvas, const Nib& nib, const OutlinedShape& shape,
                   const Sector& sector, ArcClosure closure) {
  std::vector<Spot> closingPath;
  if (closure == ArcClosure::Chord) closingPath = {sector.Last(), sector.First()};
  if (closure == ArcClosure::Pie) closingPath = {sector.Last(), sector.Center(), sector.First()};

  if (nib.width == 1) {
    ScanArc(shape, sector, canvas.Bounds(),
            [&](int y, Span run) { PaintRim(canvas, nib, shape.Outer(), y, run); });
    return StrokePath(canvas, nib, closingPath);
  }
  // The wide arc and its closing lines overlap where they meet. Gathering them in one region first
  // paints the overlap only once.
  RegionBuilder outline(canvas.Bounds());
  ScanArc(shape, sector, canvas.Bounds(), [&](int y, Span run) { outline.AddRow(y, run); });
  for (size_t i = 1; i < closingPath.size(); ++i) {
    AddWideLine(outline, closingPath[i - 1], closingPath[i], nib.width);
  }
  canvas.Fill(outline.Finish(), nib.ink);
}

}  // namespace

void DrawFigure(const Canvas& canvas, const FigureTools& tools, const RoundedBox& shape) {
  if (shape.Bounds().IsEmpty()) return;
  const OutlinedShape parts(shape, tools.nib);
  if (shape.IsRectangle() && (!tools.nib || tools.nib->dashes == Nib::kUnbroken)) {
    return DrawPlainRectangle(canvas, tools, parts.Outer().Bounds(), parts.Inner().Bounds());
  }
  const Rect area = parts.Outer().Bounds().ClippedTo(canvas.Bounds());
  for (int y = area.top; y < area.bottom; ++y) {
    if (tools.fill) canvas.FillRow(y, parts.Interior(y), *tools.fill);
    if (!tools.nib) continue;
    for (Span rim : parts.Rim(y)) PaintRim(canvas, *tools.nib, shape, y, rim);
  }
}

void DrawArc(const Canvas& canvas, const FigureTools& tools, Box box, Spot start, Spot end,
             ArcClosure closure) {
  if (box.IsEmpty()) return;
  const OutlinedShape shape(RoundedBox::Ellipse(box), tools.nib);
  // An inside frame has its pen's middle half a width within the box, and the closing lines should
  // end there.
  const int inset = tools.nib && tools.nib->insideFrame ? tools.nib->width / 2 : 0;
  const Sector sector(box.Inflated(-inset), start, end);
  if (tools.fill && closure != ArcClosure::Open) {
    FillSector(canvas, *tools.fill, shape, sector, closure);
  }
  if (tools.nib) OutlineSector(canvas, *tools.nib, shape, sector, closure);
}

}  // namespace zem::gdi
