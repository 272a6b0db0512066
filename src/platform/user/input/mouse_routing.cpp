/*
 * Finds the window that a mouse event belongs to and does what must happen before delivery. A
 * captured mouse skips the search; otherwise HitWithin descends from the desktop and asks windows
 * with WM_NCHITTEST. PrepareMouseTarget then tells the parents of a press, activates, and sets the
 * cursor, in that order. Much of this sends messages whose handlers may destroy windows, so
 * references are held and isDestroyed is tested after such calls.
 */
#include "platform/user/input/mouse_routing.h"

#include "platform/user/controls/list_box.h"
#include "platform/user/controls/scroll_bar_parts.h"
#include "platform/user/input.h"
#include "platform/user/input/activation.h"
#include "platform/user/messages.h"
#include "platform/user/window.h"
#include "platform/user/windows/window_tree.h"

namespace zem::user {
namespace {

constexpr int kLinesPerWheelStep = 3;
constexpr int kMostWheelSteps = 10;

// A top-level window is closed to the mouse when it is disabled, or when a system-modal window
// exists under a different root owner. Windows that share the modal window's root owner stay
// reachable.
bool IsShutOut(Window& top) {
  const WindowRef modal = WindowOf(GetSysModalWindow());
  return top.Has(WS_DISABLED) || (modal && &RootOwnerOf(top) != &RootOwnerOf(*modal));
}

std::optional<MouseTarget> HitWithin(const Window& parent, Point screenPoint) {
  const Point point = screenPoint - ClientOrigin(parent);
  if (parent.Has(WS_MINIMIZE) || !parent.ClientArea().Contains(point)) return std::nullopt;
  // The copy keeps the loop valid if a WM_NCHITTEST handler creates, destroys or reorders
  // children.
  for (const WindowRef& window : std::vector(parent.children)) {
    if (!IsShowing(*window) || !window->rect.Contains(point)) continue;
    // A shut-out top-level window ends the search, so the click does not fall through to what lies
    // behind it. A disabled child is merely skipped, and a sibling or the parent may take the
    // point.
    if (window->IsTopLevel() && IsShutOut(*window)) return MouseTarget{window->handle, HTERROR};
    if (window->Has(WS_DISABLED)) continue;
    if (const auto inner = HitWithin(*window, screenPoint)) return inner;
    const auto hit =
        static_cast<int16_t>(SendMessage(window->handle, WM_NCHITTEST, 0, screenPoint.Pack()));
    if (hit != HTTRANSPARENT) return MouseTarget{window->handle, hit};
  }
  return std::nullopt;
}

/// Who would hear of a click on the window's scroll bar, and how.
std::optional<Message> ScrollMessageFor(const Window& window) {
  if (window.Has(WS_VSCROLL)) return Message{window.handle, WM_VSCROLL};
  if (!IsScrollBarControl(window.handle)) return std::nullopt;
  const uint16_t message = window.Has(SBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
  return Message{GetParent(window.handle), message, 0, MakeLong(0, window.handle.value)};
}

bool IsPress(uint16_t message) {
  return message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN;
}

void TellParentsOfPress(WindowRef window, uint16_t message, Point screenPoint) {
  // The style is tested on the child before each climb, so a window with WS_EX_NOPARENTNOTIFY ends
  // the chain there.
  while (window->IsInnerWindow() && !(window->extendedStyle & WS_EX_NOPARENTNOTIFY)) {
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
  // The answer alone is not enough, since the handler may have destroyed the top window.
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
  // With the mouse captured there is no cursor update, no parent notification and no activation.
  if (GetCapture()) return true;
  const WindowRef window = WindowOf(target.window);
  if (!window) return false;
  const uint32_t hitAndMessage = MakeLong(target.hit, message);
  bool isDelivered = target.hit != HTERROR && target.hit != HTNOWHERE;
  if (isDelivered && IsPress(message)) {
    TellParentsOfPress(window, message, screenPoint);
    isDelivered = !window->isDestroyed && ActivateByPress(*window, hitAndMessage);
  }
  // Sent for refused targets too, so a disabled window still hears HTERROR together with the
  // message that caused it.
  SendMessage(target.window, WM_SETCURSOR, target.window.value, hitAndMessage);
  return isDelivered && !window->isDestroyed;
}

void TurnWheel(Point screenPoint, int steps) {
  const WindowRef under = WindowOf(WindowFromPoint(screenPoint));
  if (!under || IsShutOut(TopLevelOf(*under))) return;
  // While a menu is open or something is dragged, only a dropped list may scroll.
  if (GetCapture() && under->windowClass->name != kComboListClass) return;
  std::optional<Message> step;
  for (const Window* window = under.get(); window != nullptr && !step; window = window->parent) {
    step = ScrollMessageFor(*window);
  }
  if (!step || steps == 0) return;
  steps = std::clamp(steps, -kMostWheelSteps, kMostWheelSteps);
  // Two steps up post six SB_LINEUP messages; 25 steps are cut to 10 and post 30.
  for (int i = 0; i < std::abs(steps) * kLinesPerWheelStep; ++i) {
    PostMessage(step->window, step->message, steps > 0 ? SB_LINEUP : SB_LINEDOWN, step->lParam);
  }
}

}  // namespace zem::user
