/*
 * Works out where the parts of a window's frame lie, and uses that to paint the frame, to hit-test
 * it and to answer for single parts. LayOutFrame holds the geometry: it cuts strips off the whole
 * rectangle from the outside in, and what remains is the client area. Painting and hit testing lay
 * the frame out afresh each time, but also read the stored `window.client`, which therefore has to
 * match the current style and size. AdjustWindowRectEx does its own sums from the same constants,
 * so a change to the border, caption or menu has to be made in both.
 */
#include "platform/user/frames/frame.h"

#include "platform/gdi/gdi.h"
#include "platform/user/frames/frame_look.h"
#include "platform/user/frames/frame_parts.h"
#include "platform/user/icons.h"
#include "platform/user/messages.h"
#include "platform/user/painting.h"
#include "platform/user/window_position.h"

namespace zem::user {
namespace {

/// How far from a corner its two edges still size both ways.
constexpr int kCornerReach = 20;

// Each of these takes a strip off the rectangle, as far as that reaches, and returns it.

Rect CutTop(Rect& rest, int height) {
  // The clamp keeps `rest` from turning inside out: with 10 rows left, a cut of 22 returns those
  // 10 and leaves `rest` empty. The other three cuts clamp in the same way.
  const Rect strip(rest.left, rest.top, rest.right, std::min<int>(rest.top + height, rest.bottom));
  rest.top = strip.bottom;
  return strip;
}

Rect CutBottom(Rect& rest, int height) {
  const Rect strip(rest.left, std::max<int>(rest.bottom - height, rest.top), rest.right,
                   rest.bottom);
  rest.bottom = strip.top;
  return strip;
}

Rect CutLeft(Rect& rest, int width) {
  const Rect strip(rest.left, rest.top, std::min<int>(rest.left + width, rest.right), rest.bottom);
  rest.left = strip.right;
  return strip;
}

Rect CutRight(Rect& rest, int width) {
  const Rect strip(std::max<int>(rest.right - width, rest.left), rest.top, rest.right, rest.bottom);
  rest.right = strip.left;
  return strip;
}

void LayOutCaption(const Window& window, FrameLayout& layout) {
  // Cuts from a copy, so `layout.caption` keeps its full width with the boxes inside it. From the
  // right edge the order is close, maximise, minimise, and in a narrow caption the later ones come
  // out short: of 90 pixels the first three take 78 and the minimise box gets 12.
  Rect rest = layout.caption;
  if (window.Has(WS_SYSMENU)) {
    layout.systemMenuBox = CutLeft(rest, kCaptionButtonWidth);
    if (!(window.windowClass->style & CS_NOCLOSE)) {
      layout.closeBox = CutRight(rest, kCaptionButtonWidth);
    }
  }
  if (window.Has(WS_MAXIMIZEBOX)) layout.maximizeBox = CutRight(rest, kCaptionButtonWidth);
  if (window.Has(WS_MINIMIZEBOX)) layout.minimizeBox = CutRight(rest, kCaptionButtonWidth);
}

/// With no icon in its class, a window has the icon's square for a client area.
bool PaintsOwnIcon(const Window& window) {
  return !window.windowClass->icon && !window.windowClass->isBuiltIn;
}

FrameLayout LayoutOf(WindowHandle handle) {
  const WindowRef window = WindowOf(handle);
  // A handle without a window yields an empty layout, so the functions that return one part then
  // return an empty rectangle.
  return window ? LayOutFrame(*window, window->rect) : FrameLayout();
}

void PaintTile(const Window& window) {
  const ScopedDc dc(window.handle, ScopedDc::Area::WholeWindow);
  // Keeps the tile off the square in which the window paints its own icon. If there is no such
  // square, WM_PAINTICON asks for the icon once the tile is there.
  ExcludeClipRect(dc, window.client.left, window.client.top, window.client.right,
                  window.client.bottom);
  DrawIconTile(dc, window);
  if (window.client.IsEmpty()) SendMessage(window.handle, WM_PAINTICON, 1, 0);
}

int HitTestSizingBorder(Rect whole, Point point) {
  constexpr int kHits[3][3] = {{HTTOPLEFT, HTTOP, HTTOPRIGHT},
                               {HTLEFT, HTNOWHERE, HTRIGHT},
                               {HTBOTTOMLEFT, HTBOTTOM, HTBOTTOMRIGHT}};
  const auto third = [](int at, int length) {
    // Of a length of 100, 0 to 19 is the first corner, 20 to 79 the edge and 80 to 99 the other
    // corner. Below 40 the halves meet: of 30, 0 to 14 is the first corner and the rest is the
    // other.
    return at < std::min(kCornerReach, length / 2) ? 0 : at < length - kCornerReach ? 1 : 2;
  };
  return kHits[third(point.y, whole.bottom)][third(point.x, whole.right)];
}

}  // namespace

int BorderWidth(uint32_t style, uint32_t extendedStyle) {
  // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so this finds the dialog frame without the
  // border bit. It is tested first and so wins over WS_THICKFRAME.
  if ((extendedStyle & WS_EX_DLGMODALFRAME) || (style & WS_CAPTION) == WS_DLGFRAME) {
    return kDialogBorder;
  }
  if (style & WS_THICKFRAME) return kThickBorder;
  return style & WS_BORDER ? kThinBorder : 0;
}

FrameLayout LayOutFrame(const Window& window, Rect size) {
  FrameLayout layout{.whole = {0, 0, size.Width(), size.Height()}};
  if (window.Has(WS_MINIMIZE)) {
    // A minimised window has no other parts. Unless it paints its own icon, its client area stays
    // empty, which PaintTile relies on.
    if (PaintsOwnIcon(window)) layout.client = kIconInTile.Intersected(layout.whole);
    return layout;
  }
  layout.border = BorderWidth(window.style, window.extendedStyle);
  // `rest` is the client area itself, so each cut below shrinks it and no final assignment is
  // needed.
  Rect& rest = layout.client = layout.whole;
  for (const auto cut : {CutTop, CutBottom, CutLeft, CutRight}) cut(rest, layout.border);
  if (window.Has(WS_CAPTION)) {
    layout.caption = CutTop(rest, kCaptionHeight);
    LayOutCaption(window, layout);
  }
  if (window.menu) {
    // The height of the bar depends on the width it has, so the borders must be off before it is
    // asked for.
    layout.menuBar = CutTop(rest, MenuBarHeight(window.handle, window.menu, rest.Width()));
  }
  if (window.Has(WS_VSCROLL)) layout.verticalBar = CutRight(rest, kScrollBarWidth);
  if (window.Has(WS_HSCROLL)) {
    layout.horizontalBar = CutBottom(rest, kScrollBarWidth);
    // The vertical bar was cut at full height, so the corner comes off its lower end. In a rest of
    // 200 by 100 it keeps rows 0 to 83 and the corner is 16 by 16. Without a vertical bar the
    // corner stays empty.
    layout.barCorner = CutBottom(layout.verticalBar, kScrollBarWidth);
  }
  return layout;
}

int HitTestFrame(const Window& window, Point screenPoint) {
  const Point point = screenPoint - WindowOrigin(window);
  if (!window.WholeArea().Contains(point)) return HTNOWHERE;
  // All of a tile counts as caption, so it can be dragged by any point.
  if (window.Has(WS_MINIMIZE)) return HTCAPTION;
  if (window.client.Contains(point)) return HTCLIENT;

  const FrameLayout layout = LayOutFrame(window, window.rect);
  const bool canBeSized = window.Has(WS_THICKFRAME) && !window.Has(WS_MAXIMIZE);
  // The first match wins, so the boxes must stand before the caption that contains them.
  const std::pair<Rect, int> parts[] = {{layout.systemMenuBox, HTSYSMENU},
                                        {layout.minimizeBox, HTREDUCE},
                                        {layout.maximizeBox, HTZOOM},
                                        {layout.closeBox, kHitCloseBox},
                                        {layout.caption, HTCAPTION},
                                        {layout.menuBar, HTMENU},
                                        {layout.verticalBar, HTVSCROLL},
                                        {layout.horizontalBar, HTHSCROLL},
                                        {layout.barCorner, canBeSized ? HTGROWBOX : kHitBorder}};
  for (const auto& [area, hit] : parts) {
    if (area.Contains(point)) return hit;
  }
  return canBeSized ? HitTestSizingBorder(layout.whole, point) : kHitBorder;
}

void PaintFrame(const Window& window) {
  // A client area as large as the window leaves no frame to paint.
  if (!IsShowing(window) || window.client == window.WholeArea()) return;
  if (window.Has(WS_MINIMIZE)) return PaintTile(window);
  const ScopedDc dc(window.handle, ScopedDc::Area::WholeWindow);
  const FrameLayout layout = LayOutFrame(window, window.rect);
  DrawFrame(dc, window, layout);
  if (!layout.menuBar.IsEmpty()) PaintMenuBar(window.handle, dc);
  if (!layout.verticalBar.IsEmpty()) PaintWindowScrollBar(window.handle, SB_VERT, dc);
  if (!layout.horizontalBar.IsEmpty()) PaintWindowScrollBar(window.handle, SB_HORZ, dc);
}

void PaintIcon(const Window& window) {
  if (!window.Has(WS_MINIMIZE)) return;
  // A class without an icon gets the standard application icon.
  const IconHandle icon = window.windowClass->icon;
  DrawIcon(ScopedDc(window.handle, ScopedDc::Area::WholeWindow), kIconInTile.left, kIconInTile.top,
           icon ? icon : LoadIcon({}, IDI_APPLICATION));
}

Rect MenuBarRect(WindowHandle window) {
  return LayoutOf(window).menuBar;
}

Rect SystemMenuBoxRect(WindowHandle window) {
  return LayoutOf(window).systemMenuBox;
}

Rect WindowScrollBarRect(WindowHandle window, int bar) {
  return bar == SB_VERT ? LayoutOf(window).verticalBar : LayoutOf(window).horizontalBar;
}

}  // namespace zem::user

namespace zem {

void AdjustWindowRectEx(Rect& rect, uint32_t style, bool hasMenu, uint32_t extendedStyle) {
  const int border = user::BorderWidth(style, extendedStyle);
  rect = rect.Inflated(border, border);
  // Both bits are needed, as WS_DLGFRAME alone gives a border but no caption.
  if ((style & WS_CAPTION) == WS_CAPTION) rect.top -= user::kCaptionHeight;
  // Allows for one row of menu and its line, 21 in all, and never for scroll bars. A client area
  // at 0,0 with a thick border, caption and menu gets its top at -4 - 22 - 21 = -47.
  if (hasMenu) rect.top -= user::kMenuRowHeight + user::kThinBorder;
}

void AdjustWindowRect(Rect& rect, uint32_t style, bool hasMenu) {
  AdjustWindowRectEx(rect, style, hasMenu, 0);
}

}  // namespace zem
