#include "graphics/bitmap_file.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/base/constants.h"
#include "platform/base/far_buffer.h"
#include "platform/dos/files.h"
#include "platform/gdi/formats/dib_reader.h"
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

/// The bytes that the pixels fill unpacked, by the picture's size and depth in the header; 0 if
/// the header describes no picture, which is then refused anyway.
uint64_t AnnouncedBitsBytes(std::span<const uint8_t> info) {
  const std::optional<gdi::DibLayout> layout = gdi::ReadDibLayout(info);
  return layout ? uint64_t{layout->RowBytes()} * static_cast<uint64_t>(layout->height) : 0;
}

}  // namespace

BitmapHandle LoadBitmapFile(DcHandle dc, std::string_view fileName) {
  // The headers and the colours are read into a zeroed buffer of this size, and the pixels into a
  // zeroed block as long as the file or its headers say they are, and this much longer. What a
  // short file lacks is zero, and nothing is taken from outside what was read.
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

  const std::span<const uint8_t> info = std::span(headers).subspan(sizeof header);
  // Some writers leave the size field 0 or put too little there, while the headers say how many
  // rows of how many bytes follow: the block holds the larger count. A run-length coded picture
  // may be longer than its rows, so all that the file holds behind the offset is read too.
  const std::span<const uint8_t> stored =
      bytes.subspan(std::min<size_t>(header.bitsOffset, bytes.size()));
  const uint64_t countedBytes =
      header.size > header.bitsOffset ? header.size - header.bitsOffset : 0;
  const uint64_t blockBytes =
      std::max({countedBytes, AnnouncedBitsBytes(info), uint64_t{stored.size()}}) +
      kBitsMarginBytes;
  if (blockBytes > UINT32_MAX) return {};
  const FarBuffer bitsBlock(static_cast<uint32_t>(blockBytes));
  if (!bitsBlock) return {};
  const size_t bitsRead = std::min(size_t{bitsBlock.Size()}, stored.size());
  std::ranges::copy(stored.first(bitsRead), bitsBlock.Bytes().begin());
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
