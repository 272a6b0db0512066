#include "platform/gdi/raster/rounded_box.h"

#include <cmath>

namespace zem::gdi {
namespace {

/// A pixel counts as inside if the curve cuts off no more of it than this. Slightly under a half,
/// which keeps the smallest circles round.
constexpr double kTolerance = 0.35;

/// How far the pixel's centre lies beyond the straight part of the box, along one axis.
double DepthInCorner(int position, int first, int end, int cornerSize) {
  return std::max(0.0, cornerSize / 2.0 - 0.5 - std::min(position - first, end - 1 - position));
}

}  // namespace

RoundedBox::RoundedBox(Box box, Spot corner)
    : box_(box),
      corner_{std::min(std::abs(corner.x), std::max(box.Width(), 0)),
              std::min(std::abs(corner.y), std::max(box.Height(), 0))} {}

RoundedBox RoundedBox::Grown(int leftAndTop, int rightAndBottom) const {
  const Box box{box_.left - leftAndTop, box_.top - leftAndTop, box_.right + rightAndBottom,
                box_.bottom + rightAndBottom};
  if (IsRectangle()) return {box, {}};
  const int growth = leftAndTop + rightAndBottom;
  return {box, {std::max(corner_.x + growth, 0), std::max(corner_.y + growth, 0)}};
}

Span RoundedBox::Row(int y) const {
  if (y < box_.top || y >= box_.bottom) return {};
  const double depth = DepthInCorner(y, box_.top, box_.bottom, corner_.y);
  if (depth < 1 || IsRectangle()) return {box_.left, box_.right};

  const double sine = 2 * depth / corner_.y;
  const double cutOff = corner_.x / 2.0 * (1 - std::sqrt(1 - sine * sine));
  const int inset = std::min(static_cast<int>(std::ceil(cutOff - kTolerance)), (corner_.x - 1) / 2);
  return {box_.left + inset, box_.right - inset};
}

Span RoundedBox::InnerRow(int y) const {
  const Span above = Row(y - 1);
  const Span row = Row(y);
  const Span below = Row(y + 1);
  if (above.IsEmpty() || below.IsEmpty()) return {};
  return {std::max({above.left, row.left + 1, below.left}),
          std::min({above.right, row.right - 1, below.right})};
}

bool RoundedBox::IsFlatAt(Spot spot) const {
  if (spot.y == box_.top || spot.y == box_.bottom - 1) return true;
  const double across = DepthInCorner(spot.x, box_.left, box_.right, corner_.x);
  const double down = DepthInCorner(spot.y, box_.top, box_.bottom, corner_.y);
  return across * corner_.y * corner_.y < down * corner_.x * corner_.x;
}

}  // namespace zem::gdi
