/*
 * Fills, copies and resizes a grid of palette indices, clipping each request before a row is
 * touched. A request that clips to nothing returns early and adds no damage. Resize copies the old
 * pixels into a new surface, then marks all of it as damaged.
 */
#include "platform/gdi/surface.h"

#include <cstring>

namespace zem {

Surface::Surface(int width, int height, Pixel fill)
    : width_(std::clamp(width, 0, INT16_MAX)),
      height_(std::clamp(height, 0, INT16_MAX)),
      pixels_(static_cast<size_t>(width_) * height_, fill) {}

void Surface::Resize(int width, int height, Pixel fill) {
  if (width == width_ && height == height_) return;
  Surface resized(width, height, fill);
  resized.Copy({0, 0}, *this, Bounds());
  *this = std::move(resized);
  damage_ = Bounds();
}

void Surface::Fill(Rect area, Pixel pixel) {
  area = area.Intersected(Bounds());
  if (area.IsEmpty()) return;
  const size_t width = area.Width();
  for (int y = area.top; y < area.bottom; ++y) std::memset(Row(y) + area.left, pixel, width);
  AddDamage(area);
}

void Surface::Copy(Point to, const Surface& source, Rect from) {
  // The shift is taken before clipping, so that cutting the source also moves the target's edge:
  // with from.left -5 and to.x 0, dx is 5 and copying starts at x 5.
  const int dx = to.x - from.left;
  const int dy = to.y - from.top;
  from = from.Intersected(source.Bounds());
  const int left = std::max(from.left + dx, 0);
  const int top = std::max(from.top + dy, 0);
  const int right = std::min(from.right + dx, width_);
  const int bottom = std::min(from.bottom + dy, height_);
  if (left >= right || top >= bottom) return;

  // Moving down goes from the bottom up, so that no row is overwritten before it is read.
  for (int i = 0; i < bottom - top; ++i) {
    const int y = dy > 0 ? bottom - 1 - i : top + i;
    std::memmove(Row(y) + left, source.Row(y - dy) + left - dx, right - left);
  }
  AddDamage({left, top, right, bottom});
}

}  // namespace zem
