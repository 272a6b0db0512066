/*
 * Moves, sizes, restacks, shows and hides windows, and converts between client and screen
 * coordinates. SetWindowPos, Place and what is built on them end in Reposition, which first
 * settles the client area, then changes record and pixels in one step, and only then paints, sees
 * to activation and reports the move and the new size. Messages go out before and after that step
 * but not within it, and those before it may destroy the window. Deferred positions wait in a
 * table under their handle until EndDeferWindowPos carries them out in order through SetWindowPos.
 */
#include "platform/user/window_position.h"

#include <map>

#include "platform/user/frames/frame.h"
#include "platform/user/input/activation.h"
#include "platform/user/messages.h"
#include "platform/user/painting/exposure.h"
#include "platform/user/windows/placement.h"
#include "platform/user/windows/window_tree.h"

namespace zem {

using namespace user;

namespace {

constexpr uint16_t kStayPut = SWP_NOMOVE | SWP_NOSIZE;
// With these flags the insertAfter argument is ignored, so callers may pass a null handle.
constexpr uint16_t kStayBehind = SWP_NOZORDER | SWP_NOACTIVATE;
// Limits both the number of open lists and the length of each list.
constexpr size_t kMostDeferred = 4096;

// The arguments of one later SetWindowPos call. The window is kept as a handle, not a reference,
// so one that is destroyed in the meantime is just refused.
struct DeferredPosition {
  WindowHandle window;
  WindowHandle insertAfter;
  int x, y, width, height;
  uint16_t flags;
};

std::map<DeferredPositionsHandle, std::vector<DeferredPosition>> gDeferred;

/// A window as it was before a change.
struct Before {
  Rect rect;
  Rect client;
  bool wasVisible;
};

bool HasSameSize(Rect a, Rect b) {
  return a.Width() == b.Width() && a.Height() == b.Height();
}

// Each class style watches one direction: if the client area grows from 200 to 220 wide at the
// same height, CS_HREDRAW asks for a full repaint and CS_VREDRAW does not.
bool MustRedrawAll(const Window& window, Rect formerClient) {
  const uint16_t style = window.windowClass->style;
  return ((style & CS_HREDRAW) && formerClient.Width() != window.client.Width()) ||
         ((style & CS_VREDRAW) && formerClient.Height() != window.client.Height());
}

/// A layer takes its pixels along, so only what is new of it needs painting.
void ExposeLayer(Window& layer, const Before& before, uint16_t flags) {
  Region exposed = layer.WholeArea();
  if (before.wasVisible && !(flags & SWP_NOCOPYBITS) && !MustRedrawAll(layer, before.client)) {
    const bool hasNewFrame = (flags & SWP_DRAWFRAME) || !HasSameSize(layer.rect, before.rect) ||
                             layer.client != before.client;
    // A layer that has only moved or been restacked keeps all its pixels.
    if (!hasNewFrame) return;
    // Spares the part of the client area the former one already filled, aligned at the top left
    // corner. Growing from 200 by 100 to 250 by 100 exposes the frame and a strip 50 wide on the
    // right.
    exposed -= layer.client.Intersected(Rect::At(layer.client.left, layer.client.top,
                                                 before.client.Width(), before.client.Height()));
  }
  Expose(layer, exposed);
}

void ExposeChild(Window& child, const Before& before, bool isRestacked, uint16_t flags) {
  const bool isVisible = child.Has(WS_VISIBLE);
  if (before.wasVisible && !(flags & SWP_NOREDRAW)) {
    // The parent shows again where the child was, less what the child still covers. A child that
    // is now hidden uncovers its whole former rectangle.
    Uncover(*child.parent, Region(before.rect) - (isVisible ? child.rect : Rect()));
  }
  if (isRestacked && isVisible) {
    // A new order may change who is in front anywhere under the child, so each sibling repaints
    // its share. The rectangle goes from the parent's to the sibling's coordinates: a left edge of
    // 50 is 20 for a sibling that starts at 30.
    for (const WindowRef& sibling : child.parent->children) {
      Expose(*sibling, child.rect.Moved(-sibling->rect.TopLeft()));
    }
  }
  if (!before.wasVisible || child.rect != before.rect || child.client != before.client) {
    Expose(child, child.WholeArea());
  } else if (flags & SWP_DRAWFRAME) {
    // Nothing moved, so only the frame is painted, not the client area.
    Expose(child, Region(child.WholeArea()) - child.client);
  }
}

/// Layers within a window that comes into view were not painted while it was hidden.
void ExposeInnerLayers(const Window& window) {
  for (const WindowRef& inner : DescendantsOf(window)) {
    if (IsLayer(*inner)) Expose(*inner, inner->WholeArea());
  }
}

/// Changes the record and the pixels. No message is sent, so nothing else changes meanwhile.
void Rearrange(Window& window, Rect rect, Rect client, WindowHandle insertAfter, uint16_t flags) {
  const Before before{window.rect, window.client, window.Has(WS_VISIBLE)};
  // Hiding wins if both flags are given; with neither, visibility stays as it was.
  const bool isVisible =
      (before.wasVisible || (flags & SWP_SHOWWINDOW)) && !(flags & SWP_HIDEWINDOW);
  const bool isRestacked = !(flags & SWP_NOZORDER) && Restack(window, insertAfter);
  const bool changesScreen = isRestacked || rect != before.rect || isVisible != before.wasVisible;

  // Called once with the old rectangle and once with the new, so that both the area left and the
  // area taken are composed again.
  if (changesScreen) DamageScreenUnder(window);
  window.rect = rect;
  window.client = client;
  window.SetStyle(WS_VISIBLE, isVisible);
  // Pending updates are cut to the new client area, and dropped altogether for a hidden window.
  window.paint->update &= isVisible ? window.ClientArea() : Rect();
  if (changesScreen) DamageScreenUnder(window);
  // Restack may have lifted owned windows along with this one, so their places on the screen are
  // damaged too.
  if (isRestacked && window.IsTopLevel()) {
    for (const WindowRef& sibling : Desktop().children) {
      if (sibling->owner) DamageScreenUnder(*sibling);
    }
  }

  if (IsLayer(window)) {
    if (!HasSameSize(rect, before.rect) || client != before.client) {
      RefitSurface(window, before.client);
    }
    ExposeLayer(window, before, flags);
  } else {
    ExposeChild(window, before, isRestacked, flags);
  }
  if (!before.wasVisible || before.client.IsEmpty() || (flags & SWP_NOCOPYBITS)) {
    ExposeInnerLayers(window);
  }
  AimDcsAround(window);
}

void ActivateAfterMove(Window& window) {
  // A top-level window is activated only while visible. Inner windows, and those on the desktop
  // with WS_CHILD, are sent WM_CHILDACTIVATE instead.
  if (window.IsTopLevel() && !window.Has(WS_CHILD)) {
    if (window.Has(WS_VISIBLE)) Activate(window.shared_from_this());
  } else {
    SendMessage(window.handle, WM_CHILDACTIVATE, 0, 0);
  }
}

void Reposition(Window& window, WindowHandle insertAfter, Rect rect, uint16_t flags) {
  const WindowRef keepAlive = window.shared_from_this();
  // Settles a frame layout that is still owed, and clears the debt so that it is done once.
  if (std::exchange(window.owesFrameLayout, false)) flags |= SWP_DRAWFRAME;
  // The client area is relative to the window, so a mere move leaves it as it is and WM_NCCALCSIZE
  // is not sent.
  const bool needsLayout = (flags & SWP_DRAWFRAME) || !HasSameSize(rect, window.rect);
  const Rect client = needsLayout ? AskClientRect(window, rect) : window.client;
  if (window.isDestroyed) return;

  // In the parent's coordinates, and taken before Rearrange overwrites both rectangles.
  const Rect formerClient = window.client.Moved(window.rect.TopLeft());
  Rearrange(window, rect, client, insertAfter, flags);
  // For an inner window that is no layer the painting starts at the parent, since the parent and
  // the siblings may have been exposed as well.
  if (!(flags & SWP_NOREDRAW))
    PaintExposed(window.IsInnerWindow() && !IsLayer(window) ? *window.parent : window);
  // A window being hidden gives up activation even under SWP_NOACTIVATE.
  if (flags & SWP_HIDEWINDOW) {
    PassActivationOn(window);
  } else if (!(flags & SWP_NOACTIVATE)) {
    ActivateAfterMove(window);
  }

  if (window.owesSizeMessages) return;
  // Compares client corners, not window corners. If a window at (10, 10) gets a frame 20 high
  // above its client area, the corner goes from (10, 10) to (10, 30) and WM_MOVE is sent although
  // the window stayed put.
  if (formerClient.TopLeft() != rect.TopLeft() + client.TopLeft()) SendMoveMessage(window);
  if (!HasSameSize(formerClient, client)) SendSizeMessage(window);
}

}  // namespace

namespace user {

// Negative sizes become 0, and the right and bottom edges are kept within INT16_MAX: at x = 32000
// a width of 2000 is cut to 767. For a negative x the width itself is limited to INT16_MAX.
Rect PlacedRect(int x, int y, int width, int height) {
  const Point position(x, y);
  const Point size(width, height);
  return Rect::At(position.x, position.y,
                  std::clamp<int>(size.x, 0, INT16_MAX - std::max<int>(position.x, 0)),
                  std::clamp<int>(size.y, 0, INT16_MAX - std::max<int>(position.y, 0)));
}

// The procedure gets and returns the rectangle in the parent's coordinates; the result is in
// window coordinates and forced to lie within the window. For a window from 100 to 300, an answer
// of 104 to 296 gives 4 to 196. A right edge left of the left one is raised to it, so the width is
// never negative. The message may destroy the window, which the caller must check.
Rect AskClientRect(Window& window, Rect rect) {
  const FarBuffer answer = FarBuffer::Of(rect);
  SendMessage(window.handle, WM_NCCALCSIZE, 0, answer.Address());
  const Rect client = answer.As<Rect>();
  const int left = std::clamp(client.left - rect.left, 0, rect.Width());
  const int top = std::clamp(client.top - rect.top, 0, rect.Height());
  return {left, top, std::clamp(client.right - rect.left, left, rect.Width()),
          std::clamp(client.bottom - rect.top, top, rect.Height())};
}

// Unlike SetWindowPos, this also changes the size of a minimised window. Stacking order is never
// touched.
void Place(Window& window, Rect rect, uint16_t flags) {
  Reposition(window, {}, PlacedRect(rect.left, rect.top, rect.Width(), rect.Height()),
             flags | kStayBehind);
}

void PutBehind(const Window& window, WindowHandle insertAfter) {
  SetWindowPos(window.handle, insertAfter, 0, 0, 0, 0, kStayPut | SWP_NOACTIVATE);
}

void SetVisible(Window& window, bool visible) {
  // Without a change no message is sent and nothing is painted.
  if (window.Has(WS_VISIBLE) == visible) return;
  Place(window, window.rect, visible ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
}

void SendSizeMessage(Window& window) {
  const int kind = window.Has(WS_MINIMIZE)   ? SIZEICONIC
                   : window.Has(WS_MAXIMIZE) ? SIZEFULLSCREEN
                                             : SIZENORMAL;
  SendMessage(window.handle, WM_SIZE, kind,
              Point(window.client.Width(), window.client.Height()).Pack());
}

void SendMoveMessage(Window& window) {
  // The position reported is that of the client area in the parent's client coordinates, not the
  // window's corner.
  SendMessage(window.handle, WM_MOVE, 0, (window.rect.TopLeft() + window.client.TopLeft()).Pack());
}

}  // namespace user

Rect GetWindowRect(WindowHandle handle) {
  const WindowRef window = WindowOf(handle);
  return window ? ScreenRectOf(*window) : Rect();
}

Rect GetClientRect(WindowHandle handle) {
  const WindowRef window = WindowOf(handle);
  return window ? window->ClientArea() : Rect();
}

void ClientToScreen(WindowHandle handle, Point& point) {
  // An unknown handle leaves the point as it was.
  if (const WindowRef window = WindowOf(handle)) point = point + ClientOrigin(*window);
}

void ScreenToClient(WindowHandle handle, Point& point) {
  if (const WindowRef window = WindowOf(handle)) point = point - ClientOrigin(*window);
}

bool SetWindowPos(WindowHandle handle, WindowHandle insertAfter, int x, int y, int width,
                  int height, uint16_t flags) {
  const WindowRef window = OrdinaryWindowOf(handle);
  if (!window) return false;
  const Point position = flags & SWP_NOMOVE ? window->rect.TopLeft() : Point(x, y);
  // A minimised window keeps its size whatever the caller asks for.
  const bool keepsSize = (flags & SWP_NOSIZE) || window->Has(WS_MINIMIZE);
  const Point size =
      keepsSize ? Point(window->rect.Width(), window->rect.Height()) : Point(width, height);
  // Activating a window raises it, which is not what one that is being lowered wants.
  if (!(flags & SWP_NOZORDER) && insertAfter != kTopOfSiblings) flags |= SWP_NOACTIVATE;
  Reposition(*window, insertAfter, PlacedRect(position.x, position.y, size.x, size.y), flags);
  return true;
}

bool MoveWindow(WindowHandle window, int x, int y, int width, int height, bool repaint) {
  return SetWindowPos(window, {}, x, y, width, height, kStayBehind | (repaint ? 0 : SWP_NOREDRAW));
}

bool BringWindowToTop(WindowHandle window) {
  // SWP_NOACTIVATE is left out on purpose of the flags' meaning: raising the window this way
  // activates it too.
  return SetWindowPos(window, kTopOfSiblings, 0, 0, 0, 0, kStayPut);
}

DeferredPositionsHandle BeginDeferWindowPos(int count) {
  if (count < 0 || gDeferred.size() == kMostDeferred) return {};
  // Takes the lowest free number: with 1 and 3 in use, the new list gets 2.
  DeferredPositionsHandle handle(1);
  while (!gDeferred.try_emplace(handle).second) ++handle.value;
  return handle;
}

DeferredPositionsHandle DeferWindowPos(DeferredPositionsHandle positions, WindowHandle window,
                                       WindowHandle insertAfter, int x, int y, int width,
                                       int height, uint16_t flags) {
  const auto found = gDeferred.find(positions);
  if (found == gDeferred.end()) return {};
  // One bad entry discards the whole list, so a later EndDeferWindowPos with this handle returns
  // false and moves nothing.
  if (!WindowOf(window) || found->second.size() == kMostDeferred) {
    gDeferred.erase(found);
    return {};
  }
  found->second.push_back({window, insertAfter, x, y, width, height, flags});
  return positions;
}

bool EndDeferWindowPos(DeferredPositionsHandle positions) {
  // The list leaves the table before the first window moves, so programs that handle the resulting
  // messages may begin or end other lists without disturbing this loop.
  const auto entry = gDeferred.extract(positions);
  if (!entry) return false;
  for (const DeferredPosition& to : entry.mapped()) {
    SetWindowPos(to.window, to.insertAfter, to.x, to.y, to.width, to.height, to.flags);
  }
  return true;
}

}  // namespace zem
