/*
 * Checks text by its measured extent and by the rectangle that it inks. Inked counts everything
 * that is not white, so a blue background makes the whole text cell count, blanks and margins
 * included.
 */
#include "sheet.h"

namespace zem::test {
namespace {

void UseFont(DcHandle dc, std::string_view name, LogFont font) {
  font.SetFaceName(name);
  SelectObject(dc, CreateFontIndirect(font));
}

TEST(Text, HasTheAskedSizeAndStyleAndFillsExactlyItsExtent) {
  for (const char* name : {"System", "Fixedsys", "Terminal", "Helv", "Tms Rmn", "Courier"}) {
    for (int16_t height = 8; height <= 34; ++height) {
      for (int style = 0; style < 4; ++style) {
        // The low bit of the style is bold and the next one italic, so 3 is both.
        const int16_t weight = style % 2 != 0 ? FW_BOLD : FW_NORMAL;
        const uint8_t italic = style / 2;
        SCOPED_TRACE(testing::Message() << name << " " << height << " " << style);
        const Sheet sheet(150, 40);
        UseFont(sheet.dc, name, {.height = height, .weight = weight, .italic = italic});
        TextMetrics metrics;
        GetTextMetrics(sheet.dc, metrics);
        EXPECT_EQ(std::tuple(+metrics.height, +metrics.weight, +metrics.italic),
                  std::tuple(height, weight, italic));

        const std::string_view text = " \xC4gy  ";
        SetBkColor(sheet.dc, kBlue);
        TextOut(sheet.dc, 3, 2, text);
        EXPECT_EQ(sheet.Inked(), Rect::At(3, 2, GetTextExtent(sheet.dc, text).x, height));
        // The blue cell alone would satisfy the check above; black pixels show that glyphs were
        // drawn on it.
        EXPECT_GT(std::ranges::count(sheet.Pixels(), kBlackPixel), 5);
      }
    }
  }
}

TEST(Text, StockFixedFontsAreEightBySixteen) {
  const Sheet sheet(8, 16);
  for (int font : {SYSTEM_FIXED_FONT, OEM_FIXED_FONT}) {
    SelectObject(sheet.dc, GetStockObject(font));
    // Three cells of 8 pixels make 24, as the tab counts as an ordinary character.
    EXPECT_EQ(GetTextExtent(sheet.dc, "iW\t"), Point(24, 16));
  }
  // The loop leaves the OEM font selected, and the sheet is exactly one cell large.
  TextOut(sheet.dc, 0, 0, "\xDB");  // The full block of code page 437.
  EXPECT_EQ(sheet.Look(), Picture(16, "########"));
}

TEST(Text, TurnsAndAlignsAroundItsReferencePoint) {
  // Two characters of 20 by 40 make a square of 40 around or beside (50, 50). Centring moves it
  // left by half its width, to 30. Angles are tenths of a degree counterclockwise, so 900 runs
  // upwards, from y 50 to 10.
  const struct {
    int16_t angle;
    int alignment;
    Rect expected;
  } cases[] = {
      {0, TA_RIGHT | TA_BOTTOM, {10, 10, 50, 50}},
      {0, TA_CENTER, {30, 50, 70, 90}},
      {900, TA_LEFT, {50, 10, 90, 50}},
      {-900, TA_LEFT, {10, 50, 50, 90}},
  };
  for (auto [angle, alignment, expected] : cases) {
    const Sheet sheet(100, 100);
    UseFont(sheet.dc, "Courier", {.height = 40, .width = 20, .escapement = angle});
    SetTextAlign(sheet.dc, alignment);
    SetBkColor(sheet.dc, kBlue);
    TextOut(sheet.dc, 50, 50, "op");
    EXPECT_EQ(sheet.Inked(), expected) << angle << " " << alignment;
  }
}

TEST(Text, HonoursSpacingAndClipping) {
  const Sheet sheet(60, 20);
  SelectObject(sheet.dc, GetStockObject(SYSTEM_FIXED_FONT));
  SetTextCharacterExtra(sheet.dc, 1);
  SetTextJustification(sheet.dc, 5, 2);
  SetTextAlign(sheet.dc, TA_UPDATECP);
  SetBkColor(sheet.dc, kBlue);
  ExtTextOut(sheet.dc, 0, 0, ETO_CLIPPED, Rect(2, 3, 99, 9), "a b c");
  // Five cells of 8, one extra pixel after each and 5 pixels shared by the two blanks: 40 + 5 + 5
  // = 50. Clipping cuts the ink but not the advance.
  EXPECT_EQ(GetCurrentPosition(sheet.dc), Point(50, 0));
  EXPECT_EQ(sheet.Inked(), Rect(2, 3, 50, 9));
}

}  // namespace
}  // namespace zem::test
