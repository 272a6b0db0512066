#pragma once

#include <cstdlib>
#include <optional>
#include <span>

#include "platform/gdi/raster/canvas.h"
#include "platform/gdi/raster/region_builder.h"

namespace zem::gdi {

/// A pen as the device sees it.
struct Nib {
  static constexpr int kDashPeriod = 24;
  static constexpr uint32_t kUnbroken = (1 << kDashPeriod) - 1;

  Ink ink;
  int width = 1;
  /// A wide outline stays inside its figure's box instead of straddling the edge.
  bool insideFrame = false;
  /// One bit for each pixel along a line of width 1, the first in the lowest.
  uint32_t dashes = kUnbroken;
  /// What goes between the dashes.
  std::optional<Ink> gapInk;

  /// Draws the pixel that lies so many steps along a line.
  void Plot(const Canvas& canvas, Spot spot, unsigned step) const {
    if ((dashes >> step % kDashPeriod & 1) != 0) {
      canvas.Plot(spot, ink);
    } else if (gapInk) {
      canvas.Plot(spot, *gapInk);
    }
  }
};

/// The pixels of a line, without its last one. Each is computed by itself, so that a line which
/// begins far outside the canvas need not be walked up to it.
class ThinLine {
 public:
  ThinLine(Spot from, Spot to)
      : from_(from), delta_(to - from), steps_(std::max(std::abs(delta_.x), std::abs(delta_.y))) {}

  int Steps() const { return steps_; }

  Spot At(int step) const {
    return {from_.x + Advance(delta_.x, step), from_.y + Advance(delta_.y, step)};
  }

  /// Steps outside the result are outside the rectangle.
  Span StepsWithin(Rect rect) const;

 private:
  int Advance(int distance, int step) const {
    if (std::abs(distance) == steps_) return distance < 0 ? -step : step;
    // Halves go to the lower coordinate, so that a line is the same from either end.
    const int64_t doubled = 2 * int64_t{std::abs(distance)} * step + steps_ - (distance > 0);
    const auto length = static_cast<int>(doubled / (2 * steps_));
    return distance < 0 ? -length : length;
  }

  Spot from_;
  Spot delta_;
  int steps_;
};

/// Adds a line with round ends.
void AddWideLine(RegionBuilder& shape, Spot from, Spot to, int width);

/// Joins the points. A thin line leaves out the last one; a wide one paints no pixel twice.
void StrokePath(const Canvas& canvas, const Nib& nib, std::span<const Spot> path);

}  // namespace zem::gdi
