/*
 * Turns a surface of palette pixels into the parts of a DIB: a colour table, scan lines and, in
 * PackDib, the whole packed block. ChooseDibColors picks the table, WriteDibBits translates pixels
 * into positions in it, and WriteDibColors stores it. The table that is stored must be the one
 * that the bits were written with, or the indices point at other colours.
 */
#include "platform/gdi/formats/dib_writer.h"

#include "platform/base/constants.h"
#include "platform/gdi/dib.h"

namespace zem::gdi {
namespace {

using Indices = std::span<const uint8_t>;

void AppendColor(std::string& bytes, ColorRef color) {
  const PaletteEntry entry = EntryOf(color);
  for (uint8_t part : {entry.blue, entry.green, entry.red}) bytes += static_cast<char>(part);
}

// The leftmost pixel takes the highest bits. At 4 bits, indices 2 and 7 are shifted by 4 and 0 and
// give 0x27. An index has to fit in `bitCount` bits, or it would spill into its neighbour.
void AppendPacked(std::string& bytes, Indices line, int bitCount) {
  for (size_t x = 0; x < line.size(); ++x) {
    const size_t bit = x * bitCount % 8;
    if (bit == 0) bytes += '\0';
    bytes.back() = static_cast<char>(bytes.back() | line[x] << (8 - bitCount - bit));
  }
}

void AppendRuns(std::string& bytes, Indices line, int bitCount) {
  for (size_t x = 0; x < line.size();) {
    size_t count = 1;
    while (count < UINT8_MAX && x + count < line.size() && line[x + count] == line[x]) ++count;
    bytes += static_cast<char>(count);
    // A run at 4 bits alternates between the two halves of its byte, so both get the index: three
    // pixels of 5 become 03 55. The two zeros below end the line.
    bytes += static_cast<char>(bitCount == 4 ? line[x] * 0x11 : line[x]);
    x += count;
  }
  bytes.append("\0\0", 2);
}

uint8_t NearestIn(std::span<const ColorRef> table, ColorRef color) {
  const auto nearest = std::min_element(table.begin(), table.end(), [&](ColorRef a, ColorRef b) {
    return Distance(a, color) < Distance(b, color);
  });
  return static_cast<uint8_t>(nearest - table.begin());
}

}  // namespace

std::vector<ColorRef> ChooseDibColors(int bitCount, const Colors& colors) {
  const Colors& fixed = DefaultColors();
  if (bitCount == 1) return {fixed[kBlackPixel], fixed[kWhitePixel]};
  if (bitCount == 8) return {colors.begin(), colors.end()};
  // An empty table makes WriteDibBits keep the pixels as they are, which 24 bits need to look up
  // `colors`.
  if (bitCount != 4) return {};
  std::vector<ColorRef> standard(fixed.begin(), fixed.begin() + 8);
  standard.insert(standard.end(), fixed.end() - 8, fixed.end());
  return standard;
}

std::string WriteDibBits(const DibLayout& layout, const Surface& surface, int firstLine, int lines,
                         const Colors& colors, std::span<const ColorRef> table) {
  std::array<uint8_t, kColorCount> indexOf;
  for (size_t pixel = 0; pixel < indexOf.size(); ++pixel) {
    // An entry that already looks right keeps its place, even if the same colour also stands
    // earlier in the table.
    const bool keepsIndex =
        table.empty() || (pixel < table.size() && table[pixel] == colors[pixel]);
    indexOf[pixel] = keepsIndex ? pixel : NearestIn(table, colors[pixel]);
  }

  std::string bits;
  std::vector<uint8_t> line(layout.width);
  for (int i = 0; i < lines; ++i) {
    // In a surface 100 rows high, firstLine 10 starts at row 89, or at row 10 if the layout is
    // top-down.
    const Pixel* row =
        surface.Row(layout.topDown ? firstLine + i : surface.Height() - 1 - firstLine - i);
    std::transform(row, row + std::min(layout.width, surface.Width()), line.begin(),
                   [&](Pixel pixel) { return indexOf[pixel]; });
    if (layout.compression != BI_RGB) {
      AppendRuns(bits, line, layout.bitCount);
      continue;
    }
    if (layout.bitCount == 24) {
      for (uint8_t pixel : line) AppendColor(bits, colors[pixel]);
    } else {
      AppendPacked(bits, line, layout.bitCount);
    }
    // Pads to whole groups of four bytes: five pixels at 24 bits take 15 bytes and are filled up
    // to 16.
    bits.resize((i + 1) * layout.RowBytes());
  }
  if (layout.compression != BI_RGB) bits.append("\0\1", 2);
  return bits;
}

std::string WriteDibColors(std::span<const ColorRef> table, size_t bytesPerColor) {
  std::string bytes;
  for (ColorRef color : table) {
    AppendColor(bytes, color);
    bytes.append(bytesPerColor - 3, '\0');
  }
  return bytes;
}

std::string PackDib(const Surface& surface, bool monochrome, const Colors& colors) {
  const DibLayout layout{.width = surface.Width(), .bitCount = monochrome ? 1 : 8};
  const std::vector<ColorRef> table = ChooseDibColors(layout.bitCount, colors);
  // Monochrome pixels are judged by the default colours, from which their table was taken too. The
  // bits come before the header because it records their size.
  const std::string bits = WriteDibBits(layout, surface, 0, surface.Height(),
                                        monochrome ? DefaultColors() : colors, table);
  std::string packed(sizeof(BitmapInfoHeader), '\0');
  Store<BitmapInfoHeader>(packed.data(), {.width = surface.Width(),
                                          .height = surface.Height(),
                                          .bitCount = LowWord(layout.bitCount),
                                          .imageSize = static_cast<uint32_t>(bits.size())});
  return packed + WriteDibColors(table, 4) + bits;
}

}  // namespace zem::gdi
