#include "platform/gdi/device/inks.h"

namespace zem::gdi {
namespace {

constexpr uint32_t DashesOf(int style) {
  switch (style) {
    case PS_DASH:
      return 0b000000'111111111111111111;
    case PS_DOT:
      return 0b000'111'000'111'000'111'000'111;
    case PS_DASHDOT:
      return 0b000000'111'000000'111111111;
    case PS_DASHDOTDOT:
      return 0b000'111'000'111'000'111111111;
    default:
      return Nib::kUnbroken;
  }
}

using TileRows = std::array<Octet, kPatternSize>;

/// Shifts a pattern so that its corner falls on the DC's brush origin.
TileRows Aligned(const Dc& dc, const TileRows& pattern) {
  const Spot corner = dc.Origin() + Spot{dc.state.brushOrigin.x, dc.state.brushOrigin.y};
  TileRows rows;
  for (int y = 0; y < kPatternSize; ++y) {
    rows[(y + corner.y) & 7] = std::rotl(pattern[y], 8 * (corner.x & 7));
  }
  return rows;
}

template <typename PixelAt>
TileRows MakeRows(const Dc& dc, PixelAt pixelAt) {
  TileRows rows{};
  for (int y = 0; y < kPatternSize; ++y) {
    for (int x = 0; x < kPatternSize; ++x) rows[y] |= Octet{pixelAt(x, y)} << 8 * x;
  }
  return Aligned(dc, rows);
}

/// All ones where a hatch or a monochrome pattern shows the background.
TileRows BackgroundMask(const Dc& dc, const Brush& brush) {
  // Spreads the bits over the eight bytes, the highest into the lowest.
  constexpr Octet kSpreadBits = 0x8040201008040201;
  TileRows rows;
  for (int y = 0; y < kPatternSize; ++y) {
    rows[y] = (brush.bits[y] * kSpreadBits >> 7 & Repeat(1)) * 0xFF;
  }
  return Aligned(dc, rows);
}

Tile TwoColorTile(const Dc& dc, const Brush& brush, ColorRef foreground) {
  const Octet front = Repeat(dc.PixelOf(foreground));
  const Octet back = Repeat(dc.PixelOf(dc.state.backColor));
  Tile tile{.rows = BackgroundMask(dc, brush)};
  for (Octet& row : tile.rows) row = Choose(row, back, front);
  return tile;
}

Tile DitheredTile(const Dc& dc, int brightness) {
  constexpr int kThresholds[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
  return {.rows = MakeRows(dc, [&](int x, int y) {
            return brightness > kThresholds[y % 4][x % 4] * 16 + 8 ? kWhitePixel : kBlackPixel;
          })};
}

Ink SolidInk(const Dc& dc, ColorRef color) {
  const Pixel pixel = dc.PixelOf(color);
  return dc.state.mix == R2_COPYPEN ? Ink(pixel) : Ink(Tile::Solid(pixel), dc.state.mix);
}

}  // namespace

std::optional<Tile> TileOf(const Dc& dc, const Brush& brush) {
  if (!brush.colors.empty()) {
    return Tile{.rows = MakeRows(dc, [&](int x, int y) {
                  return dc.PixelOf(brush.colors[y * kPatternSize + x]);
                })};
  }
  switch (brush.log.style) {
    case BS_NULL:
      return std::nullopt;
    case BS_HATCHED:
      return TwoColorTile(dc, brush, brush.log.color);
    case BS_PATTERN:
      return TwoColorTile(dc, brush, dc.state.textColor);
    default:
      return dc.IsMonochrome() ? DitheredTile(dc, Brightness(dc.TrueColor(brush.log.color)))
                               : Tile::Solid(dc.PixelOf(brush.log.color));
  }
}

std::optional<Ink> InkOf(const Dc& dc, const Brush& brush) {
  std::optional<Tile> tile = TileOf(dc, brush);
  if (!tile) return std::nullopt;
  if (brush.log.style == BS_HATCHED && dc.state.backMode == TRANSPARENT) {
    tile->holes = BackgroundMask(dc, brush);
  }
  return Ink(*tile, dc.state.mix);
}

std::optional<Nib> NibOf(const Dc& dc) {
  const LogPen pen = dc.state.pen->log;
  if (pen.style == PS_NULL) return std::nullopt;
  Nib nib{
      .ink = SolidInk(dc, pen.color),
      .width = std::clamp(std::abs(dc.state.mapping.SizeToDevice({pen.width, 0}).x), 1, INT16_MAX),
      .insideFrame = pen.style == PS_INSIDEFRAME};
  if (nib.width == 1) nib.dashes = DashesOf(pen.style);
  if (nib.dashes != Nib::kUnbroken && dc.state.backMode == OPAQUE) {
    nib.gapInk = SolidInk(dc, dc.state.backColor);
  }
  return nib;
}

}  // namespace zem::gdi
