#pragma once

#include <pixman.h>

#include <span>

#include "platform/base/geometry.h"

namespace zem {

/// A set of pixels, as a value. One that is a single rectangle allocates nothing.
class Region {
 public:
  Region();
  Region(Rect rect);  // A rectangle is a region.
  /// The union of the rectangles.
  explicit Region(std::span<const Rect> rects);
  Region(const Region& other);
  Region(Region&& other) noexcept;
  Region& operator=(Region other) noexcept;
  ~Region();

  bool IsEmpty() const { return Bounds().IsEmpty(); }
  /// True also if it is empty.
  bool IsRectangle() const { return pixels_.data == nullptr || IsEmpty(); }
  /// NULLREGION, SIMPLEREGION or COMPLEXREGION.
  int Complexity() const;

  Rect Bounds() const {
    const pixman_box16_t& box = pixels_.extents;
    return {box.x1, box.y1, box.x2, box.y2};
  }

  /// Disjoint, in bands of equal top and bottom from the top down, and from the left in each band.
  std::span<const Rect> Rects() const;

  bool Contains(Point point) const;
  bool Overlaps(Rect rect) const;

  /// What would leave the 16-bit plane is cut off.
  Region Moved(Point by) const;

  Region& operator|=(const Region& other);
  Region& operator&=(const Region& other);
  Region& operator-=(const Region& other);

  friend Region operator|(Region a, const Region& b) { return std::move(a |= b); }
  friend Region operator&(Region a, const Region& b) { return std::move(a &= b); }
  friend Region operator-(Region a, const Region& b) { return std::move(a -= b); }
  friend Region operator^(const Region& a, const Region& b) { return (a - b) | (b - a); }
  bool operator==(const Region& other) const;

 private:
  /// Gives every empty region the same form, with bounds of all zeros.
  Region& Normalise();

  // pixman takes even the regions that it only reads through plain pointers.
  mutable pixman_region16_t pixels_;
};

}  // namespace zem
