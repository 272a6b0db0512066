#pragma once

// Mapping can carry a point far beyond 16 bits, and a figure must keep its form there. So shapes
// are described in these wider types, and become Points and Rects only once they are clipped.

#include <algorithm>

#include "platform/base/geometry.h"

namespace zem::gdi {

/// Coordinates stay within this, so that products of their differences fit into 64 bits.
inline constexpr int kPlaneLimit = 1 << 24;

struct Spot {
  int x = 0;
  int y = 0;

  friend bool operator==(Spot, Spot) = default;
  friend Spot operator+(Spot a, Spot b) { return {a.x + b.x, a.y + b.y}; }
  friend Spot operator*(Spot a, int times) { return {a.x * times, a.y * times}; }
  friend Spot operator-(Spot a, Spot b) { return {a.x - b.x, a.y - b.y}; }
};

/// The pixels of a row from `left` up to, but without, `right`.
struct Span {
  int left = 0;
  int right = 0;

  bool IsEmpty() const { return right <= left; }
};

struct Box {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  static Box Of(Rect rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

  static Box Between(Spot a, Spot b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  }

  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  bool Contains(Spot at) const {
    return at.x >= left && at.x < right && at.y >= top && at.y < bottom;
  }
  Box Moved(Spot by) const { return {left + by.x, top + by.y, right + by.x, bottom + by.y}; }
  Box Inflated(int by) const { return {left - by, top - by, right + by, bottom + by}; }

  /// All zeros if the two do not overlap.
  Rect ClippedTo(Rect limits) const {
    const Box common{std::max<int>(left, limits.left), std::max<int>(top, limits.top),
                     std::min<int>(right, limits.right), std::min<int>(bottom, limits.bottom)};
    return common.IsEmpty() ? Rect() : Rect(common.left, common.top, common.right, common.bottom);
  }
};

inline constexpr Rect kWholePlane{INT16_MIN, INT16_MIN, INT16_MAX, INT16_MAX};

}  // namespace zem::gdi
