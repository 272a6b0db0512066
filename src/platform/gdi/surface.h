#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/base/geometry.h"

namespace zem {

/// An index into the system palette.
using Pixel = uint8_t;

inline constexpr Pixel kBlackPixel = 0;
inline constexpr Pixel kWhitePixel = 255;

/// A rectangle of pixels, top row first and without padding, that remembers where it was drawn on.
class Surface {
 public:
  Surface() = default;
  Surface(int width, int height, Pixel fill = kBlackPixel);

  int Width() const { return width_; }
  int Height() const { return height_; }
  Rect Bounds() const { return {0, 0, width_, height_}; }

  /// Unchecked. Whoever writes through it calls AddDamage.
  Pixel* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
  const Pixel* Row(int y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }

  // These three clip to the surfaces and record their damage.

  /// Keeps the pixels at the top left. A DC on this surface must be aimed anew to reach new pixels.
  void Resize(int width, int height, Pixel fill = kWhitePixel);
  void Fill(Rect area, Pixel pixel);
  /// The source may be this surface, and the two areas may overlap.
  void Copy(Point to, const Surface& source, Rect from);

  /// The area must not be empty.
  void AddDamage(Rect area) {
    damage_ = {std::min(damage_.left, area.left), std::min(damage_.top, area.top),
               std::max(damage_.right, area.right), std::max(damage_.bottom, area.bottom)};
  }

  bool IsDamaged() const { return !damage_.IsEmpty(); }

  /// The bounds of all that was drawn since the last call; all zeros if nothing was.
  Rect TakeDamage() { return std::exchange(damage_, kNoDamage).Intersected(Bounds()); }

 private:
  /// Inside out, so that adding to it needs no test.
  static constexpr Rect kNoDamage{INT16_MAX, INT16_MAX, 0, 0};

  int width_ = 0;
  int height_ = 0;
  std::vector<Pixel> pixels_;
  Rect damage_ = kNoDamage;
};

}  // namespace zem
