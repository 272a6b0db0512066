#include "graphics/bitmap_file.h"

#include <vector>

#include "platform/base/constants.h"
#include "platform/dos/files.h"
#include "platform/gdi/gdi.h"

namespace zem::graphics {
namespace {

struct [[gnu::packed]] FileHeader {
  char type[2];
  uint32_t size;
  uint32_t reserved;
  uint32_t bitsOffset;
};
static_assert(sizeof(FileHeader) == 14);

/// The colours that the header counts, in a DIB that has proved to be sound.
std::vector<PaletteEntry> CountedColors(std::span<const uint8_t> info) {
  if (Load<uint32_t>(info.data()) < sizeof(BitmapInfoHeader)) return {};
  const auto header = Load<BitmapInfoHeader>(info.data());
  std::vector<PaletteEntry> colors(header.colorsUsed);
  for (size_t i = 0; i < colors.size(); ++i) {
    colors[i] = Load<PaletteEntry>(&info[header.size + i * sizeof(PaletteEntry)]);
    std::swap(colors[i].red, colors[i].blue);
  }
  return colors;
}

}  // namespace

BitmapHandle LoadBitmapFile(DcHandle dc, std::string_view fileName) {
  const DosResult<std::string> file = ReadWholeFile(fileName);
  if (!file || file->size() < sizeof(FileHeader) || !file->starts_with("BM")) return {};
  const auto header = Load<FileHeader>(file->data());
  if (header.size > file->size()) return {};
  if (header.bitsOffset < sizeof header || header.bitsOffset > file->size()) return {};
  const std::span<const uint8_t> info =
      AsBytes(*file).first(header.bitsOffset).subspan(sizeof header);
  const std::span<const uint8_t> bits = AsBytes(*file).subspan(header.bitsOffset);

  // Reading the pixels once beforehand keeps a bad file from changing the palette.
  const auto read = [&] { return CreateDIBitmap(dc, info, CBM_INIT, bits, info, DIB_RGB_COLORS); };
  const BitmapHandle inPresentColors = read();
  if (!inPresentColors) return {};
  const std::vector<PaletteEntry> colors = CountedColors(info);
  const PaletteHandle palette = GetDcPalette(dc);
  const int count = SetPaletteEntries(palette, 0, static_cast<int>(colors.size()), colors);
  if (count == 0) return inPresentColors;

  DeleteObject(inPresentColors);
  SelectPalette(dc, palette, true);
  RealizePictureColors(dc, count);
  return read();
}

}  // namespace zem::graphics
