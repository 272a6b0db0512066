/*
 * Throws 4000 random drawing calls, many with extreme arguments, at one window DC and checks that
 * no pixel outside its visible region changed. State carries over from call to call: the mapping,
 * clipping, tools and text settings that one call leaves behind shape what later ones draw.
 */
#include <random>

#include "sheet.h"

namespace zem::test {
namespace {

/// Mostly of use under the sanitizers.
TEST(RandomCalls, NeverDrawOutsideTheVisibleRegion) {
  // The default seed gives the same numbers on each run, so a failure can be repeated.
  std::minstd_rand random;
  const auto any = [&]() -> int {
    constexpr int kEdges[] = {0, 1, -1, INT16_MAX, INT16_MIN};
    // One value in eight is an edge case and one in eight is any 16-bit number. The others run
    // from -5 to 44, which mostly falls on the sheet of 48 by 48.
    const unsigned kind = random() % 8;
    return kind == 0   ? kEdges[random() % 5]
           : kind == 1 ? static_cast<int16_t>(random())
                       : static_cast<int>(random() % 50) - 5;
  };
  const Sheet sheet(48, 48);
  const DcHandle dc = sheet.dc;
  // A square with a hole of 4 by 20 pixels, so drawing has to stop at inner edges too.
  const Region visible = Region(Rect(4, 4, 44, 44)) - Rect(20, 10, 24, 30);
  AimWindowDc(dc, {sheet.surface, {3, 5}, visible});
  const MemoryDc memory(CreateBitmap(20, 20, 1, 1));
  const auto points = [&] {
    return std::vector<Point>{{any(), any()}, {any(), any()}, {any(), any()}};
  };

  const std::function<void()> calls[] = {
      [&] { SetMapMode(dc, random() % 9); },
      [&] {
        // Isotropic and anisotropic are the only modes that let a program set the extents, so the
        // mode comes first.
        SetMapMode(dc, MM_ISOTROPIC + random() % 2), SetViewportExt(dc, any(), any()),
            SetWindowExt(dc, any(), any());
      },
      [&] { SetWindowOrg(dc, any(), any()), OffsetViewportOrg(dc, any(), any()); },
      [&] { ScaleViewportExt(dc, any(), any(), any(), any()); },
      [&] { ExcludeClipRect(dc, any(), any(), any(), any()), OffsetClipRgn(dc, any(), any()); },
      [&] {
        ReplacePen(dc, {LowWord(random() % 8), static_cast<int16_t>(any())}), SetROP2(dc, any());
      },
      [&] {
        ReplaceObject(dc, CreateHatchBrush(any(), PaletteIndex(any()))),
            SetBrushOrg(dc, any(), any());
      },
      [&] {
        ReplaceObject(
            dc, CreateFont(any(), any(), any(), 0, any(), any(), 1, 1, any(), 0, 0, 0, any(), ""));
      },
      [&] {
        SetTextAlign(dc, any()), SetTextCharacterExtra(dc, any()),
            SetTextJustification(dc, any(), any());
      },
      [&] { ExtTextOut(dc, any(), any(), any(), Rect(any(), any(), any(), any()), "a b"); },
      [&] { LineTo(dc, any(), any()), SetPixel(dc, any(), any(), kBlue); },
      [&] { RoundRect(dc, any(), any(), any(), any(), any(), any()); },
      [&] { Pie(dc, any(), any(), any(), any(), any(), any(), any(), any()); },
      [&] { Chord(dc, any(), any(), any(), any(), any(), any(), any(), any()); },
      [&] { Polygon(dc, points()); },
      [&] {
        FrameRgn(dc, OwnedObject(CreatePolygonRgn(points(), WINDING)), GetStockObject(GRAY_BRUSH),
                 any(), any());
      },
      [&] { FloodFill(dc, any(), any(), kBlack); },
      [&] { BitBlt(dc, any(), any(), any(), any(), dc, any(), any(), random()); },
      [&] {
        StretchBlt(dc, any(), any(), any(), any(), memory, any(), any(), any(), any(), random());
      },
      [&] { ScrollPixels(dc, any(), any(), Rect(any(), any(), any(), any()), {}); },
  };
  for (int round = 0; round < 4000; ++round) calls[random() % std::size(calls)]();

  // Without any ink the check below would prove nothing.
  EXPECT_FALSE(sheet.Inked().IsEmpty());
  // Fills the surface directly, past the DC and its clipping. Whatever is not white afterwards
  // lies outside the visible region.
  for (Rect rect : visible.Rects()) sheet.surface->Fill(rect, kWhitePixel);
  EXPECT_EQ(sheet.Inked(), Rect());
}

}  // namespace
}  // namespace zem::test
