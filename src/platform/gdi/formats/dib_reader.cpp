/*
 * Turns device-independent bitmaps into surfaces and pattern brushes. ReadDibLayout checks the
 * header, ReadDibInfo adds the colour table, and ReadDibPixels decodes the bits, mapping colours
 * through a function that the caller supplies. BrushFromPackedDib runs the last two in turn on one
 * block of memory. The decoders rely on what the earlier steps checked, above all the depth and
 * the table size, and input that fails a check gives an empty result.
 */
#include "platform/gdi/formats/dib_reader.h"

#include <unordered_set>

#include "platform/base/constants.h"
#include "platform/gdi/device/tools.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/formats/dithering.h"

namespace zem::gdi {
namespace {

#pragma pack(push, 1)
// Packed to the 12 bytes it has in a file, since its size both identifies this header and locates
// the colour table.
struct ShortHeader {
  uint32_t size;
  uint16_t width;
  uint16_t height;
  uint16_t planes;
  uint16_t bitCount;
};
#pragma pack(pop)

using IndexMap = std::array<Pixel, kColorCount>;

std::optional<BitmapInfoHeader> ReadHeader(std::span<const uint8_t> bytes) {
  if (bytes.size() < sizeof(ShortHeader)) return std::nullopt;
  const auto brief = Load<ShortHeader>(bytes.data());
  if (brief.size == sizeof brief) {
    return BitmapInfoHeader{brief.size, brief.width, brief.height, brief.planes, brief.bitCount};
  }
  // Longer headers are accepted, and only their common first part is read; the stated size still
  // tells where the colour table begins.
  if (brief.size < sizeof(BitmapInfoHeader) || brief.size > bytes.size()) return std::nullopt;
  return Load<BitmapInfoHeader>(bytes.data());
}

bool IsKnownFormat(uint32_t compression, int bitCount) {
  if (compression == BI_RLE8) return bitCount == 8;
  if (compression == BI_RLE4) return bitCount == 4;
  return compression == BI_RGB &&
         (bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 24);
}

ColorRef ReadBlueGreenRed(const uint8_t* bytes) {
  return Rgb(bytes[2], bytes[1], bytes[0]);
}

/// The leftmost pixel of a byte is in its highest bits.
int IndexAt(const uint8_t* bytes, int x, int bitCount) {
  // With 4 bits per pixel the byte 0xA5 holds index 0xA for x = 0, shifted down by 4, and 5 for x
  // = 1, shifted by 0.
  const int bit = x * bitCount;
  return bytes[bit / 8] >> (8 - bitCount - bit % 8) & ((1 << bitCount) - 1);
}

// A bitmap's first line is its lowest unless it is top-down. The surface's height counts here, not
// the bitmap's, as the surface may hold just some of the lines.
Pixel* LineOf(Surface& surface, const Dib& dib, int line) {
  return surface.Row(dib.topDown ? line : surface.Height() - 1 - line);
}

std::vector<ColorRef> TrueColorLine(const Dib& dib, std::span<const uint8_t> bits, int line) {
  std::vector<ColorRef> colors(dib.width);
  for (int x = 0; x < dib.width; ++x) {
    colors[x] = ReadBlueGreenRed(&bits[line * dib.RowBytes() + 3 * x]);
  }
  return colors;
}

/// A drawing has few colours, and its areas are to stay flat.
bool IsPhotograph(const Dib& dib, std::span<const uint8_t> bits, int lines) {
  std::unordered_set<ColorRef> seen;
  // Counting stops after the line that exceeds the limit, so a photograph need not be read to its
  // end.
  for (int line = 0; line < lines && seen.size() <= kColorCount; ++line) {
    for (ColorRef color : TrueColorLine(dib, bits, line)) seen.insert(color);
  }
  return seen.size() > kColorCount;
}

void ReadTrueColors(const Dib& dib, std::span<const uint8_t> bits,
                    const std::function<Pixel(ColorRef)>& pixelOf, const Colors& colors,
                    Surface& surface) {
  std::optional<Ditherer> ditherer;
  if (IsPhotograph(dib, bits, surface.Height())) ditherer.emplace(dib.width, pixelOf, colors);
  for (int line = 0; line < surface.Height(); ++line) {
    const std::vector<ColorRef> from = TrueColorLine(dib, bits, line);
    Pixel* to = LineOf(surface, dib, line);
    if (ditherer) {
      ditherer->MatchLine(from, to);
    } else {
      std::transform(from.begin(), from.end(), to, pixelOf);
    }
  }
}

void ReadIndices(const Dib& dib, std::span<const uint8_t> bits, const IndexMap& pixels,
                 Surface& surface) {
  for (int line = 0; line < surface.Height(); ++line) {
    const uint8_t* from = &bits[line * dib.RowBytes()];
    Pixel* to = LineOf(surface, dib, line);
    for (int x = 0; x < dib.width; ++x) to[x] = pixels[IndexAt(from, x, dib.bitCount)];
  }
}

/// Decodes run-length coded bits: pairs of a count and an index, or of zero and an escape.
class RunReader {
 public:
  RunReader(const Dib& dib, const IndexMap& pixels, Surface& surface)
      : dib_(dib), pixels_(pixels), surface_(surface) {}

  /// Returns the number of bytes used; nothing if they end in the middle of the picture.
  std::optional<size_t> Read(std::span<const uint8_t> bits) {
    size_t next = 0;
    while (next + 2 <= bits.size()) {
      const int count = bits[next];
      const uint8_t* value = &bits[next + 1];
      next += 2;
      // The end mark is tested first so that it counts as used even after the last line; any other
      // pair found there is given back as unused.
      if (count == 0 && *value == kEndOfPicture) return next;
      if (line_ >= surface_.Height()) return next - 2;

      const size_t operandBytes = count > 0 ? 0 : OperandBytes(*value);
      // Escape reads its operands unchecked, so they must be known to be there.
      if (operandBytes > bits.size() - next) return std::nullopt;
      next += operandBytes;
      if (count > 0) {
        // A 4-bit run alternates between two indices: a count of 5 with 0x12 gives 1, 2, 1, 2, 1.
        for (int i = 0; i < count; ++i) Put(IndexAt(value, i % (8 / dib_.bitCount), dib_.bitCount));
      } else {
        Escape(*value, value + 1);
      }
    }
    return line_ >= surface_.Height() ? std::optional(next) : std::nullopt;
  }

 private:
  static constexpr int kEndOfLine = 0, kEndOfPicture = 1, kSkip = 2;

  size_t OperandBytes(int escape) const {
    if (escape == kEndOfLine) return 0;
    // Literal pixels fill whole 16-bit words: 5 of 4 bits are 20 bits, so (20 + 15) / 16 * 2 = 4
    // bytes.
    return escape == kSkip ? 2 : (escape * dib_.bitCount + 15) / 16 * 2;
  }

  void Escape(int escape, const uint8_t* operands) {
    if (escape == kEndOfLine) {
      x_ = 0;
      ++line_;
    } else if (escape == kSkip) {
      x_ = std::min(x_ + operands[0], dib_.width);
      // This may pass the last line; Read looks at line_ before it decodes another pair. Skipped
      // pixels keep the colour that the surface was filled with.
      line_ += operands[1];
    } else {
      for (int i = 0; i < escape; ++i) Put(IndexAt(operands, i, dib_.bitCount));
    }
  }

  /// Some writers code the padding of a line too, so running over its end is no fault.
  void Put(int index) {
    // The line needs no check, as Read made it and no run moves on to another line.
    if (x_ < dib_.width) LineOf(surface_, dib_, line_)[x_++] = pixels_[index];
  }

  const Dib& dib_;
  const IndexMap& pixels_;
  Surface& surface_;
  int x_ = 0;
  int line_ = 0;
};

}  // namespace

std::optional<DibLayout> ReadDibLayout(std::span<const uint8_t> bytes) {
  const std::optional<BitmapInfoHeader> header = ReadHeader(bytes);
  if (!header || header->planes != 1 || !IsKnownFormat(header->compression, header->bitCount)) {
    return std::nullopt;
  }
  // Widened first, since the lowest 32-bit value has no positive counterpart.
  const int64_t height = std::abs(int64_t{header->height});
  // The colour limit keeps the table from overrunning the IndexMap in ReadDibPixels.
  if (!IsSaneBitmapSize(header->width, height) || header->colorsUsed > kColorCount) {
    return std::nullopt;
  }
  const uint32_t fullTable = header->bitCount == 24 ? 0 : 1 << header->bitCount;
  return DibLayout{.width = header->width,
                   .height = static_cast<int>(height),
                   .topDown = header->height < 0,
                   .bitCount = header->bitCount,
                   .compression = static_cast<int>(header->compression),
                   .headerBytes = header->size,
                   .colorCount = header->colorsUsed != 0 ? header->colorsUsed : fullTable,
                   .bytesPerColor = header->size == sizeof(ShortHeader) ? 3u : 4u};
}

std::optional<Dib> ReadDibInfo(std::span<const uint8_t> info, int usage) {
  const std::optional<DibLayout> layout = ReadDibLayout(info);
  if (!layout) return std::nullopt;
  const size_t entryBytes = usage == DIB_PAL_COLORS ? sizeof(uint16_t) : layout->bytesPerColor;
  const size_t infoBytes = layout->headerBytes + layout->colorCount * entryBytes;
  if (infoBytes > info.size()) return std::nullopt;

  // The info ends where the table does, so in a packed bitmap its size is the offset of the
  // pixels. It still refers to the caller's bytes.
  Dib dib{*layout, {}, info.first(infoBytes)};
  for (size_t at = dib.headerBytes; at < infoBytes; at += entryBytes) {
    dib.colors.push_back(usage == DIB_PAL_COLORS ? PaletteIndex(Load<uint16_t>(&info[at]))
                                                 : ReadBlueGreenRed(&info[at]));
  }
  return dib;
}

std::optional<DibPixels> ReadDibPixels(const Dib& dib, std::span<const uint8_t> bits, int lines,
                                       const std::function<Pixel(ColorRef)>& pixelOf,
                                       const Colors& colors) {
  const size_t plainBytes = dib.RowBytes() * lines;
  // The length of coded bits is unknown until RunReader has gone through them, so only plain bits
  // are checked here.
  if (lines <= 0 || (dib.compression == BI_RGB && plainBytes > bits.size())) return std::nullopt;
  IndexMap pixels{};
  // BrushFromPackedDib counts on one call per entry, in table order. Indices past the table keep
  // pixel 0.
  std::transform(dib.colors.begin(), dib.colors.end(), pixels.begin(), pixelOf);
  Surface surface(dib.width, lines, pixels[0]);

  if (dib.compression != BI_RGB) {
    const std::optional<size_t> used = RunReader(dib, pixels, surface).Read(bits);
    if (!used) return std::nullopt;
    return DibPixels{std::move(surface), bits.first(*used)};
  }
  if (dib.bitCount == 24) {
    ReadTrueColors(dib, bits, pixelOf, colors, surface);
  } else {
    ReadIndices(dib, bits, pixels, surface);
  }
  return DibPixels{std::move(surface), bits.first(plainBytes)};
}

std::shared_ptr<Brush> BrushFromPackedDib(std::span<const uint8_t> packed, int usage) {
  const std::optional<Dib> dib = ReadDibInfo(packed, usage);
  if (!dib) return nullptr;
  // A brush keeps colours, not pixels; so let the pixels count the colours that turn up.
  std::vector<ColorRef> seen;
  // For an indexed bitmap each pixel becomes its position in `seen`, so palette references survive
  // unresolved. A 24-bit one takes the nearest screen colour and leaves `seen` empty, which the
  // loop below tests.
  const auto number = [&](ColorRef color) {
    if (dib->bitCount == 24) return ScreenColors().Nearest(color);
    seen.push_back(color);
    return static_cast<Pixel>(seen.size() - 1);
  };
  const auto pixels = ReadDibPixels(*dib, packed.subspan(dib->info.size()), dib->height, number,
                                    ScreenColors().All());
  if (!pixels) return nullptr;

  auto brush = std::make_shared<Brush>(LogBrush{BS_DIBPATTERN, LowWord(usage)});
  for (int y = 0; y < kPatternSize; ++y) {
    for (int x = 0; x < kPatternSize; ++x) {
      // Small bitmaps repeat and large ones are cut off: in one 5 wide, column 5 is column 0
      // again.
      const Pixel pixel = pixels->surface.Row(y % dib->height)[x % dib->width];
      brush->colors.push_back(seen.empty() ? ScreenColors()[pixel] : seen[pixel]);
    }
  }
  return brush;
}

}  // namespace zem::gdi
