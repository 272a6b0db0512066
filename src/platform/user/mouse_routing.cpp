/*
 * Decides which window a mouse event goes to and what has to happen before it is delivered.
 * FindMouseTarget searches from the desktop down, then PrepareMouseTarget handles parent
 * notification, activation and the cursor, and says whether the event itself should still go out.
 * A capture bypasses both. The messages sent on the way can destroy windows, so references are
 * held and isDestroyed is checked afterwards.
 */
#include "platform/user/mouse_routing.h"

#include "platform/user/activation.h"
#include "platform/user/input.h"
#include "platform/user/messages.h"
#include "platform/user/window.h"
#include "platform/user/window_tree.h"

namespace zem::user {
namespace {

constexpr int kLinesPerWheelStep = 3;
constexpr int kMostWheelSteps = 10;

bool IsShutOut(Window& top) {
  const WindowRef modal = WindowOf(GetSysModalWindow());
  // While a system-modal window exists, only windows that share its root owner can be used.
  return top.Has(WS_DISABLED) || (modal && &RootOwnerOf(top) != &RootOwnerOf(*modal));
}

std::optional<MouseTarget> HitWithin(const Window& parent, Point screenPoint) {
  const Point point = screenPoint - ClientOrigin(parent);
  if (!parent.ClientArea().Contains(point)) return std::nullopt;
  // The loop runs over a copy because a handler of WM_NCHITTEST may change the children. Front
  // windows come first, so the first hit wins.
  for (const WindowRef& window : std::vector(parent.children)) {
    if (!IsShowing(*window) || !window->rect.Contains(point)) continue;
    // A shut-out top-level window ends the search, so the click does not fall through to what lies
    // behind it. A disabled child is merely skipped.
    if (window->IsTopLevel() && IsShutOut(*window)) return MouseTarget{window->handle, HTERROR};
    if (window->Has(WS_DISABLED)) continue;
    if (const auto inner = HitWithin(*window, screenPoint)) return inner;
    const auto hit =
        static_cast<int16_t>(SendMessage(window->handle, WM_NCHITTEST, 0, screenPoint.Pack()));
    // A transparent window passes the point on to the siblings behind it and, if none takes it, to
    // the parent.
    if (hit != HTTRANSPARENT) return MouseTarget{window->handle, hit};
  }
  return std::nullopt;
}

bool IsPress(uint16_t message) {
  return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
}

void NotifyParents(WindowRef window, uint16_t message, Point screenPoint) {
  // The climb stops at a top-level window or at the first one with WS_EX_NOPARENTNOTIFY. Each
  // parent gets the point in its own client coordinates.
  while (window->parent != nullptr && !window->IsTopLevel() &&
         !(window->extendedStyle & WS_EX_NOPARENTNOTIFY)) {
    window = window->parent->shared_from_this();
    SendMessage(window->handle, WM_PARENTNOTIFY, message,
                (screenPoint - ClientOrigin(*window)).Pack());
  }
}

/// Returns false if the window wants the press itself swallowed.
bool ActivateByPress(Window& window, uint32_t hitAndMessage) {
  const WindowRef top = TopLevelOf(window).shared_from_this();
  if (window.handle == GetActiveWindow()) {
    Activate(top, ActivatedBy::Click);
    return true;
  }
  const int32_t answer =
      SendMessage(window.handle, WM_MOUSEACTIVATE, top->handle.value, hitAndMessage);
  // The handler may have destroyed the top-level window while it answered.
  if (answer != MA_NOACTIVATE && !top->isDestroyed && !top->Has(WS_CHILD)) {
    Activate(top, ActivatedBy::Click);
  }
  return answer != MA_ACTIVATEANDEAT;
}

}  // namespace

MouseTarget FindMouseTarget(Point screenPoint) {
  if (GetCapture()) return {GetCapture(), HTCLIENT};
  return HitWithin(Desktop(), screenPoint).value_or(MouseTarget{Desktop().handle, HTNOWHERE});
}

bool PrepareMouseTarget(const MouseTarget& target, uint16_t message, Point screenPoint) {
  if (GetCapture()) return true;
  const WindowRef window = WindowOf(target.window);
  if (!window) return false;
  const uint32_t hitAndMessage = MakeLong(target.hit, message);
  bool isDelivered = target.hit != HTERROR && target.hit != HTNOWHERE;
  if (isDelivered && IsPress(message)) {
    NotifyParents(window, message, screenPoint);
    isDelivered = !window->isDestroyed && ActivateByPress(*window, hitAndMessage);
  }
  // Error hits and swallowed presses get here too, so the cursor is still set for them.
  SendMessage(target.window, WM_SETCURSOR, target.window.value, hitAndMessage);
  return isDelivered && !window->isDestroyed;
}

void TurnWheel(Point screenPoint, int steps) {
  const WindowRef under = WindowOf(WindowFromPoint(screenPoint));
  const Window* window = under.get();
  while (window != nullptr && !window->Has(WS_VSCROLL)) window = window->parent;
  // This also catches a missing window under the point, before it is dereferenced.
  if (window == nullptr || IsShutOut(TopLevelOf(*under))) return;
  // Two steps up post six SB_LINEUP; anything above ten steps posts thirty messages.
  steps = std::clamp(steps, -kMostWheelSteps, kMostWheelSteps);
  for (int i = 0; i < std::abs(steps) * kLinesPerWheelStep; ++i) {
    PostMessage(window->handle, WM_VSCROLL, steps > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
  }
}

}  // namespace zem::user
