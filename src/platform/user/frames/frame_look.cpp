/*
 * Paints a window's frame, or the tile of a minimised window, on a DC of the whole window.
 * DrawFrame works from the outside in: border, outline, caption, then the corner between the
 * scroll bars, and each part is left out if the layout has no room for it. The colours of caption,
 * boxes and title come from CaptionColorsOf, so they change together when the window's looksActive
 * does. Nothing is kept between calls; a held caption button is known by the window's
 * pressedCaptionButton.
 */
#include "platform/user/frames/frame_look.h"

#include "platform/gdi/gdi.h"
#include "platform/user/controls/symbols.h"
#include "platform/user/drawing.h"
#include "platform/user/system_look.h"

namespace zem::user {
namespace {

constexpr int kTitleMargin = 6;

// Bounds the work of FittedTitle, which measures the text again for each character it drops.
constexpr size_t kLongestTitle = 256;
constexpr ColorRef kDarkInk = Rgb(88, 88, 88);
constexpr ColorRef kLightInk = Rgb(216, 216, 216);
constexpr ColorRef kPressedCloseColor = Rgb(204, 51, 51);

struct CaptionColors {
  ColorRef ground;
  ColorRef ink;
};

/// There is no system colour for an inactive title, so it takes one that stands out from its
/// ground.
ColorRef InkOn(ColorRef ground) {
  // Green counts twice, so the sum runs from 0 to 4 * 255. A grey of 192 gives 768, which is above
  // 600 and takes dark ink; a grey of 128 gives 512 and takes light ink.
  constexpr int kHalfBright = 4 * 150;
  const int brightness = (ground & 0xFF) + 2 * (ground >> 8 & 0xFF) + (ground >> 16 & 0xFF);
  return brightness > kHalfBright ? kDarkInk : kLightInk;
}

CaptionColors CaptionColorsOf(const Window& window) {
  const ColorRef inactive = GetSysColor(COLOR_INACTIVECAPTION);
  if (!window.looksActive) return {inactive, InkOn(inactive)};
  return {GetSysColor(COLOR_ACTIVECAPTION), GetSysColor(COLOR_CAPTIONTEXT)};
}

// The four strips overlap at the corners, which does no harm as they have one colour.
void DrawRing(DcHandle dc, Rect outer, int width, ColorRef color) {
  FillSolidRect(dc, {outer.left, outer.top, outer.right, outer.top + width}, color);
  FillSolidRect(dc, {outer.left, outer.bottom - width, outer.right, outer.bottom}, color);
  FillSolidRect(dc, {outer.left, outer.top, outer.left + width, outer.bottom}, color);
  FillSolidRect(dc, {outer.right - width, outer.top, outer.right, outer.bottom}, color);
}

/// A thick border has the caption's colour, so the caption's middle lies that much higher.
int CaptionLift(const FrameLayout& layout, const Window& window) {
  // Rounds up: a border three wider than kThinBorder lifts by (3 + 1) / 2 = 2. A maximised window
  // gets no lift.
  return window.Has(WS_MAXIMIZE) ? 0 : (layout.border - kThinBorder + 1) / 2;
}

void DrawBox(DcHandle dc, const Window& window, Rect box, int hit, Symbol symbol) {
  // A box that the window lacks is empty and ends here, so DrawCaption need not ask which boxes
  // there are.
  if (box.Width() < kCaptionButtonWidth || box.Height() < kCaptionHeight) return;
  CaptionColors colors = CaptionColorsOf(window);
  if (window.pressedCaptionButton == hit) {
    // A pressed box swaps ink and ground, but the close box turns red with a white symbol. Only a
    // pressed box needs a ground of its own; the others show the caption's.
    colors = hit == kHitCloseBox ? CaptionColors{kPressedCloseColor, Rgb(255, 255, 255)}
                                 : CaptionColors{colors.ink, colors.ground};
    FillSolidRect(dc, box.Inflated(-1, -2), colors.ground);
  }
  DrawSymbol(dc, box, symbol, colors.ink);
}

/// Ends in dots if all of it does not fit.
std::string FittedTitle(DcHandle dc, std::string_view title, int width) {
  title = title.substr(0, kLongestTitle);
  std::string fitted(title);
  while (!title.empty() && GetTextExtent(dc, fitted).x > width) {
    title.remove_suffix(1);
    // The width is measured with the dots: "Notes" is tried as "Note...", then "Not...", and so
    // on.
    fitted = std::string(title) + "...";
  }
  // If not even one character fits beside the dots, nothing is drawn rather than dots alone.
  return title.empty() ? std::string() : fitted;
}

void DrawTitle(DcHandle dc, const Window& window, Rect area, uint16_t alignment) {
  SetTextColor(dc, CaptionColorsOf(window).ink);
  SetBkMode(dc, TRANSPARENT);
  // The title is measured in the font that the DC has at this point, so a caller that wants
  // another must select it first. DT_NOPREFIX shows an ampersand as it stands.
  DrawText(dc, FittedTitle(dc, window.text, area.Width()), area,
           alignment | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void DrawCaption(DcHandle dc, const Window& window, const FrameLayout& layout) {
  FillSolidRect(dc, layout.caption, CaptionColorsOf(window).ground);
  // Boxes and title move up together, while the ground is filled where the layout has the caption.
  const Point lift(0, -CaptionLift(layout, window));
  DrawBox(dc, window, layout.systemMenuBox.Moved(lift), HTSYSMENU, Symbol::SystemMenu);
  DrawBox(dc, window, layout.minimizeBox.Moved(lift), HTREDUCE, Symbol::Minimize);
  DrawBox(dc, window, layout.maximizeBox.Moved(lift), HTZOOM,
          window.Has(WS_MAXIMIZE) ? Symbol::Restore : Symbol::Maximize);
  DrawBox(dc, window, layout.closeBox.Moved(lift), kHitCloseBox, Symbol::Close);

  Rect title = layout.caption.Moved(lift);
  // Without a system menu box the width is 0, and the margin of 6 wins over 0 + 2.
  title.left += std::max(layout.systemMenuBox.Width() + 2, kTitleMargin);
  title.right -= layout.minimizeBox.Width() + layout.maximizeBox.Width() + layout.closeBox.Width() +
                 kTitleMargin;
  DrawTitle(dc, window, title, DT_LEFT);
}

// On an active window with a caption or a thick border the outline takes the border's own colour
// and so merges with it. Otherwise it is a distinct line.
ColorRef OutlineColor(const Window& window, const FrameLayout& layout) {
  const bool isCaptioned = !layout.caption.IsEmpty() || layout.border > kThinBorder;
  if (isCaptioned && window.looksActive) return GetSysColor(COLOR_ACTIVEBORDER);
  return GetSysColor(COLOR_WINDOWFRAME);
}

}  // namespace

void DrawFrame(DcHandle dc, const Window& window, const FrameLayout& layout) {
  if (layout.border > 0) {
    DrawRing(dc, layout.whole, layout.border,
             GetSysColor(window.looksActive ? COLOR_ACTIVEBORDER : COLOR_INACTIVEBORDER));
    // Drawn after the border, as it covers the border's outermost part.
    DrawRing(dc, layout.whole, kThinBorder, OutlineColor(window, layout));
  }
  if (!layout.caption.IsEmpty()) DrawCaption(dc, window, layout);
  if (!layout.barCorner.IsEmpty()) {
    FillSolidRect(dc, layout.barCorner, GetSysColor(COLOR_SCROLLBAR));
  }
}

void DrawIconTile(DcHandle dc, const Window& window) {
  const Rect tile = window.WholeArea();
  FillSolidRect(dc, tile, CaptionColorsOf(window).ground);
  DrawRing(dc, tile, kThinBorder, GetSysColor(COLOR_WINDOWFRAME));

  // Selected before DrawTitle, which both measures and draws with it; the former font comes back
  // at the end of the scope.
  const ScopedSelection font(dc, GetStockObject(ANSI_VAR_FONT));
  DrawTitle(dc, window, Rect(0, kIconInTile.bottom, tile.right, tile.bottom).Inflated(-4, -1),
            DT_CENTER);
}

}  // namespace zem::user
