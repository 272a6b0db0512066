#pragma once

// What lies behind the handles of pens, brushes, fonts, bitmaps and regions.

#include "platform/gdi/device/object_table.h"
#include "platform/gdi/font.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/raster/ink.h"
#include "platform/gdi/region.h"

namespace zem::gdi {

class Face;

struct Pen : ObjectOfKind<Kind::Pen> {
  explicit Pen(const LogPen& description) : log(description) {}
  LogPen log;
};

struct Brush : ObjectOfKind<Kind::Brush> {
  explicit Brush(const LogBrush& description) : log(description) {}

  LogBrush log;
  /// For a hatch or a monochrome pattern: the rows, with the leftmost pixel in the highest bit.
  /// A 1 stands for the background.
  std::array<uint8_t, kPatternSize> bits{};
  /// For a coloured pattern: all of its pixels, row by row.
  std::vector<ColorRef> colors;
};

struct Font : ObjectOfKind<Kind::Font> {
  explicit Font(const LogFont& description) : log(description) {}

  LogFont log;
  /// The face that it was last drawn in, and the size in pixels that this was chosen for.
  std::shared_ptr<Face> face;
  Point faceSize;
};

/// A monochrome bitmap has a byte for each pixel too, which is always black or white. So the same
/// code draws on both kinds.
struct Bitmap : ObjectOfKind<Kind::Bitmap> {
  /// Null if it would be too large.
  static std::shared_ptr<Bitmap> Make(int width, int height, bool monochrome);

  ~Bitmap() override;

  int BitsPerPixel() const { return monochrome ? 1 : 8; }
  int WidthBytes() const { return (surface->Width() * BitsPerPixel() + 15) / 16 * 2; }

  std::shared_ptr<Surface> surface;
  bool monochrome = false;
  Point dimension;
};

/// Whether a bitmap, or a DIB, of that size is one that we would make.
bool IsSaneBitmapSize(int64_t width, int64_t height);

struct RegionObject : ObjectOfKind<Kind::Region> {
  explicit RegionObject(Region value) : region(std::move(value)) {}
  Region region;
};

/// The monochrome pixel that every new memory DC has selected.
Bitmap& DefaultBitmap();

}  // namespace zem::gdi
