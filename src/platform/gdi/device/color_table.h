#pragma once

#include <array>
#include <bitset>

#include "platform/gdi/palette.h"
#include "platform/gdi/surface.h"

namespace zem::gdi {

inline constexpr int kColorCount = 256;
/// Half of them lie at either end of the table.
inline constexpr int kStaticColorCount = 20;

using Colors = std::array<ColorRef, kColorCount>;

constexpr PaletteEntry EntryOf(ColorRef color) {
  return {static_cast<uint8_t>(color), static_cast<uint8_t>(color >> 8),
          static_cast<uint8_t>(color >> 16)};
}

constexpr ColorRef ColorOf(PaletteEntry entry) {
  return Rgb(entry.red, entry.green, entry.blue);
}

/// Where one of the static colours, counted from 0 to 19, lies.
constexpr Pixel StaticPixel(int index) {
  return static_cast<Pixel>(index < kStaticColorCount / 2 ? index : index - kStaticColorCount);
}

/// The static colours around an even spread of others.
const Colors& DefaultColors();

/// How different two colours look; 0 only if they are equal.
int Distance(ColorRef a, ColorRef b);

/// From 0 for black to 255 for white.
int Brightness(ColorRef color);

/// What the pixels of a device look like.
class ColorTable {
 public:
  ColorTable();

  const Colors& All() const { return colors_; }
  ColorRef operator[](Pixel pixel) const { return colors_[pixel]; }

  /// Changes with every change of the table, and is never the same for two tables.
  uint32_t Version() const { return version_; }

  /// An animated entry is never the nearest to anything, as its colour will not last.
  void Set(Pixel pixel, ColorRef color, bool animated = false);
  bool IsAnimated(Pixel pixel) const { return animated_[pixel]; }

  Pixel Nearest(ColorRef color) const;

 private:
  struct Match {
    uint32_t version = 0;
    ColorRef color = 0;
    Pixel pixel = 0;
  };
  static constexpr int kMatchBits = 12;

  Pixel Search(ColorRef color) const;

  Colors colors_;
  std::bitset<kColorCount> animated_;
  uint32_t version_;
  mutable std::array<Match, 1 << kMatchBits> matches_;
};

/// The system palette, which the screen and all colour bitmaps share.
ColorTable& ScreenColors();
const ColorTable& PrinterColors();

}  // namespace zem::gdi
