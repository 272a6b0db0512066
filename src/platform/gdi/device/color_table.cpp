#include "platform/gdi/device/color_table.h"

#include <climits>

#include "platform/gdi/window_dc.h"

namespace zem {
namespace gdi {
namespace {

constexpr ColorRef kWhite = Rgb(255, 255, 255);

constexpr ColorRef kStaticColors[kStaticColorCount] = {
    Rgb(0, 0, 0),       Rgb(128, 0, 0),     Rgb(0, 128, 0),     Rgb(128, 128, 0),
    Rgb(0, 0, 128),     Rgb(128, 0, 128),   Rgb(0, 128, 128),   Rgb(192, 192, 192),
    Rgb(192, 220, 192), Rgb(166, 202, 240), Rgb(255, 251, 240), Rgb(160, 160, 164),
    Rgb(128, 128, 128), Rgb(255, 0, 0),     Rgb(0, 255, 0),     Rgb(255, 255, 0),
    Rgb(0, 0, 255),     Rgb(255, 0, 255),   Rgb(0, 255, 255),   kWhite,
};

/// Programs like to count colours from 0 to 15, so the spread begins with six that stand apart.
constexpr ColorRef kVividColors[] = {
    Rgb(51, 255, 51),  Rgb(255, 255, 51), Rgb(51, 51, 255),
    Rgb(255, 51, 255), Rgb(51, 255, 255), Rgb(255, 153, 0),
};

/// A cube of 6 x 6 x 6 colours and a ramp of greys. Opposite colours lie at opposite ends, so that
/// inverting a pixel's bits inverts its colour.
Colors MakeDefaultColors() {
  Colors colors{};
  for (int i = 0; i < kStaticColorCount; ++i) colors[StaticPixel(i)] = kStaticColors[i];

  int next = kStaticColorCount / 2;
  const auto addPair = [&](ColorRef color) {
    if (std::find(colors.begin(), colors.end(), color) != colors.end()) return;
    colors[kColorCount - 1 - next] = color ^ kWhite;
    colors[next++] = color;
  };
  for (ColorRef color : kVividColors) addPair(color);
  for (int i = 0; i < 6 * 6 * 6; ++i) addPair(Rgb(i / 36 * 51, i / 6 % 6 * 51, i % 6 * 51));

  for (int grey = 8; grey < 256; grey += 8) {
    const bool isStatic = grey == 128 || grey == 160 || grey == 192;
    if (!isStatic) colors[next++] = Rgb(grey, grey, grey);
  }
  return colors;
}

uint32_t NewVersion() {
  static uint32_t latest = 0;
  return ++latest;
}

}  // namespace

const Colors& DefaultColors() {
  static const Colors colors = MakeDefaultColors();
  return colors;
}

int Distance(ColorRef a, ColorRef b) {
  const int red = EntryOf(a).red - EntryOf(b).red;
  const int green = EntryOf(a).green - EntryOf(b).green;
  const int blue = EntryOf(a).blue - EntryOf(b).blue;
  return red * red + green * green + blue * blue;
}

int Brightness(ColorRef color) {
  const PaletteEntry entry = EntryOf(color);
  return (30 * entry.red + 59 * entry.green + 11 * entry.blue) / 100;
}

ColorTable::ColorTable() : colors_(DefaultColors()), version_(NewVersion()) {}

void ColorTable::Set(Pixel pixel, ColorRef color, bool animated) {
  if (colors_[pixel] == color && animated_[pixel] == animated) return;
  colors_[pixel] = color;
  animated_[pixel] = animated;
  version_ = NewVersion();
}

Pixel ColorTable::Nearest(ColorRef color) const {
  constexpr uint32_t kScatter = 0x9E3779B1;
  Match& match = matches_[color * kScatter >> (32 - kMatchBits)];
  if (match.version != version_ || match.color != color) match = {version_, color, Search(color)};
  return match.pixel;
}

Pixel ColorTable::Search(ColorRef color) const {
  Pixel best = 0;
  int bestDistance = INT_MAX;
  // Starting among the upper static colours lets all of those win against an equal.
  for (int i = 0; i < kColorCount && bestDistance > 0; ++i) {
    const auto pixel = static_cast<Pixel>(i - kStaticColorCount / 2);
    const int distance = Distance(color, colors_[pixel]);
    if (distance < bestDistance && !animated_[pixel]) {
      best = pixel;
      bestDistance = distance;
    }
  }
  return best;
}

ColorTable& ScreenColors() {
  static ColorTable table;
  return table;
}

const ColorTable& PrinterColors() {
  static const ColorTable table;
  return table;
}

}  // namespace gdi

const std::array<ColorRef, 256>& SystemPaletteColors() {
  return gdi::ScreenColors().All();
}

uint32_t SystemPaletteVersion() {
  return gdi::ScreenColors().Version();
}

Pixel NearestPixel(ColorRef color) {
  return gdi::ScreenColors().Nearest(color);
}

}  // namespace zem
