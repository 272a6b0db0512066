/*
 * Checks what painting leaves on the screen and which areas it marks for repainting. The tests
 * draw through device contexts and then compare three views: SeenAt and PixelAt for what the host
 * shows, GetPixel for what a context reads, and the update rectangle for what is still to be
 * painted. The fixture's window has finished its first paint before a test begins, so later
 * messages and invalid areas come from the test itself.
 */
#include "platform/user/painting.h"

#include "platform/gdi/gdi.h"
#include "platform/gdi/window_dc.h"
#include "platform/user/caret.h"
#include "platform/user/drawing.h"
#include "platform/user/icons.h"
#include "platform/user/system_look.h"
#include "support/desktop_fixture.h"

namespace zem {
namespace {

constexpr ColorRef kRed = Rgb(255, 0, 0);
constexpr ColorRef kWhite = Rgb(255, 255, 255);
constexpr ColorRef kBlack = Rgb(0, 0, 0);

class Painting : public test::DesktopTest {
 protected:
  // The window is a member and exists before this body runs. Its first messages are handled and
  // forgotten here.
  Painting() {
    Pump();
    received.clear();
  }

  static void FillRed(WindowHandle target, Rect area) {
    // The temporary context lasts until the end of the statement and is then released.
    FillSolidRect(ScopedDc(target), area, kRed);
  }

  // Empty if nothing is invalid. Asking doesn't erase the background.
  Rect UpdateRect() {
    Rect area;
    GetUpdateRect(window, area, false);
    return area;
  }

  // Clipping children lets a test fill the whole client area without painting over a child.
  WindowHandle window = MakeWindow(WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN);
};

TEST_F(Painting, AWindowKeepsItsPixelsWhileCoveredMovedOrMinimised) {
  const WindowHandle cover = MakeWindow();
  // Drawn while the other window lies on top, so the screen stays white but the pixels have to be
  // kept for later.
  FillRed(window, {0, 0, 20, 20});
  EXPECT_EQ(SeenAt(window, {5, 5}), kWhite);
  DestroyWindow(cover);
  MoveWindow(window, 300, 300, 400, 300, true);
  Pump();
  EXPECT_EQ(SeenAt(window, {5, 5}), kRed);
  EXPECT_EQ(host.PixelAt({110, 140}), GetSysColor(COLOR_BACKGROUND));
  // The window was uncovered and moved, and still was not asked to paint, since its own pixels
  // sufficed.
  EXPECT_TRUE(Received(WM_PAINT).empty());

  // Without a class brush the default erasing paints nothing, so the red seen at the end shows
  // that the pixels were kept through all three changes.
  SetClassWord(window, GCW_HBRBACKGROUND, 0);
  for (const int command : {SW_MINIMIZE, SW_SHOWMAXIMIZED, SW_RESTORE}) ShowWindow(window, command);
  EXPECT_EQ(SeenAt(window, {5, 5}), kRed);
}

TEST_F(Painting, BeginPaintClipsToWhatWasInvalid) {
  InvalidateRect(window, Rect(0, 0, 10, 10), false);
  InvalidateRect(window, Rect(30, 0, 40, 10), false);
  {
    const ScopedPaint paint(window);
    // The area is the box around both rectangles, but the clipping follows the rectangles
    // themselves. The gap at x = 20 stays white although the fill covers it.
    EXPECT_EQ(paint.Area(), Rect(0, 0, 40, 10));
    FillSolidRect(paint, {0, 0, 99, 99}, kRed);
  }
  EXPECT_EQ(SeenAt(window, {35, 5}), kRed);
  EXPECT_EQ(SeenAt(window, {20, 5}), kWhite);
  EXPECT_EQ(UpdateRect(), Rect());
}

TEST_F(Painting, AnIgnoredPaintMessageDoesNotComeBack) {
  // This procedure never calls BeginPaint, which would normally validate the window. Pump() must
  // still come to an end after a single WM_PAINT.
  procedure = [](auto...) { return 0; };
  InvalidateRect(window, std::nullopt, true);
  Pump();
  EXPECT_EQ(Received(WM_PAINT).size(), 1u);
}

TEST_F(Painting, AHeldDcFollowsItsWindowAndItsChildren) {
  const ScopedDc dc(window);
  // The context was taken before the move. It has to cover the larger client area and leave out a
  // child created later.
  MoveWindow(window, 100, 100, 800, 600, true);
  const WindowHandle child = MakeWindow(WS_CHILD, {10, 10, 30, 30}, window);
  Pump();
  FillSolidRect(dc, {0, 0, 999, 999}, kRed);
  EXPECT_EQ(SeenAt(window, {700, 500}), kRed);
  EXPECT_EQ(SeenAt(child, {5, 5}), kWhite);
  DestroyWindow(child);
  // Only the place where the child was becomes invalid.
  EXPECT_EQ(UpdateRect(), Rect(10, 10, 30, 30));
}

TEST_F(Painting, ScrollingMovesPixelsAndInvalidatesTheRest) {
  FillRed(window, {0, 40, 10, 50});
  ScrollWindow(window, 0, -16, std::nullopt, std::nullopt);
  // Rows 40 to 49 move up by 16 to 24 to 33, so row 24 is the first red one and row 34 is white
  // again. The 16 rows uncovered at the bottom are left to be painted.
  EXPECT_EQ(SeenAt(window, {5, 24}), kRed);
  EXPECT_EQ(SeenAt(window, {5, 34}), kWhite);
  const Rect client = GetClientRect(window);
  EXPECT_EQ(UpdateRect(), Rect(0, client.bottom - 16, client.right, client.bottom));
}

TEST_F(Painting, OnlyDamageIsPresented) {
  const uint64_t before = host.PresentedPixelCount();
  // Counted from before this frame, so a frame without drawing must present nothing. The second
  // adds 8 × 4 = 32 pixels.
  ServeFrame();
  FillRed(window, {0, 0, 8, 4});
  ServeFrame();
  EXPECT_EQ(host.PresentedPixelCount() - before, 32u);
}

TEST_F(Painting, TheScreenDcReadsAndDrawsOverWindows) {
  FillRed(window, {0, 0, 8, 8});
  const Point at = OnScreen(window, {});
  // An empty window handle asks for the whole screen, so its coordinates need the window's origin
  // added.
  const ScopedDc screen({});
  EXPECT_EQ(GetPixel(screen, at.x, at.y), kRed);
  InvertRect(screen, Rect::At(at.x, at.y, 20, 20));
  // This point is outside the red square but inside the inverted one, so white has become black.
  EXPECT_EQ(SeenAt(window, {10, 10}), kBlack);
}

TEST_F(Painting, TheCaretBlinksWithoutTouchingTheWindow) {
  CreateCaret(window, {}, 2, 16);
  SetCaretBlinkTime(300);
  SetCaretPos(10, 10);
  // The caret covers x 10 to 11 and y 10 to 25, which makes this its last pixel.
  EXPECT_EQ(SeenAt(window, {11, 25}), kWhite);
  ShowCaret(window);
  EXPECT_EQ(SeenAt(window, {11, 25}), kBlack);
  // The caret is visible on the screen only. The window's own pixels stay white, so blinking never
  // needs a repaint.
  EXPECT_EQ(GetPixel(ScopedDc(window), 11, 25), kWhite);
  host.Advance(300);
  EXPECT_EQ(SeenAt(window, {11, 25}), kWhite);
}

TEST_F(Painting, DrawTextBreaksAtLineEndsAndBetweenWords) {
  const ScopedDc dc(window);
  SelectObject(dc, GetStockObject(SYSTEM_FIXED_FONT));
  const Point cell = GetTextExtent(dc, "x");
  const struct {
    const char* text;
    int format, columns, rows;
  } cases[] = {
      {"one two three", DT_WORDBREAK, 7, 2},
      {"incomprehensible it is", DT_WORDBREAK, 16, 2},
      {"a\r\n\r\nbc\n", 0, 2, 3},
      {"&File && x", DT_SINGLELINE, 8, 1},
      {"&File", DT_NOPREFIX, 5, 1},
      {"ab\tc", DT_EXPANDTABS, 9, 1},
  };
  for (const auto& [text, format, columns, rows] : cases) {
    Rect rect(0, 0, 10 * cell.x, 0);
    DrawText(dc, text, rect, format | DT_CALCRECT);
    EXPECT_EQ(rect, Rect(0, 0, columns * cell.x, rows * cell.y)) << text;
  }
  const int16_t stops[] = {50, 70};
  // The stops are in pixels: b starts at 50 and c at 70, so the text ends one cell after 70.
  EXPECT_EQ(LowWord(GetTabbedTextExtent(dc, "a\tb\tc", stops)), 70 + cell.x);
}

TEST_F(Painting, IconMasksPaintKeepOrInvert) {
  // Each pixel combines a bit of both masks. From left to right, 0 and 0 give black, 0 and 1
  // white, 1 and 0 keep the red, and 1 and 1 invert the white pixel beside it to black.
  const uint8_t keeps[] = {0b00110000, 0};
  const uint8_t colors[] = {0b01010000, 0};
  FillRed(window, {0, 0, 3, 1});
  DrawIcon(ScopedDc(window), 0, 0, CreateIcon({}, 4, 1, 1, 1, keeps, colors));
  const ColorRef expected[] = {kBlack, kWhite, kRed, kBlack};
  for (int x = 0; x < 4; ++x) EXPECT_EQ(SeenAt(window, {x, 0}), expected[x]) << x;
  // Rows are padded to 16 bits, so a second row would need two more bytes than the masks have.
  EXPECT_FALSE(CreateIcon({}, 4, 2, 1, 1, keeps, colors));
}

TEST_F(Painting, WindowsHearOfPalettesAndAnswerFromTheBackground) {
  const WindowHandle first = MakeWindow();
  const auto realize = [](WindowHandle target, uint8_t blue) {
    std::vector<PaletteEntry> entries;
    // 236 entries are what 256 leaves after the 20 fixed system colors, so one such palette fills
    // all the free places.
    for (uint8_t red = 0; red < 236; ++red) entries.push_back({red, 1, blue});
    const ScopedDc dc(target);
    SelectPalette(dc, CreatePalette(entries), false);
    RealizePalette(dc);
  };
  procedure = [&](WindowHandle self, uint16_t message, uint16_t wParam, uint32_t lParam) {
    if (message == WM_QUERYNEWPALETTE) realize(self, 7);
    if (message == WM_PALETTECHANGED && self == first) realize(self, 9);
    return DefWindowProc(self, message, wParam, lParam);
  };
  const WindowHandle second = MakeWindow();
  ASSERT_FALSE(Received(WM_PALETTECHANGED).empty());
  // The first window realizes its palette too when it hears of the change, but from the
  // background. That must neither be announced in turn nor push out the colors of the active
  // window.
  for (const Message& news : Received(WM_PALETTECHANGED)) EXPECT_EQ(+news.wParam, second.value);
  EXPECT_EQ(std::ranges::count(SystemPaletteColors(), Rgb(100, 1, 7)), 1);
}

TEST_F(Painting, AClassDcKeepsItsSettingsAndGoesToWhoeverAsks) {
  // The class now shares one context. The red background set through the first window is still
  // selected when the second borrows it, but drawing goes to the second only.
  SetClassWord(window, GCW_STYLE, CS_CLASSDC);
  const WindowHandle other = MakeWindow(WS_POPUP, {600, 100, 700, 200});
  SetBkColor(ScopedDc(window), kRed);
  ExtTextOut(ScopedDc(other), 0, 0, ETO_OPAQUE, Rect(0, 0, 9, 9), "");
  EXPECT_EQ(SeenAt(other, {5, 5}), kRed);
  EXPECT_EQ(SeenAt(window, {5, 5}), kWhite);
}

TEST_F(Painting, NewSystemColorsShowAtOnce) {
  // The index 999 is out of range and is skipped together with its color, while the pairs around
  // it take effect. No message loop runs before the pixels are checked.
  const int16_t indices[] = {COLOR_WINDOW, 999, COLOR_BACKGROUND};
  const ColorRef colors[] = {kRed, kWhite, kBlack};
  SetSysColors(indices, colors);
  EXPECT_EQ(SeenAt(window, {5, 5}), kRed);
  EXPECT_EQ(host.PixelAt({1000, 700}), kBlack);
  EXPECT_EQ(Received(WM_SYSCOLORCHANGE).size(), 1u);
}

}  // namespace
}  // namespace zem
