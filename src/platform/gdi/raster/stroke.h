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

/// The pixels of a line, without its last one. Each step goes one pixel along the longer axis.
class ThinLine {
 public:
  ThinLine(Spot from, Spot to)
      : from_(from), delta_(to - from), steps_(std::max(std::abs(delta_.x), std::abs(delta_.y))) {}

  int Steps() const { return steps_; }

  /// Steps outside the result are outside the rectangle.
  Span StepsWithin(Rect rect) const;

  /// Calls `visit` with the pixel and the number of each of those steps. The first is computed, so
  /// a line that begins far outside the canvas need not be walked up to it.
  template <typename Visit>
  void Walk(Span steps, Visit visit) const {
    if (steps.IsEmpty()) return;
    const Spot sign{delta_.x < 0 ? -1 : 1, delta_.y < 0 ? -1 : 1};
    const Spot ahead = IsFlat() ? Spot{sign.x, 0} : Spot{0, sign.y};
    const Spot aside = sign - ahead;
    const int drift = IsFlat() ? delta_.y : delta_.x;

    // Halves go to the lower coordinate, so that a line is the same from either end.
    const int64_t start = 2 * int64_t{std::abs(drift)} * steps.left + steps_ - (drift > 0);
    int error = static_cast<int>(start % (2 * steps_));
    Spot spot = from_ + ahead * steps.left + aside * static_cast<int>(start / (2 * steps_));
    for (int step = steps.left; step < steps.right; ++step) {
      visit(spot, step);
      spot = spot + ahead;
      error += 2 * std::abs(drift);
      if (error >= 2 * steps_) {
        error -= 2 * steps_;
        spot = spot + aside;
      }
    }
  }

 private:
  bool IsFlat() const { return std::abs(delta_.x) == steps_; }

  Spot from_;
  Spot delta_;
  int steps_;
};

/// Adds a line with round ends.
void AddWideLine(RegionBuilder& shape, Spot from, Spot to, int width);

/// Joins the points. A thin line leaves out the last one; a wide one paints no pixel twice.
void StrokePath(const Canvas& canvas, const Nib& nib, std::span<const Spot> path);

}  // namespace zem::gdi
