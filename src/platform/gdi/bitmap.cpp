/*
 * Creates bitmaps and copies their bits in and out. A Bitmap holds a Surface with one Pixel per
 * dot, even when monochrome, so the packed rows that callers see exist only during a copy. Both
 * directions go through ForEachRow, which cuts the caller's bytes into rows, and the visitors
 * convert one row each. Bitmap::Make checks the size and adds to a shared total of pixels, which
 * the destructor lowers again.
 */
#include "platform/gdi/bitmap.h"

#include "platform/gdi/device/context.h"

namespace zem {
namespace gdi {
namespace {

/// The widest whose bytes in a row still fit a BitmapRecord.
constexpr int kMaxBitmapSide = INT16_MAX - 1;
// 8192 by 8192 pixels is exactly this many, and eight such bitmaps reach the limit for all
// together.
constexpr int64_t kMaxBitmapPixels = 64 << 20;
constexpr int64_t kMaxPixelsOfAllBitmaps = 512 << 20;

// Raised by Bitmap::Make and lowered by the destructor by the same product; a surface exchanged
// for one of another size would upset it.
int64_t gPixelsOfAllBitmaps = 0;

}  // namespace

bool IsSaneBitmapSize(int64_t width, int64_t height) {
  // The sides are checked before they are multiplied, so the product cannot overflow, whatever the
  // arguments.
  return width > 0 && width <= kMaxBitmapSide && height > 0 && height <= kMaxBitmapSide &&
         width * height <= kMaxBitmapPixels;
}

std::shared_ptr<Bitmap> Bitmap::Make(int width, int height, bool monochrome) {
  if (!IsSaneBitmapSize(width, height)) return nullptr;
  if (gPixelsOfAllBitmaps + width * height > kMaxPixelsOfAllBitmaps) return nullptr;
  // The surface comes first because the destructor of Bitmap reads it: if this allocation throws,
  // no Bitmap exists yet. The total is raised last, when nothing more can fail.
  auto surface = std::make_shared<Surface>(width, height);
  auto bitmap = std::make_shared<Bitmap>();
  bitmap->surface = std::move(surface);
  bitmap->monochrome = monochrome;
  gPixelsOfAllBitmaps += width * height;
  return bitmap;
}

Bitmap::~Bitmap() {
  gPixelsOfAllBitmaps -= surface->Width() * surface->Height();
}

}  // namespace gdi

using namespace gdi;

namespace {

/// An empty bitmap cannot be had; it becomes a monochrome pixel.
BitmapHandle CreateBlank(int width, int height, bool monochrome) {
  // The pixel is monochrome even if a colour bitmap was asked for.
  const bool isEmpty = width == 0 || height == 0;
  return Register(isEmpty ? Bitmap::Make(1, 1, true) : Bitmap::Make(width, height, monochrome));
}

/// Calls `visit` with each row's pixels, its bytes, and the number of pixels that those cover.
/// Returns the number of bytes.
template <typename Byte, typename Visit>
uint32_t ForEachRow(const Bitmap& bitmap, uint32_t size, std::span<Byte> bits, Visit visit) {
  Surface& surface = *bitmap.surface;
  const size_t stride = bitmap.WidthBytes();
  // The least of what the caller allows, what the span holds and what the bitmap has; the copy may
  // thus end in the middle of a row.
  const size_t total = std::min({size_t{size}, bits.size(), stride * surface.Height()});
  for (size_t offset = 0; offset < total; offset += stride) {
    const std::span<Byte> row = bits.subspan(offset, std::min(stride, total - offset));
    // A monochrome row of 20 pixels takes 4 bytes. Given 5 bytes, the first row covers 32 pixels,
    // held to 20, and the second has one byte and covers 8.
    const int pixels = static_cast<int>(row.size()) * 8 / bitmap.BitsPerPixel();
    visit(surface.Row(static_cast<int>(offset / stride)), row, std::min(pixels, surface.Width()));
  }
  return static_cast<uint32_t>(total);
}

}  // namespace

BitmapHandle CreateBitmap(int width, int height, int planes, int bitsPerPixel,
                          std::span<const uint8_t> bits) {
  if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 8)) return {};
  const BitmapHandle bitmap = CreateBlank(width, height, bitsPerPixel == 1);
  // The size sets no limit here, so the length of `bits` decides; an empty span changes nothing.
  SetBitmapBits(bitmap, UINT32_MAX, bits);
  return bitmap;
}

uint64_t BitmapBytes(int width, int height, int planes, int bitsPerPixel) {
  if (width < 1 || height < 1 || planes < 1 || bitsPerPixel < 1) return 0;
  // Rounds up to whole words: 20 pixels of 1 bit give 35 / 16 * 2 = 4 bytes, and 3 pixels of 8
  // bits give 39 / 16 * 2 = 4. The 64-bit type holds the product for the largest sides, planes and
  // depth a BitmapRecord can state.
  const uint64_t rowBytes = (static_cast<uint64_t>(width) * bitsPerPixel + 15) / 16 * 2;
  return rowBytes * static_cast<uint64_t>(height) * static_cast<uint64_t>(planes);
}

BitmapHandle CreateBitmapIndirect(const BitmapRecord& record) {
  const uint64_t bytes =
      BitmapBytes(record.width, record.height, record.planes, record.bitsPerPixel);
  // A record without bits gives an empty span, which is valid, while nullopt means failure. The
  // size must be compared before the cast, which would cut a larger one down to a small one that
  // passes the check. The record's widthBytes is not consulted.
  const auto bits = record.bits == 0     ? std::span<uint8_t>()
                    : bytes > UINT32_MAX ? std::nullopt
                                         : CheckedBytes(record.bits, static_cast<uint32_t>(bytes));
  if (!bits) return {};
  return CreateBitmap(record.width, record.height, record.planes, record.bitsPerPixel, *bits);
}

BitmapHandle CreateCompatibleBitmap(DcHandle handle, int width, int height) {
  const Dc* dc = Find<Dc>(handle);
  return dc != nullptr ? CreateBlank(width, height, dc->IsMonochrome()) : BitmapHandle();
}

BitmapHandle CreateDiscardableBitmap(DcHandle dc, int width, int height) {
  // An ordinary bitmap, which is not discarded.
  return CreateCompatibleBitmap(dc, width, height);
}

uint32_t GetBitmapBits(BitmapHandle handle, uint32_t size, std::span<uint8_t> bits) {
  const Bitmap* bitmap = Find<Bitmap>(handle);
  if (bitmap == nullptr) return 0;
  return ForEachRow(*bitmap, size, bits,
                    [&](const Pixel* pixels, std::span<uint8_t> row, int count) {
                      // The bits are only ever added below, so the row must start at zero; this
                      // also clears the padding.
                      std::fill(row.begin(), row.end(), 0);
                      if (bitmap->monochrome) {
                        // The shift binds before the &: pixel 10 goes to byte 1 under the mask
                        // 0x20. A white pixel must have all its bits set and a black one none, or
                        // the mask would miss it.
                        for (int x = 0; x < count; ++x) row[x / 8] |= pixels[x] & 0x80 >> x % 8;
                      } else {
                        std::copy_n(pixels, count, row.data());
                      }
                    });
}

uint32_t SetBitmapBits(BitmapHandle handle, uint32_t size, std::span<const uint8_t> bits) {
  const Bitmap* bitmap = Find<Bitmap>(handle);
  if (bitmap == nullptr) return 0;
  return ForEachRow(*bitmap, size, bits,
                    [&](Pixel* pixels, std::span<const uint8_t> row, int count) {
                      if (bitmap->monochrome) {
                        for (int x = 0; x < count; ++x) {
                          // The reverse of GetBitmapBits: a set bit makes a white pixel, a clear
                          // one a black pixel.
                          pixels[x] = (row[x / 8] & 0x80 >> x % 8) != 0 ? kWhitePixel : kBlackPixel;
                        }
                      } else {
                        std::copy_n(row.data(), count, pixels);
                      }
                    });
}

Point SetBitmapDimension(BitmapHandle handle, int width, int height) {
  Bitmap* bitmap = Find<Bitmap>(handle);
  // Returns the dimension it replaces. It is a note for the caller and does not touch the size in
  // pixels.
  return bitmap != nullptr ? std::exchange(bitmap->dimension, {width, height}) : Point();
}

Point GetBitmapDimension(BitmapHandle handle) {
  const Bitmap* bitmap = Find<Bitmap>(handle);
  return bitmap != nullptr ? bitmap->dimension : Point();
}

}  // namespace zem
