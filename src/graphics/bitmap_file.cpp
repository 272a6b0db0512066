#include "graphics/bitmap_file.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/base/constants.h"
#include "platform/base/far_buffer.h"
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

/// The colours that the header counts, if it counts up to a palette's worth that lie in the span.
std::vector<PaletteEntry> CountedColors(std::span<const uint8_t> info) {
  constexpr uint32_t kMostColors = 256;
  if (Load<uint32_t>(info.data()) < sizeof(BitmapInfoHeader)) return {};
  const auto header = Load<BitmapInfoHeader>(info.data());
  if (header.colorsUsed > kMostColors) return {};
  if (uint64_t{header.size} + header.colorsUsed * sizeof(PaletteEntry) > info.size()) return {};
  std::vector<PaletteEntry> colors(header.colorsUsed);
  for (size_t i = 0; i < colors.size(); ++i) {
    colors[i] = Load<PaletteEntry>(&info[header.size + i * sizeof(PaletteEntry)]);
    std::swap(colors[i].red, colors[i].blue);
  }
  return colors;
}

}  // namespace

BitmapHandle LoadBitmapFile(DcHandle dc, std::string_view fileName) {
  // The headers and the colours are read into a zeroed buffer of this size, and the pixels into a
  // zeroed block as long as the file says they are, and this much longer. What a short file lacks
  // is zero, and nothing is taken from outside what was read.
  constexpr size_t kHeaderBufferBytes = 2048;
  constexpr size_t kBothHeadersBytes = sizeof(FileHeader) + sizeof(BitmapInfoHeader);
  constexpr uint32_t kBitsMarginBytes = 4096;

  const DosResult<std::string> file = ReadWholeFile(fileName);
  if (!file || !file->starts_with("BM")) return {};
  const std::span<const uint8_t> bytes = AsBytes(*file);
  std::array<uint8_t, kHeaderBufferBytes> headers{};
  std::ranges::copy(bytes.first(std::min(bytes.size(), kBothHeadersBytes)), headers.begin());
  const auto header = Load<FileHeader>(headers.data());
  // A longer offset than the buffer holds still says where the pixels begin.
  const size_t headerBytes = std::min<size_t>({header.bitsOffset, headers.size(), bytes.size()});
  std::ranges::copy(bytes.first(headerBytes), headers.begin());

  // In 32 bits, as the file's fields give it: a size below the offset goes round.
  const uint32_t bitsBytes = header.size - header.bitsOffset;
  const FarBuffer bitsBlock(bitsBytes + kBitsMarginBytes);
  if (!bitsBlock) return {};
  const std::span<const uint8_t> stored =
      bytes.subspan(std::min<size_t>(header.bitsOffset, bytes.size()));
  const size_t bitsRead = std::min({size_t{bitsBytes}, size_t{bitsBlock.Size()}, stored.size()});
  std::ranges::copy(stored.first(bitsRead), bitsBlock.Bytes().begin());
  const std::span<const uint8_t> info = std::span(headers).subspan(sizeof header);
  const std::span<const uint8_t> bits = bitsBlock.Bytes();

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
