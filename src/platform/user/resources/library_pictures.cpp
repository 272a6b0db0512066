/*
 * Turns the bitmap, icon and cursor resources of a library into a GDI bitmap or an IconImage.
 * Bitmaps are found directly by name, while icons and cursors go through a group resource, whose
 * first entry gives the number of the picture itself. Both kinds then share one decoder, with the
 * cursor's hot spot taken off the front beforehand. Missing or unsupported data gives a null
 * handle or nullopt.
 */
#include "platform/user/resources/library_pictures.h"

#include "platform/base/constants.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/formats/dib_reader.h"
#include "platform/kernel/resources.h"
#include "platform/user/icon_image.h"

namespace zem::user {
namespace {

constexpr int kCursorGroupType = 12;
constexpr int kIconGroupType = 14;

/// A group lists the forms of a picture, each of which is a resource with a number.
std::span<const uint8_t> FirstOfGroup(ModuleHandle library, const ResourceName& name, int groupType,
                                      int type) {
  constexpr size_t kFirstNumberOffset = 18;
  const auto group = ResourceBytes(library, name, groupType);
  // The number takes two bytes at offset 18, so a group of fewer than 20 bytes has no first entry
  // to follow.
  if (group.size() < kFirstNumberOffset + sizeof(uint16_t)) return {};
  return ResourceBytes(library, Load<uint16_t>(&group[kFirstNumberOffset]), type);
}

// Pixels are packed from the high bits of a byte downwards. With 4 bits to a pixel, x = 3 starts
// at bit 12: byte 1, shifted by 8 - 4 - 4 = 0, which is the low half of that byte.
int ValueAt(std::span<const uint8_t> bits, const gdi::DibLayout& layout, int x, int row) {
  const int bit = x * layout.bitCount;
  return bits[row * layout.RowBytes() + bit / 8] >> (8 - layout.bitCount - bit % 8) &
         ((1 << layout.bitCount) - 1);
}

/// A bitmap of twice the height: the colours, and then a mask of one bit to a pixel.
std::optional<IconImage> ReadImage(std::span<const uint8_t> bytes) {
  const auto dib = gdi::ReadDibInfo(bytes, DIB_RGB_COLORS);
  if (!dib || dib->bitCount > 8 || dib->compression != BI_RGB) return std::nullopt;
  const int width = dib->width;
  const int height = dib->height / 2;
  if (!IconImage::IsPossibleSize(width, height)) return std::nullopt;
  const gdi::DibLayout maskLayout{.width = width, .bitCount = 1};
  const auto colors = bytes.subspan(dib->info.size());
  // Both parts must be there in full, because ValueAt does not check its index.
  if (colors.size() < (dib->RowBytes() + maskLayout.RowBytes()) * height) return std::nullopt;
  const auto mask = colors.subspan(dib->RowBytes() * height);

  IconImage image{width, height, {width / 2, height / 2}};
  // The rows of a DIB are stored from the bottom up, and the pixels of the image start at the top,
  // so the last row is read first.
  for (int row = height - 1; row >= 0; --row) {
    for (int x = 0; x < width; ++x) {
      using Kind = IconPixel::Kind;
      const size_t index = ValueAt(colors, *dib, x, row);
      // A short colour table is allowed: an index beyond it counts as black.
      const ColorRef color = index < dib->colors.size() ? dib->colors[index] : 0;
      // Where the mask bit is set, black leaves the screen as it is and any other colour inverts
      // it.
      const Kind masked = color != 0 ? Kind::Inverting : Kind::Clear;
      image.pixels.push_back({ValueAt(mask, maskLayout, x, row) ? masked : Kind::Colored, color});
    }
  }
  return image;
}

}  // namespace

BitmapHandle LoadLibraryBitmap(ModuleHandle library, const ResourceName& name) {
  const auto bytes = ResourceBytes(library, name, RT_BITMAP);
  const auto dib = gdi::ReadDibInfo(bytes, DIB_RGB_COLORS);
  if (!dib) return {};
  const DcHandle dc = CreateCompatibleDC({});
  const BitmapHandle bitmap =
      CreateDIBitmap(dc, bytes, CBM_INIT, bytes.subspan(dib->info.size()), bytes, DIB_RGB_COLORS);
  DeleteDC(dc);
  return bitmap;
}

std::optional<IconImage> ReadLibraryIcon(ModuleHandle library, const ResourceName& name) {
  return ReadImage(FirstOfGroup(library, name, kIconGroupType, RT_ICON));
}

std::optional<IconImage> ReadLibraryCursor(ModuleHandle library, const ResourceName& name) {
  const auto bytes = FirstOfGroup(library, name, kCursorGroupType, RT_CURSOR);
  if (bytes.size() < sizeof(Point)) return std::nullopt;
  auto image = ReadImage(bytes.subspan(sizeof(Point)));
  const auto hotSpot = Load<Point>(bytes.data());
  // A hot spot outside the picture is ignored, which leaves the centre that ReadImage has set,
  // such as (16, 16) for 32 by 32.
  if (image && Rect(0, 0, image->width, image->height).Contains(hotSpot)) image->hotSpot = hotSpot;
  return image;
}

}  // namespace zem::user
