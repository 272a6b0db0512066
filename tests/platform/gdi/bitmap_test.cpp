/*
 * Tests the copying of pixels between device contexts, bitmaps and device-independent bitmaps, and
 * the palettes that give pixels their colours. Most tests draw on a small sheet and compare it
 * with a picture of one character per pixel, where r, b, # and . stand for red, blue, black and
 * white. Palette tests change the system palette, which sheets share, and therefore look at what
 * is left of it.
 */
#include "platform/base/far_buffer.h"
#include "sheet.h"

namespace zem::test {
namespace {

TEST(Blit, CarriesOutEveryRasterOperation) {
  // With these three values, the result's bits spell the operation's own number.
  const Sheet source(11, 1), target(11, 1);
  // In brush F0, source CC and target AA, the bits at position n spell n: at bit 6 they are 1, 1
  // and 0, which is 6. Bit 6 of the result is therefore bit 6 of the operation's number.
  source.surface->Fill(source.surface->Bounds(), 0xCC);
  // The brush takes the colour of palette entry F0, which leads back to that pixel only because no
  // two default colours are equal.
  SelectObject(target.dc, CreateSolidBrush(SystemPaletteColors()[0xF0]));
  for (uint32_t table = 0; table < 256; ++table) {
    // The previous round has overwritten the target, which is itself an operand.
    target.surface->Fill(target.surface->Bounds(), 0xAA);
    EXPECT_TRUE(BitBlt(target.dc, 0, 0, 11, 1, source.dc, 0, 0, table << 16));
    EXPECT_EQ(target.Pixels(), std::vector(11, static_cast<Pixel>(table)));
  }
}

TEST(Blit, ConvertsBetweenColourAndMonochrome) {
  const Sheet sheet(3, 1);
  SetPixel(sheet.dc, 1, 0, kRed);
  const BitmapHandle mask = CreateBitmap(3, 1, 1, 1);
  const MemoryDc memory(mask);
  SetBkColor(sheet.dc, kRed);
  // Going to monochrome, pixels in the source's background colour become 1 and all others 0, so
  // only the red one in the middle is set.
  BitBlt(memory, 0, 0, 3, 1, sheet.dc, 0, 0, SRCCOPY);
  uint8_t bits[2];
  // The row of 3 pixels is padded to a word, so 2 bytes come back although 9 are asked for; the
  // array has no room for more.
  EXPECT_EQ(GetBitmapBits(mask, 9, bits), 2u);
  EXPECT_EQ(bits[0], 0b0100'0000);

  SetTextColor(sheet.dc, kBlue);
  // Going back to colour, 0 takes the text colour and 1 the background colour, both from the
  // target.
  BitBlt(sheet.dc, 0, 0, 3, 1, memory, 0, 0, SRCCOPY);
  EXPECT_EQ(sheet.Look(), Picture{"brb"});
}

TEST(Bitmap, IsMadeFromARecordOnlyWithAllItsBitsInOneBlock) {
  // 16 pixels of one bit make rows of a word.
  const FarBuffer bits(2 * 3);
  const auto recordFor = [](FarAddress address) {
    return BitmapRecord{.width = 16, .height = 3, .planes = 1, .bitsPerPixel = 1, .bits = address};
  };
  // One byte further on, only 5 of the 6 bytes needed lie in the block.
  EXPECT_FALSE(CreateBitmapIndirect(recordFor(bits.Address() + 1)));
  EXPECT_TRUE(CreateBitmapIndirect(recordFor(bits.Address())));
  // A record without an address still makes a bitmap.
  EXPECT_TRUE(CreateBitmapIndirect(recordFor(0)));
}

TEST(Blit, OverlapsStretchesAndMirrors) {
  const std::pair<void (*)(DcHandle), const char*> cases[] = {
      {[](DcHandle dc) { BitBlt(dc, 1, 0, 5, 1, dc, 0, 0, SRCCOPY); }, "rrb#.."},
      {[](DcHandle dc) { BitBlt(dc, 1, 0, 5, 1, dc, 0, 0, SRCAND); }, "r?##.."},
      {[](DcHandle dc) { BitBlt(dc, 0, 0, 6, 1, dc, -3, 0, SRCCOPY); }, "rb#rb#"},
      {[](DcHandle dc) { StretchBlt(dc, 0, 0, 6, 1, dc, 0, 0, 3, 1, SRCCOPY); }, "rrbb##"},
      {[](DcHandle dc) { StretchBlt(dc, 6, 0, -3, 1, dc, 0, 0, 3, 1, SRCCOPY); }, "rb##br"},
      {[](DcHandle dc) { StretchBlt(dc, 0, 0, 32767, 32767, dc, 1, 0, 1, 1, SRCCOPY); }, "bbbbbb"},
  };
  // Each transfer starts from "rb#...". An overlapping copy must read its source before
  // overwriting it, and pixels whose source lies off the sheet stay as they are.
  for (auto [transfer, expected] : cases) {
    const Sheet sheet(6, 1);
    int x = 0;
    for (ColorRef color : {kRed, kBlue, kBlack}) SetPixel(sheet.dc, x++, 0, color);
    transfer(sheet.dc);
    EXPECT_EQ(sheet.Look(), Picture{expected});
  }
}

// A bitmap header directly followed by its colour table, passed on as one run of bytes. Colours 0
// to 2 are white, red and blue; the remaining ones are black.
struct DibInfo {
  BitmapInfoHeader header;
  uint32_t colors[256] = {0xFFFFFF, 0xFF0000, 0x0000FF};

  std::span<uint8_t> Bytes() { return {reinterpret_cast<uint8_t*>(this), sizeof *this}; }
};

TEST(Dib, DecodesRunsLiteralsAndSkips) {
  DibInfo info{{.width = 6, .height = 3, .bitCount = 4, .compression = BI_RLE4}};
  const uint8_t bits[] = {5, 0x12, 0, 0, 0, 3, 0x21, 0x10, 0, 2, 1, 1, 9, 0x22, 0, 1};
  const Sheet sheet(6, 3);
  EXPECT_EQ(SetDIBitsToDevice(sheet.dc, 0, 0, 6, 3, 0, 0, 0, 3, bits, info.Bytes(), DIB_RGB_COLORS),
            3);
  // The rows of such a bitmap are stored from the bottom up, so the first one decoded is the last
  // in the picture.
  EXPECT_EQ(sheet.Look(), (Picture{"....bb", "brr...", "rbrbr."}));
  // Data cut short at any length, even to nothing, must be refused.
  for (size_t size = 0; size < sizeof bits; ++size) {
    EXPECT_FALSE(CreateDIBitmap(sheet.dc, info.Bytes(), CBM_INIT, {bits, size}, info.Bytes(),
                                DIB_RGB_COLORS));
  }
}

TEST(Dib, ComesBackTheSameInEveryFormat) {
  const Sheet sheet(13, 9);
  Ellipse(sheet.dc, 1, 0, 13, 7);
  const BitmapHandle bitmap = CreateCompatibleBitmap(sheet.dc, 13, 9);
  BitBlt(MemoryDc(bitmap), 0, 0, 13, 9, sheet.dc, 0, 0, SRCCOPY);

  const std::pair<uint16_t, uint32_t> formats[] = {
      {4, BI_RGB}, {8, BI_RGB}, {24, BI_RGB}, {4, BI_RLE4}, {8, BI_RLE8}};
  for (auto [depth, compression] : formats) {
    DibInfo info{{.width = 13, .height = 9, .bitCount = depth, .compression = compression}};
    // Without a buffer the call only fills in the header, whose image size then tells how much to
    // allocate; for the compressed formats it depends on the picture.
    ASSERT_EQ(GetDIBits(sheet.dc, bitmap, 0, 9, {}, info.Bytes(), DIB_RGB_COLORS), 9);
    std::vector<uint8_t> bits(info.header.imageSize);
    ASSERT_EQ(GetDIBits(sheet.dc, bitmap, 0, 9, bits, info.Bytes(), DIB_RGB_COLORS), 9);
    const Sheet copy(13, 9);
    StretchDIBits(copy.dc, 0, 0, 13, 9, 0, 0, 13, 9, bits, info.Bytes(), DIB_RGB_COLORS, SRCCOPY);
    EXPECT_EQ(copy.Look(), sheet.Look()) << depth << " " << compression;
  }
}

TEST(Palette, GetsItsColoursOntoTheScreenUntilItIsDeleted) {
  const auto defaults = SystemPaletteColors();
  const Sheet sheet(2, 1);
  const PaletteEntry entries[] = {{1, 2, 3}, {255, 0, 0}, {9, 9, 200, PC_RESERVED}};
  const PaletteHandle palette = CreatePalette(entries);
  const PaletteHandle previous = SelectPalette(sheet.dc, palette, false);
  // Pure red is already in the system palette, so only the other two entries need places.
  EXPECT_EQ(RealizePalette(sheet.dc), 2);
  EXPECT_EQ(SetPixel(sheet.dc, 0, 0, PaletteRgb(0, 0, 9)), Rgb(1, 2, 3));

  SetPixel(sheet.dc, 1, 0, PaletteIndex(2));
  const PaletteEntry green{0, 99, 0};
  // Animation changes the colour of a pixel already drawn, without drawing it again.
  AnimatePalette(palette, 2, 1, {&green, 1});
  EXPECT_EQ(GetPixel(sheet.dc, 1, 0), Rgb(0, 99, 0));

  SelectPalette(sheet.dc, previous, false);
  DeleteObject(palette);
  EXPECT_EQ(SystemPaletteColors(), defaults);
}

TEST(Palette, FirstEntriesWinWhenPlacesRunOut) {
  const Sheet sheet(1, 1);
  PaletteEntry entries[256];
  GetSystemPaletteEntries(sheet.dc, 0, 256, entries);
  // The palette asks for all 256 places, with 16 new colours at its front.
  for (uint8_t i = 0; i < 16; ++i) entries[i] = {i, 77, 3};
  SelectPalette(sheet.dc, CreatePalette(entries), true);
  RealizePalette(sheet.dc);
  for (uint8_t i = 0; i < 16; ++i)
    EXPECT_EQ(GetNearestColor(sheet.dc, PaletteIndex(i)), Rgb(i, 77, 3));
  // Red must keep its place even when a palette would fill them all.
  EXPECT_EQ(GetNearestColor(sheet.dc, kRed), kRed);
}

TEST(Palette, DefaultColoursAreAllDifferent) {
  for (int pixel = 0; pixel < 256; ++pixel)
    EXPECT_EQ(NearestPixel(SystemPaletteColors()[pixel]), pixel);
}

}  // namespace
}  // namespace zem::test
