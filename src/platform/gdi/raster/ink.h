#pragma once

#include <array>
#include <cstdint>

#include "platform/gdi/surface.h"

namespace zem::gdi {

inline constexpr int kPatternSize = 8;

/// Eight pixels side by side, the leftmost in the lowest byte.
using Octet = uint64_t;

constexpr Octet Repeat(Pixel pixel) {
  return pixel * Octet{0x0101010101010101};
}

/// All ones or all zeros, as that bit of a raster operation's truth table says.
constexpr Octet TruthMask(unsigned table, int bit) {
  return (table >> bit & 1) != 0 ? ~Octet{0} : 0;
}

constexpr Octet Choose(Octet selector, Octet whereSet, Octet whereClear) {
  return whereClear ^ (selector & (whereSet ^ whereClear));
}

/// 8 x 8 pixels that tile a surface from its top left corner.
struct Tile {
  std::array<Octet, kPatternSize> rows{};
  /// All ones in the pixels that leave the surface as it is.
  std::array<Octet, kPatternSize> holes{};

  static Tile Solid(Pixel pixel);

  /// The eight pixels that begin at that place of the surface.
  Octet At(int x, int y) const { return std::rotr(rows[y & 7], 8 * (x & 7)); }
};

/// What painting does to a pixel. Every mix of a colour with the surface comes down to keeping
/// some of its bits and then flipping some.
class Ink {
 public:
  explicit Ink(Pixel pixel);
  /// `mix` is one of the R2_ modes.
  Ink(const Tile& tile, int mix);

  /// Whether the result is the same whatever was there.
  bool IsOpaque() const { return keep_ == decltype(keep_){}; }

  void PaintPixel(Pixel* row, int x, int y) const {
    const int shift = 8 * (x & 7);
    row[x] = static_cast<Pixel>((row[x] & keep_[y & 7] >> shift) ^ flip_[y & 7] >> shift);
  }

  void PaintRow(Pixel* row, int left, int right, int y) const;

 private:
  std::array<Octet, kPatternSize> keep_{};
  std::array<Octet, kPatternSize> flip_{};
};

}  // namespace zem::gdi
