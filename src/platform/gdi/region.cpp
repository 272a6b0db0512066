/*
 * Wraps a pixman region as a value type whose set operations work in place. Each compound operator
 * first estimates how intricate the result could become, then calls pixman and ends in Normalise.
 * That last step gives empty regions one form, on which comparison and the bounds rely.
 */
#include "platform/gdi/region.h"

#include <utility>
#include <vector>

#include "platform/base/constants.h"

namespace zem {
namespace {

// Rects() views pixman's boxes as Rect without copying, so the two must have the same layout.
static_assert(sizeof(pixman_box16_t) == sizeof(Rect));

pixman_box16_t BoxOf(Rect rect) {
  return {rect.left, rect.top, rect.right, rect.bottom};
}

struct Grid {
  size_t bands = 0;
  size_t widestBand = 0;
};

// Relies on the rectangles being sorted by band. Tops of 0, 0, 0, 5, 5 make two bands, the widest
// of three.
Grid GridOf(std::span<const Rect> rects) {
  Grid grid;
  for (size_t i = 0, inBand = 0; i < rects.size(); ++i) {
    if (i == 0 || rects[i].top != rects[i - 1].top) {
      ++grid.bands;
      inBand = 0;
    }
    grid.widestBand = std::max(grid.widestBand, ++inBand);
  }
  return grid;
}

/// Stripes across stripes multiply: two regions of 100 KB can make one of gigabytes.
bool AreTooIntricate(const Region& a, const Region& b) {
  constexpr size_t kAlwaysHarmless = 4096;
  constexpr size_t kMostCells = kAlwaysHarmless * kAlwaysHarmless;
  // With so few rectangles neither sum below can exceed 4096, so the product cannot pass the limit
  // and the count is skipped.
  if (a.Rects().size() + b.Rects().size() <= kAlwaysHarmless) return false;
  const Grid first = GridOf(a.Rects());
  const Grid second = GridOf(b.Rects());
  // 5000 upright stripes and 5000 level ones give 5001 * 5001, about 25 million cells, over the
  // limit of about 16.8 million.
  return (first.bands + second.bands) * (first.widestBand + second.widestBand) > kMostCells;
}

}  // namespace

Region::Region() {
  pixman_region_init(&pixels_);
}

Region::Region(Rect rect) : Region() {
  pixman_box16_t box = BoxOf(rect);
  if (!rect.IsEmpty()) pixman_region_init_with_extents(&pixels_, &box);
}

Region::Region(std::span<const Rect> rects) {
  std::vector<pixman_box16_t> boxes;
  boxes.reserve(rects.size());
  for (Rect rect : rects) {
    if (!rect.IsEmpty()) boxes.push_back(BoxOf(rect));
  }
  pixman_region_init_rects(&pixels_, boxes.data(), static_cast<int>(boxes.size()));
  Normalise();
}

Region::Region(const Region& other) : Region() {
  pixman_region_copy(&pixels_, &other.pixels_);
}

Region::Region(Region&& other) noexcept : Region() {
  // The other region gets the fresh empty one in exchange, so it remains valid to use and to
  // destroy.
  std::swap(pixels_, other.pixels_);
}

// The parameter is already a copy, so self-assignment works, and the old pixels are released with
// it.
Region& Region::operator=(Region other) noexcept {
  std::swap(pixels_, other.pixels_);
  return *this;
}

Region::~Region() {
  pixman_region_fini(&pixels_);
}

int Region::Complexity() const {
  if (IsEmpty()) return NULLREGION;
  return Rects().size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

std::span<const Rect> Region::Rects() const {
  int count = 0;
  const pixman_box16_t* boxes = pixman_region_rectangles(&pixels_, &count);
  return {reinterpret_cast<const Rect*>(boxes), static_cast<size_t>(count)};
}

bool Region::Contains(Point point) const {
  return pixman_region_contains_point(&pixels_, point.x, point.y, nullptr);
}

bool Region::Overlaps(Rect rect) const {
  pixman_box16_t box = BoxOf(rect);
  return !rect.IsEmpty() && pixman_region_contains_rectangle(&pixels_, &box) != PIXMAN_REGION_OUT;
}

Region Region::Moved(Point by) const {
  // Cutting comes before moving, so no coordinate can wrap. Moving right by 10 first cuts the
  // region at 32757.
  const Rect staysInPlane(INT16_MIN - std::min<int>(by.x, 0), INT16_MIN - std::min<int>(by.y, 0),
                          INT16_MAX - std::max<int>(by.x, 0), INT16_MAX - std::max<int>(by.y, 0));
  Region moved = *this & staysInPlane;
  // Translating an empty region would shift its bounds away from the zeros that Normalise gave it.
  if (!moved.IsEmpty()) pixman_region_translate(&moved.pixels_, by.x, by.y);
  return moved;
}

// What is too intricate comes out empty, as it does when pixman finds no memory.

Region& Region::operator|=(const Region& other) {
  if (AreTooIntricate(*this, other)) return *this = {};
  pixman_region_union(&pixels_, &pixels_, &other.pixels_);
  return Normalise();
}

Region& Region::operator&=(const Region& other) {
  if (AreTooIntricate(*this, other)) return *this = {};
  pixman_region_intersect(&pixels_, &pixels_, &other.pixels_);
  return Normalise();
}

Region& Region::operator-=(const Region& other) {
  if (AreTooIntricate(*this, other)) return *this = {};
  pixman_region_subtract(&pixels_, &pixels_, &other.pixels_);
  return Normalise();
}

bool Region::operator==(const Region& other) const {
  return pixman_region_equal(&pixels_, &other.pixels_);
}

Region& Region::Normalise() {
  // pixman can leave an empty result with bounds of no size at some other position, and its
  // comparison looks at the bounds.
  if (!pixman_region_not_empty(&pixels_)) pixman_region_clear(&pixels_);
  return *this;
}

}  // namespace zem
