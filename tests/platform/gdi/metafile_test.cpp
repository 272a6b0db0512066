/*
 * Records one dense drawing into a metafile and checks that playing it matches drawing directly,
 * that an outside converter can read it, and that cut files are refused and altered ones leave no
 * objects behind. DrawEverything takes a sheet's DC or a recording DC alike, and Record runs it
 * between creating and closing a file. The tests share the name A.WMF, and each records it anew
 * before reading it.
 */
#include <gmock/gmock.h>

#include <random>

#include "sheet.h"
#include "support/paths.h"
#include "support/process.h"

namespace zem::test {
namespace {

using testing::HasSubstr;

/// Draws with every kind of record.
void DrawEverything(DcHandle dc) {
  // SelectObject returns the object that was selected before, and that one is deleted at once.
  const auto use = [dc](GdiHandle object) { DeleteObject(SelectObject(dc, object)); };
  SetWindowExt(dc, 120, 90);
  use(CreatePen(PS_DASH, 1, kBlue));
  use(CreateHatchBrush(HS_CROSS, kRed));
  Rectangle(dc, 2, 3, 40, 30);
  SaveDC(dc);
  use(CreatePen(PS_SOLID, 3, kRed));
  OffsetViewportOrg(dc, 5, 7);
  ExcludeClipRect(dc, 50, 0, 55, 20);
  Pie(dc, 40, 0, 80, 30, 80, 0, 50, 40);
  RestoreDC(dc, 1);

  // Rows of a monochrome bitmap are padded to 16 bits, so 8 rows of 8 pixels take 16 bytes and
  // every second byte is padding.
  const uint8_t rows[16] = {0xF0, 0, 0x31, 0, 0x0C};
  const BitmapHandle mask = CreateBitmap(8, 8, 1, 1, rows);
  use(CreatePatternBrush(mask));
  SetTextColor(dc, kBlue);
  RoundRect(dc, 80, 40, 110, 60, 9, 14);
  const Point points[] = {{0, 40}, {30, 45}, {9, 70}, {5, 45}, {20, 47}, {9, 60}};
  PolyPolygon(dc, points, std::vector<int16_t>{3, 3});
  // The negative width mirrors the mask, which is also stretched from 8 by 8 to 16 by 12.
  StretchBlt(dc, 60, 40, -16, 12, MemoryDc(mask), 0, 0, 8, 8, SRCAND);

  const BitmapHandle picture = CreateBitmap(9, 9, 1, 8);
  FillSolidRect(MemoryDc(picture), {2, 1, 7, 5}, Rgb(51, 204, 102));
  BitBlt(dc, 100, 2, 7, 8, MemoryDc(picture), 1, 0, SRCCOPY);
  const RegionHandle oval = CreateEllipticRgn(30, 60, 70, 85);
  FillRgn(dc, oval, CreatePatternBrush(picture));
  FrameRgn(dc, oval, GetStockObject(GRAY_BRUSH), 1, 3);
  SelectClipRgn(dc, oval);
  PatBlt(dc, 0, 70, 99, 4, DSTINVERT);
  SelectClipRgn(dc, {});

  use(CreateFont(18, 0, 150, 0, FW_BOLD, 1, 1, 0, 0, 0, 0, 0, 0, "Tms Rmn"));
  TextOut(dc, 70, 70, "Hello");
  ExtTextOut(dc, 0, 75, ETO_CLIPPED, Rect(0, 70, 20, 88), "ab", std::vector<int16_t>{14, 3});
  SetPixel(dc, 118, 88, kRed);
  ExtFloodFill(dc, 118, 88, kRed, FLOODFILLSURFACE);
}

void Record(std::string_view fileName) {
  const DcHandle recording = CreateMetaFile(fileName);
  DrawEverything(recording);
  ASSERT_TRUE(DeleteMetaFile(CloseMetaFile(recording)));
}

TEST(Metafile, PlaysBackTheSamePixelsAlsoWhenRecordedAgain) {
  const Sheet direct(120, 90), played(120, 90), replayed(120, 90);
  DrawEverything(direct.dc);
  Record("A.WMF");
  const MetafileHandle metafile = GetMetaFile("A.WMF");
  // Counted after loading, so the metafile itself is included and only objects that playback
  // leaves behind would show.
  const int objects = CountGdiObjects();
  EXPECT_TRUE(PlayMetaFile(played.dc, metafile));
  EXPECT_EQ(played.Look(), direct.Look());
  EXPECT_EQ(CountGdiObjects(), objects);

  // Playing into a recording DC turns the records into new ones, whose bits then make a third
  // metafile.
  const DcHandle copy = CreateMetaFile("");
  PlayMetaFile(copy, metafile);
  PlayMetaFile(replayed.dc, SetMetaFileBits(GetMetaFileBits(CloseMetaFile(copy))));
  // Look shows every colour but four as '?', so comparing the raw pixels is stricter.
  EXPECT_EQ(replayed.Pixels(), direct.Pixels());
}

TEST(Metafile, IsReadByLibwmf) {
  Record("A.WMF");
  const std::string drawing = RunProcess({"wmf2svg", "--inline", "A.WMF"}).output;
  EXPECT_THAT(drawing, HasSubstr("Hello"));
  EXPECT_THAT(drawing, HasSubstr("<rect"));
}

TEST(Metafile, SurvivesDamage) {
  Record("A.WMF");
  const std::string whole = ReadFile("A.WMF");
  for (size_t size : {size_t{0}, size_t{17}, whole.size() / 2, whole.size() - 1}) {
    WriteFile("B.WMF", whole.substr(0, size));
    EXPECT_FALSE(GetMetaFile("B.WMF")) << size;
  }

  const Sheet sheet(120, 90);
  const int objects = CountGdiObjects();
  // The default seed repeats the same damage on each run.
  std::minstd_rand random;
  for (int round = 0; round < 500; ++round) {
    std::string damaged = whole;
    for (int i = 0; i < 8; ++i) damaged[random() % damaged.size()] = static_cast<char>(random());
    WriteFile("B.WMF", damaged);
    const MetafileHandle metafile = GetMetaFile("B.WMF");
    // Whether a damaged file loads or plays is left open; only the object count after all rounds
    // is checked.
    PlayMetaFile(sheet.dc, metafile);
    DeleteMetaFile(metafile);
  }
  EXPECT_EQ(CountGdiObjects(), objects);
}

}  // namespace
}  // namespace zem::test
