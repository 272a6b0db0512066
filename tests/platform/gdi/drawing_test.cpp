/*
 * Tests drawing, clipping, regions, mapping modes and the lifetime of objects, mostly by drawing
 * on a small sheet and comparing it with a picture of one character per pixel. A new sheet is
 * white and draws with a black pen and a red brush, unless a test selects others. The later tests
 * aim a device context at part of a surface, and push handles and regions to their limits.
 */
#include "sheet.h"

namespace zem::test {
namespace {

void UsePen(DcHandle dc, int style, int width = 1) {
  SelectObject(dc, CreatePen(style, width, kBlack));
}

void Line(DcHandle dc, int x1, int y1, int x2, int y2) {
  MoveTo(dc, x1, y1);
  LineTo(dc, x2, y2);
}

TEST(Drawing, PutsTheExpectedPixels) {
  const struct {
    const char* name;
    void (*draw)(DcHandle);
    Picture expected;
  } cases[] = {
      {"a line leaves out its end",
       [](DcHandle dc) { Line(dc, 0, 0, 6, 2); },
       {"##.....", "..###..", ".....#."}},
      {"backwards too", [](DcHandle dc) { Line(dc, 3, 0, 0, 0); }, {".###."}},
      {"dots with opaque gaps",
       [](DcHandle dc) {
         // The dots are 3 pixels long with gaps of 3. The gaps take the background colour, and the
         // eleventh pixel stays white because the line leaves out its end.
         UsePen(dc, PS_DOT);
         SetBkColor(dc, kBlue);
         Line(dc, 0, 0, 10, 0);
       },
       {"###bbb###b."}},
      {"dash and dot with transparent gaps",
       [](DcHandle dc) {
         // The pattern repeats after 9 + 6 + 3 + 6 = 24 pixels, so the last two of 26 begin a new
         // dash.
         UsePen(dc, PS_DASHDOT);
         SetBkColor(dc, kBlue);
         SetBkMode(dc, TRANSPARENT);
         Line(dc, 0, 0, 26, 0);
       },
       {"#########......###......##"}},
      {"a wide line",
       [](DcHandle dc) {
         UsePen(dc, PS_SOLID, 3);
         // A wide line has round ends that reach beyond its points: from 2 to 4 it covers 1 to 5.
         Line(dc, 2, 2, 4, 2);
       },
       {".......", "..###..", ".#####.", "..###..", "......."}},
      {"a rectangle from any corner",
       [](DcHandle dc) { Rectangle(dc, 4, 3, 0, 0); },
       {"####.", "#rr#.", "####.", "....."}},
      {"without a pen",
       [](DcHandle dc) {
         UsePen(dc, PS_NULL);
         // Without an outline the figure also loses its last column and row, so 4 by 3 fills only
         // 3 by 2.
         Rectangle(dc, 0, 0, 4, 3);
       },
       {"rrr.", "rrr.", "...."}},
      {"inside the frame",
       [](DcHandle dc) {
         // The whole width of this pen stays within the rectangle, where an ordinary wide pen
         // would be centred on its edge.
         UsePen(dc, PS_INSIDEFRAME, 2);
         Rectangle(dc, 1, 0, 6, 5);
       },
       {".#####.", ".#####.", ".##r##.", ".#####.", ".#####."}},
      {"a circle",
       [](DcHandle dc) { Ellipse(dc, 0, 0, 7, 7); },
       {"..###..", ".#rrr#.", "#rrrrr#", "#rrrrr#", "#rrrrr#", ".#rrr#.", "..###.."}},
      {"an arc runs counter-clockwise",
       [](DcHandle dc) { Arc(dc, 0, 0, 7, 7, 99, 3, 3, -99); },
       {"...##..", ".....#.", "......#", "......#", "......."}},
      {"a pie",
       [](DcHandle dc) { Pie(dc, 0, 0, 7, 7, 3, -99, 99, 3); },
       {"..##...", ".#r#...", "#rr#...", "#rr####", "#rrrrr#", ".#rrr#.", "..###.."}},
      {"a chord",
       [](DcHandle dc) { Chord(dc, 0, 0, 7, 7, 99, 3, -99, 3); },
       {"..###..", ".#rrr#.", "#rrrrr#", "#######", "......."}},
      {"a polygon",
       [](DcHandle dc) {
         Polygon(dc, std::vector<Point>{{0, 0}, {4, 0}, {0, 4}});
       },
       {"#####", "#rr#.", "#r#..", "##...", "#...."}},
      {"a hatch",
       [](DcHandle dc) {
         SelectObject(dc, CreateHatchBrush(HS_FDIAGONAL, kRed));
         // The hatch repeats every 8 pixels, and the origin moves it by one: the first row is set
         // at 1 and 9.
         SetBrushOrg(dc, 1, 0);
         PatBlt(dc, 0, 0, 11, 2, PATCOPY);
       },
       {".r.......r.", "..r.......r"}},
      {"scaled and turned over",
       [](DcHandle dc) {
         // The mode comes first because the extents can be changed only in modes that scale
         // freely. Ten units then make one pixel and y points up, so 30 by 20 covers 3 by 2 pixels
         // above row 3.
         SetMapMode(dc, MM_ANISOTROPIC);
         SetWindowExt(dc, 10, 10);
         SetViewportExt(dc, 1, -1);
         SetViewportOrg(dc, 1, 3);
         PatBlt(dc, 0, 0, 30, 20, PATCOPY);
       },
       {".....", ".rrr.", ".rrr.", "....."}},
      {"clipped",
       [](DcHandle dc) {
         IntersectClipRect(dc, 1, 0, 6, 1);
         ExcludeClipRect(dc, 3, 0, 4, 1);
         PatBlt(dc, 0, 0, 9, 9, PATCOPY);
       },
       {".rr.rr.", "......."}},
      {"a framed region",
       [](DcHandle dc) {
         // The frame is 2 pixels wide at the sides but only 1 high at the top and bottom, which
         // leaves a single pixel open.
         FrameRgn(dc, CreateRectRgn(0, 0, 5, 3), GetStockObject(BLACK_BRUSH), 2, 1);
       },
       {"#####.", "##.##.", "#####."}},
      {"a flood does not slip through a diagonal",
       [](DcHandle dc) {
         Line(dc, 0, 3, 4, -1);
         // The flood spreads only to neighbours above, below and beside a pixel; through corners
         // it would leak past the line.
         FloodFill(dc, 0, 0, kBlack);
       },
       {"rrr#", "rr#.", "r#..", "#..."}},
      {"a flood in the colour that it replaces ends",
       [](DcHandle dc) {
         SelectObject(dc, CreateHatchBrush(HS_VERTICAL, kBlue));
         SetPixel(dc, 6, 0, kRed);
         // The gaps of the hatch are painted white, the very colour being replaced, so a filled
         // pixel can look unfilled and must not be visited forever. The red pixel stops the flood,
         // which is why no second stripe appears at 12.
         ExtFloodFill(dc, 0, 0, kWhite, FLOODFILLSURFACE);
       },
       {"....b.r........"}},
      {"extreme coordinates",
       [](DcHandle dc) {
         // The figure is 65535 units wide, more than a signed 16-bit number holds. Its outline
         // lies far off the sheet, so only the filling shows.
         Ellipse(dc, -32768, -32768, 32767, 32767);
         Line(dc, -32768, -32768, 32767, 32767);
       },
       {"#rr", "r#r", "rr#"}},
  };
  for (const auto& [name, draw, expected] : cases) {
    // The picture also sets the size of the sheet.
    const Sheet sheet(expected[0].size(), expected.size());
    draw(sheet.dc);
    EXPECT_EQ(sheet.Look(), expected) << name;
  }
}

TEST(Drawing, FillModesDifferWhereAPolygonWindsTwice) {
  const Point star[] = {{20, 0}, {32, 38}, {0, 14}, {40, 14}, {8, 38}};
  // The outline runs twice around the middle, which is outside by the alternate rule and inside by
  // the winding rule. The tip at (20, 8) is enclosed once and is filled either way.
  for (auto [mode, middle] : {std::pair(ALTERNATE, kWhite), std::pair(WINDING, kRed)}) {
    const Sheet sheet(41, 41);
    SetPolyFillMode(sheet.dc, mode);
    Polygon(sheet.dc, star);
    EXPECT_EQ(GetPixel(sheet.dc, 20, 20), middle);
    EXPECT_EQ(GetPixel(sheet.dc, 20, 8), kRed);
    EXPECT_EQ(PtInRegion(CreatePolygonRgn(star, mode), 20, 20), mode == WINDING);
  }
}

TEST(Drawing, MixesAsTheModesAreNamed) {
  // The bits of these two values meet in all four combinations, so each of the 16 modes gives a
  // different result.
  constexpr int p = 0x35, d = 0x53;
  const std::pair<int, int> cases[] = {{R2_BLACK, 0},
                                       {R2_NOTMERGEPEN, ~(p | d)},
                                       {R2_MASKNOTPEN, ~p & d},
                                       {R2_NOTCOPYPEN, ~p},
                                       {R2_MASKPENNOT, p & ~d},
                                       {R2_NOT, ~d},
                                       {R2_XORPEN, p ^ d},
                                       {R2_NOTMASKPEN, ~(p & d)},
                                       {R2_MASKPEN, p & d},
                                       {R2_NOTXORPEN, ~(p ^ d)},
                                       {R2_NOP, d},
                                       {R2_MERGENOTPEN, ~p | d},
                                       {R2_COPYPEN, p},
                                       {R2_MERGEPENNOT, p | ~d},
                                       {R2_MERGEPEN, p | d},
                                       {R2_WHITE, ~0}};
  const Sheet sheet(43, 1);
  SelectObject(sheet.dc, CreatePen(PS_SOLID, 1, SystemPaletteColors()[p]));
  for (auto [mode, expected] : cases) {
    sheet.surface->Fill(sheet.surface->Bounds(), d);
    SetROP2(sheet.dc, mode);
    Line(sheet.dc, 0, 0, 43, 0);
    // The complements are negative as integers; the cast keeps just the bits of a pixel.
    EXPECT_EQ(sheet.Pixels(), std::vector(43, static_cast<Pixel>(expected))) << mode;
  }
}

TEST(Drawing, InvertingOutlinesTouchEachPixelOnce) {
  for (int width : {1, 4, 7}) {
    const Sheet copied(60, 60), inverted(60, 60);
    // Inverting white gives black, but inverting it again gives white, so the two sheets agree
    // only if no pixel is touched twice, even where segments join.
    SetROP2(inverted.dc, R2_NOT);
    for (DcHandle dc : {copied.dc, inverted.dc}) {
      SelectObject(dc, GetStockObject(NULL_BRUSH));
      UsePen(dc, PS_SOLID, width);
      RoundRect(dc, 5, 5, 55, 55, 12, 12);
      Polygon(dc, std::vector<Point>{{20, 20}, {40, 20}, {40, 40}, {20, 40}});
    }
    EXPECT_EQ(inverted.Look(), copied.Look()) << width;
  }
}

TEST(WindowDc, KeepsItsSettingsAndMarksOnlyWhatItDraws) {
  const Sheet sheet(8, 3);
  IntersectClipRect(sheet.dc, 1, 0, 9, 9);
  // The clip rectangle set earlier moves with the new origin: it now starts at 1 + 2 = 3, and the
  // visible part ends it at 6.
  AimWindowDc(sheet.dc, {sheet.surface, {2, 1}, Rect(2, 1, 6, 2)});
  PatBlt(sheet.dc, -5, -5, 50, 50, PATCOPY);
  EXPECT_EQ(sheet.Look(), (Picture{"........", "...rrr..", "........"}));
  // Taking the damage also clears it.
  EXPECT_EQ(sheet.surface->TakeDamage(), Rect(3, 1, 6, 2));
  EXPECT_FALSE(sheet.surface->IsDamaged());

  sheet.surface->Resize(4, 2);
  // With the origin at (2, 1) this is pixel (5, 1), which the smaller surface no longer has.
  EXPECT_EQ(SetPixel(sheet.dc, 3, 0, kBlue), kInvalidColor);
}

TEST(WindowDc, ScrollsAroundWhatIsHiddenAndTellsWhatToRepaint) {
  const Sheet sheet(6, 1);
  SetPixel(sheet.dc, 0, 0, kRed);
  SetPixel(sheet.dc, 1, 0, kBlue);
  SetPixel(sheet.dc, 3, 0, kBlack);
  // The pixel at 2 is hidden, as if another window covered it.
  AimWindowDc(sheet.dc, {sheet.surface, {}, Region(Rect(0, 0, 6, 1)) - Rect(2, 0, 3, 1)});
  const std::optional<Region> stale = ScrollPixels(sheet.dc, 1, 0, {}, {});
  EXPECT_EQ(sheet.Look(), Picture{"rr.##."});
  // Nothing moves into pixel 0, and the source of pixel 3 is the hidden one, so both keep their
  // old contents and are reported for repainting.
  EXPECT_EQ(stale, Region(Rect(0, 0, 1, 1)) | Rect(3, 0, 4, 1));
}

TEST(Objects, OutliveTheirHandlesWhileSelectedOrSaved) {
  const Sheet sheet(2, 1);
  const int before = CountGdiObjects();
  ReplacePen(sheet.dc, {.color = kBlue});
  SaveDC(sheet.dc);
  for (int i = 0; i < 3; ++i) ReplacePen(sheet.dc, {.color = kRed});
  // The replaced red pens do not pile up, while the blue one lives on because the saved state
  // refers to it.
  EXPECT_EQ(CountGdiObjects(), before + 1);
  Line(sheet.dc, 0, 0, 1, 0);
  EXPECT_TRUE(RestoreDC(sheet.dc, -1));
  // Only one state was saved, so there is nothing left to restore.
  EXPECT_FALSE(RestoreDC(sheet.dc, -1));
  Line(sheet.dc, 1, 0, 2, 0);
  EXPECT_EQ(sheet.Look(), Picture{"rb"});
}

TEST(Objects, BadHandlesFail) {
  const Sheet sheet(1, 1);
  const PenHandle stale = CreatePen(PS_SOLID, 1, kRed);
  DeleteObject(stale);
  const RegionHandle other = CreateRectRgn(0, 0, 1, 1);
  EXPECT_FALSE(SelectObject(sheet.dc, stale));
  EXPECT_FALSE(DeleteObject(GdiHandle(sheet.dc.value)));
  EXPECT_FALSE(DeleteDC(sheet.dc));
  // Null, a value out of range, a deleted pen and a region must each be refused where a device
  // context is expected.
  for (uint16_t handle : {uint16_t{0}, uint16_t{0xFFFF}, stale.value, other.value}) {
    EXPECT_FALSE(LineTo(DcHandle(handle), 1, 1));
    EXPECT_EQ(GetPixel(DcHandle(handle), 0, 0), kInvalidColor);
  }
}

TEST(Regions, DoNotMultiplyWithoutBound) {
  std::vector<Rect> columns;
  std::vector<Rect> rows;
  for (int i = 0; i < 20000; i += 4) {
    columns.emplace_back(i, 0, i + 1, 20000);
    rows.emplace_back(0, i, 20000, i + 1);
  }
  // 5000 columns crossing 5000 rows would break up into millions of rectangles; the union comes
  // out empty instead.
  EXPECT_TRUE((Region(columns) | Region(rows)).IsEmpty());
  // A strip across the columns meets each of them once, so this result stays small enough.
  EXPECT_EQ((Region(columns) & Rect(0, 0, 20000, 5)).Rects().size(), columns.size());

  const Sheet sheet(1, 1);
  SelectClipRgn(sheet.dc, CreateRegionObject(Region(rows)));
  int saved = 0;
  while (saved < 1000 && SaveDC(sheet.dc) != 0) ++saved;
  EXPECT_GT(saved, 100);
  EXPECT_LT(saved, 1000);

  std::vector<Point> zigzag;
  // Nearly every row crosses about a thousand edges, which over 30000 rows would again make
  // millions of rectangles.
  for (int i = 0; i < 1000; ++i) zigzag.emplace_back(i * 30, i % 2 * 30000);
  EXPECT_FALSE(CreatePolygonRgn(zigzag, ALTERNATE));
}

TEST(Mapping, KnowsMetricAndIsotropicModes) {
  const Sheet sheet(1, 1);
  const auto mapped = [&](Point point) {
    LPtoDP(sheet.dc, {&point, 1});
    return point;
  };
  SetMapMode(sheet.dc, MM_TWIPS);
  // Twips have a fixed scale, so this call has no effect: 1440 to the inch at 96 pixels make 96,
  // and 720 make 48, negative because y points up.
  SetWindowExt(sheet.dc, 1, 1);
  EXPECT_EQ(mapped({1440, 720}), Point(96, -48));
  SetMapMode(sheet.dc, MM_ISOTROPIC);
  SetWindowExt(sheet.dc, 100, 100);
  SetViewportExt(sheet.dc, 400, 200);
  // The extents would allow a scale of 4 across and 2 down; this mode uses the smaller for both.
  EXPECT_EQ(mapped({100, 50}), Point(200, 100));
}

}  // namespace
}  // namespace zem::test
