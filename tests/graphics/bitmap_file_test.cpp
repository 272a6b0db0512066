#include "graphics/bitmap_file.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "platform/gdi/gdi.h"
#include "support/paths.h"
#include "support/process.h"

namespace zem::test {
namespace {

using graphics::LoadBitmapFile;

constexpr int kWidth = 13;
constexpr int kHeight = 5;

/// A DC with a palette like that of a program's window.
DcHandle MakeDc() {
  const DcHandle dc = CreateCompatibleDC({});
  PaletteEntry entries[256];
  GetSystemPaletteEntries(dc, 0, 256, entries);
  SelectPalette(dc, CreatePalette(entries), true);
  return dc;
}

ColorRef ColorAt(int x, int y, int colors) {
  const int index = (x / 2 + y * 7) % colors;
  return colors > 40 ? Rgb(index % 6 * 51, index / 6 * 51, 102) : Rgb(index * 6, 250 - index, 77);
}

/// Has ImageMagick write A.BMP in that format.
void WriteBmp(int colors, std::vector<std::string> options) {
  std::string picture = "P6 13 5 255\n";
  for (int i = 0; i < kWidth * kHeight; ++i) {
    const ColorRef color = ColorAt(i % kWidth, i / kWidth, colors);
    for (int shift : {0, 8, 16}) picture += static_cast<char>(color >> shift);
  }
  options.insert(options.begin(), {"convert", "ppm:-"});
  ASSERT_EQ(RunProcess(options, picture).exitCode, 0);
}

TEST(BitmapFile, ReadsWhatImageMagickWrites) {
  const struct {
    int colors;
    std::vector<std::string> options;
    int bitCount;
    uint32_t compression;
  } cases[] = {
      {2, {"-type", "Palette", "BMP3:A.BMP"}, 1, 0},
      {16, {"-type", "Palette", "BMP3:A.BMP"}, 4, 0},
      {35, {"-type", "Palette", "-compress", "None", "BMP3:A.BMP"}, 8, 0},
      {35, {"-type", "Palette", "-compress", "RLE", "BMP3:A.BMP"}, 8, 1},
      {35, {"-type", "Palette", "-compress", "RLE", "BMP:A.BMP"}, 8, 1},
      {99, {"-type", "TrueColor", "BMP:A.BMP"}, 24, 0},
  };
  for (const auto& [colors, options, bitCount, compression] : cases) {
    SCOPED_TRACE(testing::PrintToString(options));
    WriteBmp(colors, options);
    const auto header = Load<BitmapInfoHeader>(ReadFile("A.BMP").data() + 14);
    ASSERT_EQ(std::pair(+header.bitCount, +header.compression), std::pair(bitCount, compression));

    const DcHandle dc = MakeDc();
    const OwnedObject palette(GetDcPalette(dc));
    ASSERT_TRUE(SelectObject(dc, LoadBitmapFile(dc, "A.BMP")));
    for (int i = 0; i < kWidth * kHeight; ++i) {
      ASSERT_EQ(GetPixel(dc, i % kWidth, i / kWidth), ColorAt(i % kWidth, i / kWidth, colors)) << i;
    }
    DeleteDC(dc);
  }
}

BitmapHandle LoadMade(DcHandle dc, std::vector<std::string> recipe) {
  recipe.insert(recipe.begin(), {"convert", "-size", "64x64"});
  recipe.push_back("BMP3:A.BMP");
  EXPECT_EQ(RunProcess(recipe).exitCode, 0);
  return LoadBitmapFile(dc, "A.BMP");
}

TEST(BitmapFile, LeavesEarlierPicturesTheirColors) {
  const DcHandle dc = MakeDc();
  const MemoryDc first(LoadMade(dc, {"xc:rgb(10,120,30)", "-type", "Palette"}));
  SetPixel(first, 1, 0, PaletteIndex(20));
  const ColorRef drawn = GetPixel(first, 1, 0);
  const MemoryDc second(LoadMade(dc, {"gradient:rgb(200,9,9)-navy", "-type", "Palette"}));
  RealizePalette(dc);
  EXPECT_EQ(GetPixel(first, 0, 0), Rgb(10, 120, 30));
  EXPECT_EQ(GetPixel(first, 1, 0), drawn);
  EXPECT_EQ(GetPixel(second, 0, 0), Rgb(200, 9, 9));

  // This one wants every place, so only a similar green is left.
  LoadMade(dc, {"-size", "1x256", "gradient:rgb(0,0,9)-rgb(9,255,40)", "-type", "Palette"});
  EXPECT_NEAR(GetPixel(first, 0, 0) >> 8 & 0xFF, 120, 2);
  EXPECT_LT(GetPixel(first, 0, 0) & 0xFF, 20u);
}

TEST(BitmapFile, DithersPhotographsButNotDrawings) {
  const DcHandle dc = MakeDc();
  const auto meanRed = [&](std::string green) {
    const MemoryDc picture(
        LoadMade(dc, {"xc:rgb(70,0,255)", "-channel", "G", "-fx", green, "-channel", "B", "-fx",
                      "1-" + green + "*j/999", "+channel", "-type", "TrueColor"}));
    int sum = 0;
    for (int i = 0; i < 64 * 64; ++i) sum += GetPixel(picture, i % 64, i / 64) & 0xFF;
    return sum / (64.0 * 64);
  };
  EXPECT_NEAR(meanRed("i/64"), 70, 2);
  EXPECT_EQ(meanRed("0"), 51);
}

/// The colours of a picture of kWidth x kHeight; none if it did not load.
std::vector<ColorRef> PixelsOf(DcHandle dc, std::string_view file) {
  WriteFile("B.BMP", file);
  const OwnedObject bitmap(LoadBitmapFile(dc, "B.BMP"));
  if (!bitmap) return {};
  const MemoryDc picture(bitmap);
  std::vector<ColorRef> pixels;
  for (int i = 0; i < kWidth * kHeight; ++i)
    pixels.push_back(GetPixel(picture, i % kWidth, i / kWidth));
  return pixels;
}

TEST(BitmapFile, ReadsWhatAShortOrLyingFileLacksAsZeros) {
  WriteBmp(35, {"-type", "Palette", "-compress", "None", "BMP3:A.BMP"});
  const std::string whole = ReadFile("A.BMP");
  const DcHandle dc = MakeDc();
  const std::vector<ColorRef> picture = PixelsOf(dc, whole);
  ASSERT_EQ(picture.size(), size_t{kWidth * kHeight});

  // Rows of a byte for each pixel, filled up to a multiple of 4. The last one in the file is the
  // top one, and the last 3 bytes of it are filling.
  constexpr size_t kRowBytes = 16;
  EXPECT_EQ(PixelsOf(dc, whole.substr(0, whole.size() - 1)), picture);
  std::string zeroedTop = whole;
  zeroedTop.replace(whole.size() - kRowBytes, kRowBytes, kRowBytes, '\0');
  EXPECT_NE(PixelsOf(dc, zeroedTop), picture);
  EXPECT_EQ(PixelsOf(dc, whole.substr(0, whole.size() - kRowBytes)), PixelsOf(dc, zeroedTop));

  // The size field claims far more than there is.
  std::string longer = whole;
  Store<uint32_t>(&longer[2], whole.size() + 1000000);
  EXPECT_EQ(PixelsOf(dc, longer), picture);
}

/// A file of plain rows, laid out by hand, whose size field tells the truth.
std::string BmpFile(int width, int height, int bitCount, std::vector<ColorRef> colors,
                    std::string_view bits) {
  constexpr size_t kHeadersBytes = 54;
  std::string file(kHeadersBytes + colors.size() * 4, '\0');
  file.replace(0, 2, "BM");
  Store<uint32_t>(&file[2], file.size() + bits.size());
  Store<uint32_t>(&file[10], file.size());
  Store<BitmapInfoHeader>(&file[14], {.width = width,
                                      .height = height,
                                      .bitCount = static_cast<uint16_t>(bitCount),
                                      .colorsUsed = static_cast<uint32_t>(colors.size())});
  for (size_t i = 0; i < colors.size(); ++i) {
    Store<uint32_t>(&file[kHeadersBytes + i * 4], Rgb(colors[i] >> 16, colors[i] >> 8, colors[i]));
  }
  return file.append(bits);
}

/// Checks the picture's size, and every pixel against the rule.
void ExpectPicture(DcHandle dc, std::string_view file, int width, int height,
                   const std::function<ColorRef(int, int)>& colorAt) {
  WriteFile("B.BMP", file);
  const OwnedObject bitmap(LoadBitmapFile(dc, "B.BMP"));
  ASSERT_TRUE(bitmap);
  const std::optional<BitmapRecord> record = GetObjectAs<BitmapRecord>(bitmap);
  ASSERT_TRUE(record);
  ASSERT_EQ(std::pair(+record->width, +record->height), std::pair(width, height));
  const MemoryDc picture(bitmap);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      ASSERT_EQ(GetPixel(picture, x, y), colorAt(x, y)) << x << "," << y;
  }
}

TEST(BitmapFile, TakesThePixelsThatTheHeadersAnnounceWhenTheSizeFieldSaysLess) {
  const DcHandle dc = MakeDc();
  // 216 colours, all of them in the palette, so nothing is dithered.
  const auto colorAt = [](int x, int y) {
    return Rgb(x % 6 * 51, y % 6 * 51, (x / 6 + y / 6) % 6 * 51);
  };
  // Rows of 64 pixels of blue, green and red bytes, the bottom row first.
  std::string bits;
  for (int y = 63; y >= 0; --y) {
    for (int x = 0; x < 64; ++x) {
      const ColorRef color = colorAt(x, y);
      bits +=
          {static_cast<char>(color >> 16), static_cast<char>(color >> 8), static_cast<char>(color)};
    }
  }
  for (const uint32_t sizeField : {0u, 55u}) {
    SCOPED_TRACE(sizeField);
    std::string file = BmpFile(64, 64, 24, {}, bits);
    Store<uint32_t>(&file[2], sizeField);
    ExpectPicture(dc, file, 64, 64, colorAt);
  }

  // An 8 x 6 picture of a byte to a pixel whose width field says 32766: its 48 bytes are the start
  // of the bottom row, and the rest is colour 0.
  const std::vector<ColorRef> colors = {Rgb(51, 102, 153), Rgb(255, 0, 0), Rgb(0, 255, 204)};
  std::string indices;
  for (int i = 0; i < 48; ++i) indices += static_cast<char>((i % 8 + i / 8) % 3);
  std::string file = BmpFile(8, 6, 8, colors, indices);
  Store<int32_t>(&file[18], 32766);
  ExpectPicture(dc, file, 32766, 6,
                [&](int x, int y) { return y == 5 && x < 48 ? colors[indices[x]] : colors[0]; });
}

TEST(BitmapFile, RefusesOrSurvivesDamage) {
  WriteBmp(35, {"-type", "Palette", "-compress", "RLE", "BMP3:A.BMP"});
  const std::string whole = ReadFile("A.BMP");
  const DcHandle dc = MakeDc();
  const auto colorsBefore = SystemPaletteColors();
  const auto load = [&](std::string_view bytes) {
    WriteFile("B.BMP", bytes);
    return OwnedObject(LoadBitmapFile(dc, "B.BMP"));
  };

  // Without its type, or with the header's size, width, height, depth or number of colours out of
  // all reason, there is no picture, and the palette stays as it was.
  EXPECT_FALSE(load(""));
  EXPECT_FALSE(load("B"));
  for (size_t offset : {0, 14, 18, 22, 28, 46}) {
    EXPECT_FALSE(load(std::string(whole).replace(offset, 4, "\xF0\xFF\xFF\x7F"))) << offset;
  }
  EXPECT_EQ(SystemPaletteColors(), colorsBefore);

  for (size_t size = 0; size < whole.size(); size += 7) load(whole.substr(0, size));
  std::minstd_rand random;
  for (int round = 0; round < 300; ++round) {
    std::string damaged = whole;
    for (int i = 0; i < 20; ++i) damaged[random() % damaged.size()] = static_cast<char>(random());
    load(damaged);
  }
}

}  // namespace
}  // namespace zem::test
