/*
 * Records what each window still has to paint and sends the messages that get it done. Invalidated
 * and exposed areas gather in the window's update region, with flags for the frame and the
 * background. PaintExposed draws exposed frames and backgrounds at once, while the contents wait
 * until the window is found by FindWindowToPaint or forced by UpdateWindow. BeginPaint then takes
 * the update region, marks it as painted and lends a DC cut to it, which EndPaint gives back.
 * Scrolling moves pixels along with the areas still waiting, and invalidates what it uncovers.
 */
#include "platform/user/painting.h"

#include "platform/gdi/gdi.h"
#include "platform/gdi/window_dc.h"
#include "platform/user/messages.h"
#include "platform/user/painting/caret_image.h"
#include "platform/user/painting/compositor.h"
#include "platform/user/painting/exposure.h"
#include "platform/user/system_look.h"
#include "platform/user/windows/window_tree.h"

namespace zem::user {
namespace {

/// Spares a program that polls for messages the walk over all windows.
bool gMayNeedPainting = false;

void AddToUpdate(Window& window, Region area, bool erase) {
  area &= window.ClientArea();
  if (area.IsEmpty() || &window == &Desktop() || !IsShowing(window)) return;
  window.paint->update |= area;
  window.paint->mustErase |= erase;
  // An area that arrives while the window handles WM_PAINT must survive, so DeliverPaint is kept
  // from validating it away.
  window.paint->isPaintUnanswered = false;
  gMayNeedPainting = true;
}

// Even a call that removes nothing counts as an answer to WM_PAINT. The erase flags hold for the
// update region as a whole, so they are dropped only once it is empty.
void Validate(Window& window, const Region& area) {
  PaintState& paint = *window.paint;
  paint.isPaintUnanswered = false;
  if (paint.update.IsEmpty()) return;
  paint.update -= area;
  if (paint.update.IsEmpty()) paint.mustErase = paint.wasNotErased = false;
}

// Children that are layers are passed over, as nothing drawn on this surface costs them pixels.
void ExposeChildren(Window& window, const Region& clientArea) {
  for (const WindowRef& child : window.children) {
    if (!IsLayer(*child)) Expose(*child, clientArea.Moved(-child->rect.TopLeft()));
  }
}

/// Releases its DC even if an exception passes.
struct DcLease {
  DcHandle dc;
  ~DcLease() { ReleaseDC({}, dc); }
};

void PaintFrameIfExposed(Window& window) {
  // The flag is cleared before the message goes out, so an exposure that happens during WM_NCPAINT
  // is not lost.
  if (std::exchange(window.paint->isFrameExposed, false)) {
    SendMessage(window.handle, WM_NCPAINT, 1, 0);
  }
}

// The window erases through a DC cut to the update region, which itself stays as it is. An answer
// of 0 is remembered for BeginPaint to report.
void EraseIfNeeded(Window& window) {
  PaintState& paint = *window.paint;
  if (!std::exchange(paint.mustErase, false) || paint.update.IsEmpty()) return;
  const DcLease lease{GetClippedDc(window, paint.update)};
  paint.wasNotErased = SendMessage(window.handle, WM_ERASEBKGND, lease.dc.value, 0) == 0;
}

bool NeedsPainting(const Window& window) {
  return !window.paint->update.IsEmpty() || window.paint->isFrameExposed;
}

// A parent comes before its children. A hidden window rules out everything inside it, a minimised
// one only its children.
WindowRef SearchWindowToPaint(Window& window) {
  if (!window.Has(WS_VISIBLE)) return nullptr;
  if (NeedsPainting(window)) return window.shared_from_this();
  if (window.Has(WS_MINIMIZE)) return nullptr;
  for (const WindowRef& child : window.children) {
    if (WindowRef found = SearchWindowToPaint(*child)) return found;
  }
  return nullptr;
}

/// Runs the action on a part of one window, or on a part of the screen in all.
void ForArea(WindowHandle handle, std::optional<Rect> rect, auto action) {
  // For one window the rectangle is in client coordinates; with a null handle it is in screen
  // coordinates and is moved for each window. A rectangle at (100, 100) starts at (10, 20) in a
  // window whose client area begins at (90, 80). A handle that is not null but has no window does
  // nothing.
  if (const WindowRef window = WindowOf(handle)) {
    action(*window, rect.value_or(window->ClientArea()));
  } else if (!handle) {
    for (const WindowRef& each : DescendantsOf(Desktop())) {
      action(*each, rect ? rect->Moved(-ClientOrigin(*each)) : each->ClientArea());
    }
  }
}

// A null handle means the whole client area; a handle without a region gives nothing, and the
// callers then leave the window alone.
std::optional<Region> AreaOf(const Window& window, RegionHandle region) {
  if (!region) return Region(window.ClientArea());
  const Region* const area = FindRegion(region);
  return area ? std::optional(*area) : std::nullopt;
}

// The pixels of ordinary children have already moved with the parent's. What remains is to let
// their DCs follow and to compose the screen anew, where MDI children show from surfaces of their
// own.
void MoveChildren(Window& window, Point by) {
  for (const WindowRef& child : window.children) child->rect = child->rect.Moved(by);
  AimDcsAround(window);
  DamageScreenUnder(window);
}

/// Scrolls in device units, whatever the window's own DC is set to. Returns what is left to paint.
Region ScrollClient(Window& window, Point by, Rect scroll, Rect clip, WindowArea area) {
  const Window& layer = LayerOf(window);
  const DcHandle dc =
      CreateWindowDc({layer.paint->surface, ClientOrigin(window) - WindowOrigin(layer),
                      VisibleRegion(window, area)});
  // A scroll that fails counts as having uncovered nothing.
  Region uncovered = ScrollPixels(dc, by.x, by.y, scroll, clip).value_or(Region());
  DestroyWindowDc(dc);
  return uncovered;
}

}  // namespace

// The erase flag concerns this window alone: children are treated as exposed, so they are erased
// in any case and may have to redraw their frames.
void Invalidate(Window& window, const Region& clientArea, bool erase) {
  AddToUpdate(window, clientArea, erase);
  if (!window.Has(WS_CLIPCHILDREN)) ExposeChildren(window, clientArea & window.ClientArea());
}

// Splits the area between frame, client area and children. If the client area spans (4, 24) to
// (96, 76), an area from (0, 0) to (50, 50) marks the frame and adds (0, 0) to (46, 26) to the
// update region. With WS_CLIPCHILDREN the window itself is spared what its children cover, but the
// children still get their share.
void Expose(Window& window, const Region& area) {
  const Region exposed = area & window.WholeArea();
  if (exposed.IsEmpty() || !IsShowing(window)) return;
  if (!(exposed - window.client).IsEmpty()) window.paint->isFrameExposed = gMayNeedPainting = true;
  const Region inClient = (exposed & window.client).Moved(-window.client.TopLeft());
  const Region own = window.Has(WS_CLIPCHILDREN) ? inClient - ChildrenRegion(window) : inClient;
  AddToUpdate(window, own, true);
  // PaintExposed erases at once where this is set. Invalidate does not set it for the window it is
  // called on, whose background therefore waits for BeginPaint.
  window.paint->isClientExposed |= !own.IsEmpty();
  ExposeChildren(window, inClient);
}

// Clears the pixels straight on the layer's surface, within what the parent can show, and then
// exposes the area so that the parent and its remaining children draw it again.
void Uncover(Window& parent, const Region& clientArea) {
  const Window& layer = LayerOf(parent);
  const Region cleared = clientArea.Moved(ClientOrigin(parent) - WindowOrigin(layer)) &
                         VisibleRegion(parent, WindowArea::ClientWithChildren);
  for (const Rect& piece : cleared.Rects()) {
    layer.paint->surface->Fill(piece, NearestPixel(GetSysColor(COLOR_WINDOW)));
  }
  Expose(parent, (clientArea & parent.ClientArea()).Moved(parent.client.TopLeft()));
}

void PaintExposed(Window& window) {
  const WindowRef keepAlive = window.shared_from_this();
  if (!IsShowing(window)) return;
  PaintFrameIfExposed(window);
  if (std::exchange(window.paint->isClientExposed, false)) EraseIfNeeded(window);
  // Handlers may open, close or reorder windows, hence the copy of the list, which also keeps the
  // children alive.
  for (const WindowRef& child : std::vector(window.children)) PaintExposed(*child);
}

void RepaintEverything() {
  DamageScreen(Desktop().rect);
  for (const WindowRef& window : DescendantsOf(Desktop())) Expose(*window, window->WholeArea());
  PaintExposed(Desktop());
}

WindowRef FindWindowToPaint(Window& root) {
  if (!gMayNeedPainting || !IsShowing(root)) return nullptr;
  WindowRef found = SearchWindowToPaint(root);
  // Only a search of the whole desktop proves that nothing is waiting; a smaller root says nothing
  // about other windows.
  if (!found && &root == &Desktop()) gMayNeedPainting = false;
  return found;
}

// The flag set here is cleared by Validate, which BeginPaint calls, and by AddToUpdate. If it is
// still set after delivery, the handler did neither.
int32_t DeliverPaint(Window& window, const std::function<int32_t()>& deliver) {
  PaintFrameIfExposed(window);
  window.paint->isPaintUnanswered = true;
  const int32_t result = deliver();
  // The region is copied because Validate subtracts it from the very one it came from.
  if (window.paint->isPaintUnanswered) Validate(window, Region(window.paint->update));
  return result;
}

}  // namespace zem::user

namespace zem {

using namespace user;

// The order matters. Erasing needs the update region, so it comes first; wasNotErased is read
// before Validate resets it; and validating before the program draws means that whatever is
// invalidated during painting waits for another WM_PAINT.
DcHandle BeginPaint(WindowHandle handle, PaintStruct& paint) {
  paint = {};
  const WindowRef window = WindowOf(handle);
  if (!window) return {};
  PaintFrameIfExposed(*window);
  EraseIfNeeded(*window);
  const Region update = window->paint->update;
  paint.mustErase = window->paint->wasNotErased;
  paint.area = update.Bounds();
  Validate(*window, update);
  return paint.dc = GetClippedDc(*window, update);
}

void EndPaint(WindowHandle window, const PaintStruct& paint) {
  ReleaseDC(window, paint.dc);
}

void InvalidateRect(WindowHandle window, std::optional<Rect> rect, bool erase) {
  if (!window || window == Desktop().handle) DamageScreen(rect.value_or(Desktop().rect));
  ForArea(window, rect, [&](Window& each, Rect area) { Invalidate(each, area, erase); });
}

void ValidateRect(WindowHandle window, std::optional<Rect> rect) {
  ForArea(window, rect, [](Window& each, Rect area) { Validate(each, area); });
}

void InvalidateRgn(WindowHandle handle, RegionHandle region, bool erase) {
  const WindowRef window = WindowOf(handle);
  if (!window) return;
  if (const auto area = AreaOf(*window, region)) Invalidate(*window, *area, erase);
}

void ValidateRgn(WindowHandle handle, RegionHandle region) {
  const WindowRef window = WindowOf(handle);
  if (!window) return;
  if (const auto area = AreaOf(*window, region)) Validate(*window, *area);
}

bool GetUpdateRect(WindowHandle handle, Rect& rect, bool erase) {
  const WindowRef window = WindowOf(handle);
  if (window && erase) EraseIfNeeded(*window);
  rect = window ? window->paint->update.Bounds() : Rect();
  return !rect.IsEmpty();
}

int GetUpdateRgn(WindowHandle handle, RegionHandle region, bool erase) {
  const WindowRef window = WindowOf(handle);
  if (window && erase) EraseIfNeeded(*window);
  // Looked up after the erase message, whose handler could have deleted the region.
  Region* const result = FindRegion(region);
  if (!window || result == nullptr) return ERROR;
  *result = window->paint->update;
  return result->Complexity();
}

int ExcludeUpdateRgn(DcHandle dc, WindowHandle handle) {
  const WindowRef window = WindowOf(handle);
  if (!window) return ERROR;
  for (const Rect& piece : window->paint->update.Rects()) {
    Point corners[] = {piece.TopLeft(), {piece.right, piece.bottom}};
    // The update region is in device units, while ExcludeClipRect takes logical ones.
    DPtoLP(dc, corners);
    ExcludeClipRect(dc, corners[0].x, corners[0].y, corners[1].x, corners[1].y);
  }
  Rect box;
  return GetClipBox(dc, box);
}

// Sends WM_PAINT directly instead of waiting for the message loop, then goes on to the children,
// even if the window itself had nothing to paint.
void UpdateWindow(WindowHandle handle) {
  const WindowRef window = WindowOf(handle);
  if (!window || !IsShowing(*window)) return;
  if (NeedsPainting(*window)) {
    DeliverPaint(*window, [&] { return SendMessage(handle, WM_PAINT, 0, 0); });
  }
  for (const WindowRef& child : std::vector(window->children)) UpdateWindow(child->handle);
}

void ScrollWindow(WindowHandle handle, int dx, int dy, std::optional<Rect> scroll,
                  std::optional<Rect> clip) {
  const WindowRef window = OrdinaryWindowOf(handle);
  const Point by(dx, dy);
  if (!window || by == Point()) return;
  const Rect from = scroll.value_or(window->ClientArea());
  const Rect within = clip.value_or(window->ClientArea());
  // Without a scroll rectangle the children move as well, so their pixels have to be scrolled even
  // under WS_CLIPCHILDREN.
  const WindowArea area = scroll ? WindowArea::Client : WindowArea::ClientWithChildren;
  const Region uncovered = ScrollClient(*window, by, from, within, area);

  // What was waiting to be painted is still waiting at its new place.
  AddToUpdate(*window, (window->paint->update & from).Moved(by) & within, false);
  ScrollCaret(handle, from, by);
  if (!scroll && !window->children.empty()) {
    // The children have to be moved first, since ExposeChildren goes by their new rectangles.
    MoveChildren(*window, by);
    ExposeChildren(*window, uncovered);
  }
  Invalidate(*window, uncovered, true);
}

// The uncovered part is only reported to the caller; no window is invalidated.
bool ScrollDC(DcHandle dc, int dx, int dy, std::optional<Rect> scroll, std::optional<Rect> clip,
              RegionHandle uncovered, Rect& uncoveredBox) {
  const std::optional<Region> left = ScrollPixels(dc, dx, dy, scroll, clip);
  if (!left) return false;
  uncoveredBox = left->Bounds();
  if (Region* const result = FindRegion(uncovered)) *result = *left;
  return true;
}

}  // namespace zem
