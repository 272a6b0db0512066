/*
 * Turns a path into pixels in one of two ways, chosen by the nib's width. A wide path gathers the
 * rows of its segments in one RegionBuilder and fills the union once, so joints are not painted
 * twice. A thin path is walked pixel by pixel, and the dash position is carried from one segment
 * to the next.
 */
#include "platform/gdi/raster/stroke.h"

#include <cmath>
#include <limits>

namespace zem::gdi {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

/// A stretch of a row, in exact coordinates.
struct Interval {
  // The default is empty, low above high. The infinities are neutral for min and max, so the first
  // Include simply takes over the other interval.
  double low = kInfinity;
  double high = -kInfinity;

  void Include(Interval other) {
    if (other.low > other.high) return;
    low = std::min(low, other.low);
    high = std::max(high, other.high);
  }

  /// Keeps the x for which slope * x + offset lies between the two bounds.
  void Constrain(double slope, double offset, double lowest, double highest) {
    // Without a slope x has no influence: either every x fits or none does. It also keeps the
    // divisions below from dividing by zero.
    if (slope == 0) {
      if (offset < lowest || offset > highest) *this = {};
      return;
    }
    const double first = (lowest - offset) / slope;
    const double second = (highest - offset) / slope;
    low = std::max(low, std::min(first, second));
    high = std::min(high, std::max(first, second));
  }
};

Interval AcrossDisc(double centerX, double distance, double radius) {
  if (std::abs(distance) > radius) return {};
  const double half = std::sqrt(radius * radius - distance * distance);
  return {centerX - half, centerX + half};
}

/// Where row y meets the points that lie within `radius` of the line from (0, 0) to `end`.
Interval AcrossWideLine(Spot end, double y, double radius) {
  Interval covered;
  covered.Include(AcrossDisc(0, y, radius));
  covered.Include(AcrossDisc(end.x, y - end.y, radius));
  if (const double length = std::hypot(end.x, end.y); length > 0) {
    Interval shaft{-kInfinity, kInfinity};
    // The first constraint keeps x whose projection falls between the two ends, the second those
    // within `radius` of the line, both scaled by length to save a division. For end (4, 0) the
    // second has slope 0 and offset -4y, so it keeps rows with |y| <= radius.
    shaft.Constrain(end.x, y * end.y, 0, length * length);
    shaft.Constrain(end.y, -y * end.x, -radius * length, radius * length);
    covered.Include(shaft);
  }
  return covered;
}

void StrokeThinLine(const Canvas& canvas, const Nib& nib, Spot from, Spot to, unsigned firstStep) {
  if (nib.dashes == Nib::kUnbroken && from.y == to.y) {
    // Leftwards from 5 to 2 gives {3, 6}, pixels 3 to 5: the start is drawn, the end is not.
    const Span span = from.x <= to.x ? Span{from.x, to.x} : Span{to.x + 1, from.x + 1};
    return canvas.FillRow(from.y, span, nib.ink);
  }
  const ThinLine line(from, to);
  if (nib.dashes != Nib::kUnbroken) {
    return line.Walk(line.StepsWithin(canvas.Bounds()),
                     [&](Spot spot, int step) { nib.Plot(canvas, spot, firstStep + step); });
  }
  // Marking the damage once costs far less than marking it with each pixel.
  canvas.ForEachPiece(Box::Between(from, to).Inflated(1), [&](Rect piece) {
    Surface& surface = canvas.Pixels();
    line.Walk(line.StepsWithin(piece), [&](Spot spot, int) {
      // StepsWithin only limits the longer axis, so the other one is tested here.
      if (Box::Of(piece).Contains(spot)) nib.ink.PaintPixel(surface.Row(spot.y), spot.x, spot.y);
    });
    surface.AddDamage(piece);
  });
}

}  // namespace

Span ThinLine::StepsWithin(Rect rect) const {
  const bool flat = IsFlat();
  const int start = flat ? from_.x : from_.y;
  const Span limits = flat ? Span{rect.left, rect.right} : Span{rect.top, rect.bottom};
  // Going backwards, start 10 and limits 0 to 8 give steps 3 to 10, which are the pixels 7 down to
  // 0.
  const Span steps = (flat ? delta_.x : delta_.y) > 0
                         ? Span{limits.left - start, limits.right - start}
                         : Span{start - limits.right + 1, start - limits.left + 1};
  return {std::max(steps.left, 0), std::min(steps.right, steps_)};
}

void AddWideLine(RegionBuilder& shape, Spot from, Spot to, int width) {
  // An even width cannot be centred on a pixel: the extra one goes to the left and above.
  const double shift = width % 2 == 0 ? 0.5 : 0;
  // For width 2 the radius is 0.9 and the shift 0.5, so a horizontal line covers the rows at -1
  // and 0, but not at 1.
  const double radius = width / 2.0 - 0.1;
  const Rect area = Box::Between(from, to).Inflated(width / 2 + 1).ClippedTo(shape.Limits());
  for (int y = area.top; y < area.bottom; ++y) {
    const Interval covered = AcrossWideLine(to - from, y - from.y + shift, radius);
    if (covered.low > covered.high) continue;
    shape.AddRow(y, {from.x + static_cast<int>(std::ceil(covered.low - shift)),
                     from.x + static_cast<int>(std::floor(covered.high - shift)) + 1});
  }
}

void StrokePath(const Canvas& canvas, const Nib& nib, std::span<const Spot> path) {
  if (nib.width > 1) {
    RegionBuilder shape(canvas.Bounds());
    for (size_t i = 1; i < path.size(); ++i) AddWideLine(shape, path[i - 1], path[i], nib.width);
    return canvas.Fill(shape.Finish(), nib.ink);
  }
  unsigned step = 0;
  for (size_t i = 1; i < path.size(); ++i) {
    StrokeThinLine(canvas, nib, path[i - 1], path[i], step);
    // After a segment of 30 steps the next one begins at step 6 of the pattern.
    step = (step + ThinLine(path[i - 1], path[i]).Steps()) % Nib::kDashPeriod;
  }
}

}  // namespace zem::gdi
