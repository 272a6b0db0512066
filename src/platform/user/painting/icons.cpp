/*
 * Keeps the images of icons and cursors alike in one map from handle to pixels, so that loading,
 * destroying and drawing work the same for both. Built-in pictures get handles counted up from
 * 0x60 and are parsed when first asked for. Images read from libraries or made from bit masks get
 * handles from 0x80 upward, and these can be destroyed again. Drawing looks the image up by its
 * handle and paints it row by row in runs of equal pixels.
 */
#include "platform/user/icons.h"

#include <map>

#include "platform/base/embedded_file.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/window_dc.h"
#include "platform/kernel/modules.h"
#include "platform/user/housekeeping.h"
#include "platform/user/icon_image.h"
#include "platform/user/resources/library_pictures.h"

namespace zem {

/// The files of resources/desktop.
std::span<const EmbeddedFile> DesktopPictures();

using namespace user;

namespace {

using Kind = IconPixel::Kind;

constexpr uint16_t kFirstSharedHandle = 0x60;
constexpr uint16_t kFirstMadeHandle = 0x80;
constexpr size_t kMostIcons = 4096;
constexpr int kApplicationIconId = 1;

struct SharedPicture {
  int id;
  std::string_view file;
};

constexpr SharedPicture kCursors[] = {{IDC_ARROW, "arrow.cursor"},
                                      {IDC_IBEAM, "beam.cursor"},
                                      {IDC_WAIT, "wait.cursor"},
                                      {IDC_CROSS, "cross.cursor"},
                                      {IDC_UPARROW, "up_arrow.cursor"},
                                      {IDC_SIZE, "move.cursor"},
                                      {IDC_ICON, "square.cursor"},
                                      {IDC_SIZENWSE, "size_falling.cursor"},
                                      {IDC_SIZENESW, "size_rising.cursor"},
                                      {IDC_SIZEWE, "size_across.cursor"},
                                      {IDC_SIZENS, "size_upright.cursor"}};
constexpr SharedPicture kIcons[] = {{IDI_APPLICATION, "window.icon"},
                                    {IDI_HAND, "stop.icon"},
                                    {IDI_QUESTION, "question.icon"},
                                    {IDI_EXCLAMATION, "warning.icon"},
                                    {IDI_ASTERISK, "information.icon"}};
constexpr SharedPicture kApplicationIcons[] = {{kApplicationIconId, "zem_basic.icon"}};

std::map<IconHandle, IconImage> gImages;
uint16_t gNextHandle = kFirstMadeHandle;

// The handle is 0x60 plus the place of the file in DesktopPictures, so it is the same however
// often and in whatever order pictures are loaded: the third file has 0x62. Places must stay below
// 32, or the handles would run into those that Keep gives out.
IconHandle LoadShared(std::span<const SharedPicture> pictures, const ResourceName& name) {
  const auto picture = std::find_if(pictures.begin(), pictures.end(),
                                    [&](const SharedPicture& each) { return name == each.id; });
  if (picture == pictures.end()) return {};
  IconHandle handle(kFirstSharedHandle);
  for (const EmbeddedFile& file : DesktopPictures()) {
    if (file.name == picture->file) {
      if (!gImages.contains(handle)) gImages[handle] = ParsePicture(file.Text());
      return handle;
    }
    ++handle.value;
  }
  return {};
}

// Gives out the numbers from 0x80 to 32767 in a circle and skips those in use, so a freed number
// comes back late. The limit of kMostIcons is far below the size of that range, which guarantees
// that the loop finds a free one. A full map gives a null handle.
IconHandle Keep(IconImage image) {
  if (gImages.size() >= kMostIcons) return {};
  IconHandle handle;
  do {
    handle = IconHandle(gNextHandle);
    gNextHandle = gNextHandle < INT16_MAX ? gNextHandle + 1 : kFirstMadeHandle;
  } while (gImages.contains(handle));
  gImages[handle] = std::move(image);
  return handle;
}

/// Loading the same picture again gives the same handle.
IconHandle KeepOnce(std::optional<IconImage> image) {
  if (!image) return {};
  for (const auto& [handle, kept] : gImages) {
    if (kept == *image) return handle;
  }
  return Keep(*std::move(image));
}

/// Rows of pixels, each padded to whole words.
struct PackedRows {
  std::span<const uint8_t> bytes;
  int width;
  int bitsPerPixel;

  // A row of 17 pixels with 1 bit each takes (17 + 15) / 16 * 2 = 4 bytes.
  size_t RowBytes() const { return (width * bitsPerPixel + 15) / 16 * 2; }

  // The leftmost pixel is in the highest bits of a byte. With 4 bits per pixel, x = 3 starts at
  // bit 12, which is byte 1 shifted by 8 - 4 - 4 = 0: its lower half. Pixels must not straddle
  // bytes, so the depth has to be 1, 2, 4 or 8.
  int At(int x, int y) const {
    const int bit = x * bitsPerPixel;
    return bytes[y * RowBytes() + bit / 8] >> (8 - bitsPerPixel - bit % 8) &
           ((1 << bitsPerPixel) - 1);
  }
};

/// The 16 colours are the first and the last eight of the system palette.
ColorRef ColorOf(int value, int bitsPerPixel) {
  if (bitsPerPixel == 1) value *= kWhitePixel;
  // Value 15 becomes kWhitePixel and value 8 becomes kWhitePixel - 7; values up to 7 stay as they
  // are.
  if (bitsPerPixel == 4 && value >= 8) value += kWhitePixel - 15;
  return SystemPaletteColors()[value];
}

// Combines the two masks pixel by pixel. A clear bit in `keeps` gives an opaque pixel of the
// colour; a set bit gives a transparent pixel where the colour value is 0 and an inverting one
// where it is not. Gives a null handle if the size is impossible or a mask has too few bytes.
IconHandle MakeFromMasks(Point hotSpot, int height, PackedRows keeps, PackedRows colors) {
  const int width = keeps.width;
  // The size has to be checked first: a negative height would make nonsense of the byte counts
  // that follow.
  if (!user::IconImage::IsPossibleSize(width, height) ||
      keeps.bytes.size() < keeps.RowBytes() * height ||
      colors.bytes.size() < colors.RowBytes() * height) {
    return {};
  }
  IconImage image{
      width,
      height,
      {std::clamp<int>(hotSpot.x, 0, width - 1), std::clamp<int>(hotSpot.y, 0, height - 1)}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int value = colors.At(x, y);
      const Kind kind = !keeps.At(x, y) ? Kind::Colored : value ? Kind::Inverting : Kind::Clear;
      image.pixels.push_back({kind, ColorOf(value, colors.bitsPerPixel)});
    }
  }
  return Keep(std::move(image));
}

// The run is one row high. Clear pixels match neither case and leave the target as it was.
void DrawRun(DcHandle dc, Rect run, const IconPixel& pixel) {
  if (pixel.kind == Kind::Colored) FillSolidRect(dc, run, pixel.color);
  if (pixel.kind == Kind::Inverting) PatBlt(dc, run.left, run.top, run.Width(), 1, DSTINVERT);
}

}  // namespace

// The pointer stays good while other images come and go, as a map does not move its entries, but
// not beyond the destruction of this icon.
const IconImage* user::FindIconImage(IconHandle icon) {
  const auto found = gImages.find(icon);
  return found == gImages.end() ? nullptr : &found->second;
}

// Pictures with shared handles lie below the bound and stay loaded.
void user::ResetIcons() {
  gImages.erase(gImages.lower_bound(IconHandle(kFirstMadeHandle)), gImages.end());
}

CursorHandle LoadCursor(ModuleHandle module, const ResourceName& name) {
  return module ? KeepOnce(ReadLibraryCursor(module, name)) : LoadShared(kCursors, name);
}

// There are three sources: a library's own icons, the single built-in application icon for any
// other module, and the system's icons when there is no module.
IconHandle LoadIcon(ModuleHandle module, const ResourceName& name) {
  if (IsLibrary(module)) return KeepOnce(ReadLibraryIcon(module, name));
  return module ? LoadShared(kApplicationIcons, name) : LoadShared(kIcons, name);
}

CursorHandle CreateCursor(ModuleHandle, int hotSpotX, int hotSpotY, int width, int height,
                          std::span<const uint8_t> andBits, std::span<const uint8_t> xorBits) {
  return MakeFromMasks({hotSpotX, hotSpotY}, height, {andBits, width, 1}, {xorBits, width, 1});
}

IconHandle CreateIcon(ModuleHandle, int width, int height, int planes, int bitsPerPixel,
                      std::span<const uint8_t> andBits, std::span<const uint8_t> xorBits) {
  if (planes != 1 || (bitsPerPixel != 1 && bitsPerPixel != 4 && bitsPerPixel != 8)) return {};
  return MakeFromMasks({width / 2, height / 2}, height, {andBits, width, 1},
                       {xorBits, width, bitsPerPixel});
}

// Shared pictures are refused, because whoever else loaded them holds the same handle.
bool DestroyIcon(IconHandle icon) {
  return icon.value >= kFirstMadeHandle && gImages.erase(icon) > 0;
}

bool DestroyCursor(CursorHandle cursor) {
  return DestroyIcon(cursor);
}

bool DrawIcon(DcHandle dc, int x, int y, IconHandle icon) {
  const IconImage* const image = FindIconImage(icon);
  // GetMapMode gives 0 for a DC that does not exist.
  if (image == nullptr || GetMapMode(dc) == 0) return false;
  for (int row = 0; row < image->height; ++row) {
    const IconPixel* const pixels = &image->pixels[row * image->width];
    // Pixels A A B become two runs, from 0 to 2 and from 2 to 3, instead of three separate fills.
    for (int start = 0, end = 0; start < image->width; start = end) {
      while (end < image->width && pixels[end] == pixels[start]) ++end;
      DrawRun(dc, Rect(start, row, end, row + 1).Moved({x, y}), pixels[start]);
    }
  }
  return true;
}

}  // namespace zem
