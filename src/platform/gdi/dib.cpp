/*
 * Moves pixels between device-independent bitmaps, bitmap objects and the surfaces of DCs. The
 * calls look up their handles and parse the header first, and give 0 or an empty handle if either
 * fails. Incoming bits are decoded into a surface of their own, which is then copied to a bitmap
 * or transferred to a canvas; outgoing pixels are encoded into temporary strings and reach the
 * caller's spans once both are known to fit. Scan lines count from the bottom but surface rows
 * from the top, so the band arithmetic flips between the two.
 */
#include "platform/gdi/dib.h"

#include "platform/gdi/device/blit_source.h"
#include "platform/gdi/device/recorder.h"
#include "platform/gdi/formats/dib_writer.h"

namespace zem {

using namespace gdi;

namespace {

/// The DC, if there is one, gives palette indices their meaning.
Pixel PixelInBitmap(const Dc* dc, const Bitmap& bitmap, ColorRef color) {
  if (dc != nullptr) color = dc->TrueColor(color);
  // The split is strict: a brightness of 128 still becomes black, 129 becomes white.
  if (bitmap.monochrome) return Brightness(color) > 128 ? kWhitePixel : kBlackPixel;
  return ScreenColors().Nearest(color);
}

// Decodes into the DC's own pixel values, so that the surface can be transferred to its canvas
// without another colour conversion. The result is empty if decoding fails, and the callers then
// neither record nor draw.
std::optional<DibPixels> ReadForDevice(const Dc& dc, const Dib& dib, std::span<const uint8_t> bits,
                                       int lines) {
  return ReadDibPixels(
      dib, bits, lines, [&](ColorRef color) { return dc.PixelOf(color); }, dc.DeviceColors().All());
}

// Takes the bits from the decoded pixels and not from the caller's span, which may be longer than
// the image.
Record& AddDib(Record& record, const Dib& dib, const DibPixels& pixels) {
  return record.Text(std::string(AsText(dib.info)).append(AsText(pixels.bits)));
}

// For DIB_PAL_COLORS the table holds 16-bit indices into the DC's palette in place of colours, so
// 16 entries take 32 bytes.
std::string WritePaletteIndices(const Palette& palette, std::span<const ColorRef> table) {
  std::string bytes(table.size() * sizeof(uint16_t), '\0');
  for (size_t i = 0; i < table.size(); ++i) {
    Store<uint16_t>(&bytes[i * sizeof(uint16_t)], palette.NearestIndex(table[i]));
  }
  return bytes;
}

/// Answers a header that names no depth with the bitmap's own format.
int DescribeBitmap(const Bitmap& bitmap, std::span<uint8_t> info) {
  const DibLayout layout{.width = bitmap.surface->Width(), .bitCount = bitmap.BitsPerPixel()};
  const int height = bitmap.surface->Height();
  // Needs room for a whole BitmapInfoHeader, which GetDIBits has checked. Fields not named here
  // get their defaults, so the answer describes an uncompressed image, and no colour table is
  // written.
  Store<BitmapInfoHeader>(info.data(),
                          {.width = layout.width,
                           .height = height,
                           .bitCount = LowWord(layout.bitCount),
                           .imageSize = static_cast<uint32_t>(layout.RowBytes() * height)});
  return height;
}

}  // namespace

// The size comes from `header`, while `info` describes the bits and matters only with CBM_INIT.
// The bitmap stays owned here until Release, so a failed fill does not leave it behind.
BitmapHandle CreateDIBitmap(DcHandle dc, std::span<const uint8_t> header, uint32_t flags,
                            std::span<const uint8_t> bits, std::span<const uint8_t> info,
                            int usage) {
  const std::optional<DibLayout> layout = ReadDibLayout(header);
  if (!layout || Find<Dc>(dc) == nullptr) return {};
  OwnedObject bitmap(Register(Bitmap::Make(layout->width, layout->height, false)));
  const bool fill = (flags & CBM_INIT) != 0;
  // The two headers may disagree on the height; SetDIBits cuts the line count down to what `info`
  // has.
  if (fill && SetDIBits(dc, bitmap, 0, layout->height, bits, info, usage) == 0) return {};
  return bitmap.Release();
}

int SetDIBits(DcHandle handle, BitmapHandle bitmapHandle, int firstLine, int lines,
              std::span<const uint8_t> bits, std::span<const uint8_t> info, int usage) {
  const Dc* dc = Find<Dc>(handle);
  const Bitmap* bitmap = Find<Bitmap>(bitmapHandle);
  const std::optional<Dib> dib = ReadDibInfo(info, usage);
  if (bitmap == nullptr || !dib || firstLine < 0) return 0;
  // A DC is optional for a table of real colours, but palette indices cannot be resolved without
  // one.
  if (dc == nullptr && usage == DIB_PAL_COLORS) return 0;

  // Drops lines beyond the image: with a height of 100, firstLine 90 and 20 lines asked for, 10
  // remain.
  lines = std::min(lines, dib->height - firstLine);
  const auto pixels = ReadDibPixels(
      *dib, bits, lines, [&](ColorRef color) { return PixelInBitmap(dc, *bitmap, color); },
      ScreenColors().All());
  if (!pixels) return 0;
  // Finds the row where the band begins. With a height of 100, firstLine 10 and 20 lines, a
  // bottom-up image starts at row 70 and a top-down one at row 10.
  const int top = dib->topDown ? firstLine : dib->height - firstLine - lines;
  bitmap->surface->Copy({0, top}, pixels->surface, pixels->surface.Bounds());
  return lines;
}

int GetDIBits(DcHandle handle, BitmapHandle bitmapHandle, int firstLine, int lines,
              std::span<uint8_t> bits, std::span<uint8_t> info, int usage) {
  const Dc* dc = Find<Dc>(handle);
  const Bitmap* bitmap = Find<Bitmap>(bitmapHandle);
  if (dc == nullptr || bitmap == nullptr) return 0;
  // Headers with a smaller size field are left to ReadDibLayout, and are not written back at the
  // end.
  const bool longHeader = info.size() >= sizeof(BitmapInfoHeader) &&
                          Load<uint32_t>(info.data()) >= sizeof(BitmapInfoHeader);
  auto header = longHeader ? Load<BitmapInfoHeader>(info.data()) : BitmapInfoHeader();
  if (longHeader && header.bitCount == 0) return DescribeBitmap(*bitmap, info);

  const std::optional<DibLayout> layout = ReadDibLayout(info);
  if (!layout || firstLine < 0) return 0;
  // The band must lie within both the requested image and the bitmap. Heights of 50 and 40 with
  // firstLine 30 leave at most 10 lines.
  lines = std::min(lines, std::min(layout->height, bitmap->surface->Height()) - firstLine);
  if (lines <= 0) return 0;

  const Colors& colors = ScreenColors().All();
  // One table serves both the entries behind the header and the encoding of the bits, so the
  // indices in the image match the entries.
  const std::vector<ColorRef> table = ChooseDibColors(layout->bitCount, colors);
  const std::string tableBytes = usage == DIB_PAL_COLORS
                                     ? WritePaletteIndices(*dc->state.palette, table)
                                     : WriteDibColors(table, layout->bytesPerColor);
  const std::string image =
      WriteDibBits(*layout, *bitmap->surface, firstLine, lines, colors, table);
  // Both checks come before the first write, so a span that is too short leaves the caller's
  // header, table and bits as they were.
  if (layout->headerBytes + tableBytes.size() > info.size()) return 0;
  if (!bits.empty() && image.size() > bits.size()) return 0;

  if (longHeader) {
    const bool isPlain = layout->compression == BI_RGB;
    // The plain size covers the full height even if fewer lines were asked for. A coded size is
    // known only for the lines just encoded. With empty `bits`, this tells the caller how much
    // room to provide.
    header.imageSize = isPlain ? layout->RowBytes() * layout->height : image.size();
    header.colorsUsed = 0;
    Store<BitmapInfoHeader>(info.data(), header);
  }
  std::copy(tableBytes.begin(), tableBytes.end(), info.begin() + layout->headerBytes);
  if (!bits.empty()) std::copy(image.begin(), image.end(), bits.begin());
  return lines;
}

int SetDIBitsToDevice(DcHandle handle, int x, int y, int width, int height, int sourceX,
                      int sourceY, int firstLine, int lines, std::span<const uint8_t> bits,
                      std::span<const uint8_t> info, int usage) {
  const Dc* dc = Find<Dc>(handle);
  const std::optional<Dib> dib = ReadDibInfo(info, usage);
  if (dc == nullptr || !dib || firstLine < 0) return 0;
  lines = std::min(lines, dib->height - firstLine);
  const std::optional<DibPixels> pixels = ReadForDevice(*dc, *dib, bits, lines);
  if (!pixels) return 0;
  if (dc->recorder) {
    Record record(META_SETDIBTODEV);
    // Keeps the caller's logical coordinates, but the clamped line count, so that it agrees with
    // the bits stored behind it.
    record.Reversed({x, y, width, height, sourceX, sourceY, firstLine, lines, usage});
    dc->recorder->Write(AddDib(record, *dib, *pixels));
  }

  // Only the corner is in logical units.
  const Spot corner = dc->ToSurface(x, y);
  const Point size(width, height);
  const Point from(sourceX, sourceY);
  // The height of the band's upper edge above the bottom of the image. For a bottom-up image with
  // firstLine 10 and 20 lines it is 30, so a source rectangle with sourceY 5 and height 15 starts
  // at row 30 - 5 - 15 = 10 of the decoded band.
  const int bandTop = dib->topDown ? dib->height - firstLine : firstLine + lines;
  TransferPixels(dc->GetCanvas(), pixels->surface,
                 {.targetX = {corner.x, size.x},
                  .targetY = {corner.y, size.y},
                  .sourceX = {from.x, size.x},
                  .sourceY = {bandTop - from.y - size.y, size.y},
                  .operation = RasterOperation(SRCCOPY)});
  return lines;
}

int StretchDIBits(DcHandle handle, int x, int y, int width, int height, int sourceX, int sourceY,
                  int sourceWidth, int sourceHeight, std::span<const uint8_t> bits,
                  std::span<const uint8_t> info, int usage, uint32_t operation) {
  const Dc* dc = Find<Dc>(handle);
  const std::optional<Dib> dib = ReadDibInfo(info, usage);
  if (dc == nullptr || !dib) return 0;
  const std::optional<DibPixels> pixels = ReadForDevice(*dc, *dib, bits, dib->height);
  if (!pixels) return 0;
  if (dc->recorder) {
    Record record(META_STRETCHDIB);
    record.Value(operation).Word(usage);
    record.Reversed({x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight});
    dc->recorder->Write(AddDib(record, *dib, *pixels));
  }

  const Block from{{sourceX, sourceY}, {sourceWidth, sourceHeight}};
  // Turns the bottom-based source rectangle into surface rows: with an image height of 100,
  // sourceY 10 and sourceHeight 30, it starts at row 60.
  const SurfaceBlock source{{from.corner.x, from.size.x},
                            {dib->height - from.corner.y - from.size.y, from.size.y}};
  // If there is no plan nothing is drawn, yet the call still returns the full height.
  if (const auto plan = PlanTransfer(*dc, {{x, y}, {width, height}}, source, operation)) {
    TransferPixels(dc->GetCanvas(), pixels->surface, *plan);
  }
  return dib->height;
}

}  // namespace zem
