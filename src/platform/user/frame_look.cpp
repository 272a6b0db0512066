/*
 * Paints the frame of a window from a FrameLayout that the caller has worked out: border, caption
 * with boxes and title, and the corner between the scroll bars. DrawIconTile does the same for a
 * minimised window, which is a tile and needs no layout. What is drawn follows `looksActive` and
 * `pressedCaptionButton` of the window, so a caller sets these first and then paints.
 */
#include "platform/user/frame_look.h"

#include "platform/gdi/gdi.h"
#include "platform/user/drawing.h"
#include "platform/user/icons.h"
#include "platform/user/system_look.h"

namespace zem::user {
namespace {

constexpr int kSymbolSide = 10;
constexpr int kTitleMargin = 6;
constexpr int kTileIconTop = 6;
constexpr size_t kLongestTitle = 256;
constexpr ColorRef kInactiveTitleColor = Rgb(88, 88, 88);
constexpr ColorRef kPressedCloseColor = Rgb(204, 51, 51);

struct CaptionColors {
  ColorRef ground;
  ColorRef ink;
};

CaptionColors CaptionColorsOf(const Window& window) {
  if (!window.looksActive) return {GetSysColor(COLOR_INACTIVECAPTION), kInactiveTitleColor};
  return {GetSysColor(COLOR_ACTIVECAPTION), GetSysColor(COLOR_CAPTIONTEXT)};
}

// The ring lies wholly inside `outer`. Its strips overlap in the corners, which does not show as
// all have one colour.
void DrawRing(DcHandle dc, Rect outer, int width, ColorRef color) {
  FillSolidRect(dc, {outer.left, outer.top, outer.right, outer.top + width}, color);
  FillSolidRect(dc, {outer.left, outer.bottom - width, outer.right, outer.bottom}, color);
  FillSolidRect(dc, {outer.left, outer.top, outer.left + width, outer.bottom}, color);
  FillSolidRect(dc, {outer.right - width, outer.top, outer.right, outer.bottom}, color);
}

// The symbols of the caption, each in a square of kSymbolSide.

using Symbol = void (*)(DcHandle, Rect, CaptionColors);

void DrawMenuSymbol(DcHandle dc, Rect square, CaptionColors colors) {
  // In a square of 10 the bars start at rows 0, 4 and 8, each two high, so the last one ends flush
  // with the bottom.
  for (int y = square.top; y < square.bottom; y += 4) {
    FillSolidRect(dc, {square.left - 1, y, square.right + 1, y + 2}, colors.ink);
  }
}

void DrawMinimizeSymbol(DcHandle dc, Rect square, CaptionColors colors) {
  FillSolidRect(dc, {square.left, square.bottom - 2, square.right, square.bottom}, colors.ink);
}

void DrawMaximizeSymbol(DcHandle dc, Rect square, CaptionColors colors) {
  // A full square with its inside painted over leaves an outline that is two pixels thick at the
  // top and one elsewhere.
  FillSolidRect(dc, square, colors.ink);
  FillSolidRect(dc, {square.left + 1, square.top + 2, square.right - 1, square.bottom - 1},
                colors.ground);
}

void DrawRestoreSymbol(DcHandle dc, Rect square, CaptionColors colors) {
  // The rear window comes first: the front one fills its inside with the ground colour and so
  // hides the part of the ring behind it.
  DrawRing(dc, {square.left + 2, square.top - 1, square.right + 1, square.bottom - 3}, 1,
           colors.ink);
  DrawMaximizeSymbol(dc, {square.left - 1, square.top + 2, square.right - 2, square.bottom},
                     colors);
}

void DrawCloseSymbol(DcHandle dc, Rect square, CaptionColors colors) {
  // Two strokes cross, one moving right and one left by a pixel per row. Row 0 has them at left -
  // 1 and right - 2, and row 9 has them there the other way round.
  for (int i = 0; i < kSymbolSide; ++i) {
    FillSolidRect(dc, Rect::At(square.left + i - 1, square.top + i, 2, 1), colors.ink);
    FillSolidRect(dc, Rect::At(square.right - i - 2, square.top + i, 2, 1), colors.ink);
  }
}

/// A thick border has the caption's colour, so the caption's middle lies that much higher.
int CaptionLift(const FrameLayout& layout, const Window& window) {
  // The 1 rounds up: a thick border of 4 gives (4 - 1 + 1) / 2 = 2, a thin one gives 0.
  return window.Has(WS_MAXIMIZE) ? 0 : (layout.border - kThinBorder + 1) / 2;
}

void DrawBox(DcHandle dc, const Window& window, Rect box, int hit, Symbol symbol) {
  // A box that the window lacks is empty, and one cut short by a narrow caption has no room for
  // its symbol; neither is drawn.
  if (box.Width() < kCaptionButtonWidth || box.Height() < kCaptionHeight) return;
  CaptionColors colors = CaptionColorsOf(window);
  if (window.pressedCaptionButton == hit) {
    // A held close box turns white on red, any other box swaps its two colours.
    colors = hit == kHitCloseBox ? CaptionColors{kPressedCloseColor, Rgb(255, 255, 255)}
                                 : CaptionColors{colors.ink, colors.ground};
    FillSolidRect(dc, box.Inflated(-1, -2), colors.ground);
  }
  // Centres the symbol's square: a box of 26 by 22 shrinks by 8 at each side and by 6 above and
  // below, which leaves 10 by 10.
  symbol(dc, box.Inflated((kSymbolSide - box.Width()) / 2, (kSymbolSide - box.Height()) / 2),
         colors);
}

/// Ends in dots if all of it does not fit.
std::string FittedTitle(DcHandle dc, std::string_view title, int width) {
  // Bounds the loop below, which measures the text again for each character it drops.
  title = title.substr(0, kLongestTitle);
  std::string fitted(title);
  while (!title.empty() && GetTextExtent(dc, fitted).x > width) {
    title.remove_suffix(1);
    fitted = std::string(title) + "...";
  }
  // If not even one character fits together with the dots, nothing is drawn rather than dots
  // alone.
  return title.empty() ? std::string() : fitted;
}

void DrawTitle(DcHandle dc, const Window& window, Rect area, uint16_t alignment) {
  SetTextColor(dc, CaptionColorsOf(window).ink);
  SetBkMode(dc, TRANSPARENT);
  // The title is measured in the font that the DC has now, so a caller selects its font first.
  // DT_NOPREFIX shows an ampersand as it is.
  DrawText(dc, FittedTitle(dc, window.text, area.Width()), area,
           alignment | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void DrawCaption(DcHandle dc, const Window& window, const FrameLayout& layout) {
  FillSolidRect(dc, layout.caption, CaptionColorsOf(window).ground);
  const Point lift(0, -CaptionLift(layout, window));
  DrawBox(dc, window, layout.systemMenuBox.Moved(lift), HTSYSMENU, DrawMenuSymbol);
  DrawBox(dc, window, layout.minimizeBox.Moved(lift), HTREDUCE, DrawMinimizeSymbol);
  DrawBox(dc, window, layout.maximizeBox.Moved(lift), HTZOOM,
          window.Has(WS_MAXIMIZE) ? DrawRestoreSymbol : DrawMaximizeSymbol);
  DrawBox(dc, window, layout.closeBox.Moved(lift), kHitCloseBox, DrawCloseSymbol);

  Rect title = layout.caption.Moved(lift);
  // With a system menu box the title starts at 26 + 2 = 28, without one at the margin of 6. Boxes
  // that are absent have no width, so the sums hold for any set of them.
  title.left += std::max(layout.systemMenuBox.Width() + 2, kTitleMargin);
  title.right -= layout.minimizeBox.Width() + layout.maximizeBox.Width() + layout.closeBox.Width() +
                 kTitleMargin;
  DrawTitle(dc, window, title, DT_LEFT);
}

ColorRef OutlineColor(const Window& window, const FrameLayout& layout) {
  const bool isCaptioned = !layout.caption.IsEmpty() || layout.border > kThinBorder;
  // An active window with a caption or a wide border gets an outline of the border's own colour,
  // so that the two merge.
  if (isCaptioned && window.looksActive) return GetSysColor(COLOR_ACTIVEBORDER);
  return GetSysColor(COLOR_WINDOWFRAME);
}

}  // namespace

void DrawFrame(DcHandle dc, const Window& window, const FrameLayout& layout) {
  if (layout.border > 0) {
    DrawRing(dc, layout.whole, layout.border,
             GetSysColor(window.looksActive ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER));
    // Goes over the outermost pixel of the ring just drawn, so it has to come second.
    DrawRing(dc, layout.whole, kThinBorder, OutlineColor(window, layout));
  }
  if (!layout.caption.IsEmpty()) DrawCaption(dc, window, layout);
  if (!layout.barCorner.IsEmpty())
    FillSolidRect(dc, layout.barCorner, GetSysColor(COLOR_SCROLLBAR));
}

void DrawIconTile(DcHandle dc, const Window& window, IconHandle icon) {
  const Rect tile = window.WholeArea();
  FillSolidRect(dc, tile, CaptionColorsOf(window).ground);
  DrawRing(dc, tile, kThinBorder, GetSysColor(COLOR_WINDOWFRAME));
  DrawIcon(dc, (tile.right - kIconSide) / 2, kTileIconTop, icon);
  // Has to be selected before DrawTitle, which both measures and draws with it. The title gets
  // what is left of the tile below the icon.
  const ScopedSelection font(dc, GetStockObject(ANSI_VAR_FONT));
  DrawTitle(dc, window, Rect(0, kTileIconTop + kIconSide, tile.right, tile.bottom).Inflated(-4, -1),
            DT_CENTER);
}

}  // namespace zem::user
