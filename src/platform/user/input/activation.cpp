// The active window, the focus and the capture.

#include "platform/user/input/activation.h"

#include "platform/user/housekeeping.h"
#include "platform/user/input.h"
#include "platform/user/messages.h"
#include "platform/user/window_position.h"
#include "platform/user/windows/placement.h"
#include "platform/user/windows/window_tree.h"

namespace zem {

using namespace user;

namespace {

// These are handles, not references, so they keep no window alive. ForgetFocusOf must clear them
// when a window goes.
WindowHandle gActive;
WindowHandle gFocus;
WindowHandle gCapture;
WindowHandle gSystemModal;

// The new focus is stored before any message goes out, so a window that handles WM_KILLFOCUS
// already sees it in GetFocus. If that handler moves the focus again, the inner call has told the
// final window, and WM_SETFOCUS is not sent from here.
void MoveFocus(WindowHandle to) {
  const WindowHandle from = std::exchange(gFocus, to);
  if (from == to) return;
  SendMessage(from, WM_KILLFOCUS, to.value, 0);
  if (gFocus == to) SendMessage(to, WM_SETFOCUS, from.value, 0);
}

bool HasFocusWithin(const Window& window) {
  const WindowRef focus = WindowOf(gFocus);
  return focus && IsWithin(*focus, window);
}

// One disabled or minimised ancestor is enough to refuse, even if the window itself is neither.
bool CanTakeFocus(const Window& window) {
  for (const Window* each = &window; each != nullptr; each = each->parent) {
    if (each->Has(WS_DISABLED) || each->Has(WS_MINIMIZE)) return false;
  }
  return true;
}

// A minimised window passes; CanTakeFocus refuses it, so an icon can be active without having the
// focus.
bool CanBeActivated(const Window& window) {
  return window.Has(WS_VISIBLE) && !window.Has(WS_DISABLED) && !window.Has(WS_CHILD) &&
         !window.isBeingDestroyed;
}

void TellActivation(WindowHandle window, uint16_t state, WindowHandle other) {
  // The frame hears of the change before the program's WM_ACTIVATE. State 0 means that the window
  // stops being active.
  SendMessage(window, WM_NCACTIVATE, state != 0, 0);
  SendMessage(window, WM_ACTIVATE, state, MakeLong(other.value, IsIconic(window)));
}

/// Its owner; or else the topmost that is open; or else an icon, which may be the window itself.
WindowRef SuccessorOf(const Window& window) {
  if (WindowRef owner = WindowOf(window.owner); owner && CanBeActivated(*owner)) return owner;
  WindowRef icon;
  for (const WindowRef& other : Desktop().children) {
    if (!CanBeActivated(*other)) continue;
    // The children are gone through from the top, so the first open one wins, and the first icon
    // is only remembered in case none is open.
    if (!other->Has(WS_MINIMIZE)) return other;
    if (!icon) icon = other;
  }
  return icon;
}

}  // namespace

namespace user {

void Activate(WindowRef window, ActivatedBy cause) {
  const WindowHandle handle = window ? window->handle : WindowHandle();
  // A click raises even the window that is active already; a mere call for that window does
  // nothing.
  if (window && (handle != gActive || cause == ActivatedBy::Click)) {
    RootOwnerOf(*window).lastActivePopup = handle;
    // The root owner goes up first and the window after it, so that a pop-up ends above its owner.
    PutBehind(RootOwnerOf(*window), kTopOfSiblings);
    PutBehind(*window, kTopOfSiblings);
  }
  if (handle == gActive || (window && window->isDestroyed)) return;

  // Each message may activate yet another window, and then that one has the last word.
  const WindowHandle former = std::exchange(gActive, handle);
  TellActivation(former, 0, handle);
  if (gActive != handle) return;
  // WM_ACTIVATEAPP goes out only when activation leaves the program's windows for none, or comes
  // back from none, not when it passes between two of them.
  if (!handle) SendMessage(former, WM_ACTIVATEAPP, false, 0);
  if (!former) SendMessage(handle, WM_ACTIVATEAPP, true, 0);
  SendMessage(handle, WM_QUERYNEWPALETTE, 0, 0);
  if (gActive != handle) return;
  TellActivation(handle, static_cast<uint16_t>(cause), former);
  // The window may have set the focus to itself or a child while handling WM_ACTIVATE, and that
  // choice stands.
  if (gActive != handle || (window && HasFocusWithin(*window))) return;
  MoveFocus(window && CanTakeFocus(*window) ? handle : WindowHandle());
}

void PassActivationOn(Window& window) {
  // If the window has become an icon and no other can follow, SuccessorOf may return the window
  // itself. Activate then does nothing, and it stays active but loses the focus below.
  if (gActive == window.handle) Activate(SuccessorOf(window));
  // Asked only now, since activating the successor has usually moved the focus already.
  if (!HasFocusWithin(window)) return;
  MoveFocus(window.IsInnerWindow() ? window.parent->handle : WindowHandle());
}

void ActivateNextWindow(bool backwards) {
  const WindowRef active = WindowOf(gActive);
  // With A, B, C from the top and A active, going forwards sends A to the bottom and activates B.
  // Going backwards leaves A in place and raises C from the bottom.
  if (active && !backwards) PutBehind(RootOwnerOf(*active), kBottomOfSiblings);
  std::vector<WindowRef> windows = Desktop().children;
  if (backwards) std::reverse(windows.begin(), windows.end());
  for (const WindowRef& window : windows) {
    if (window != active && CanBeActivated(*window)) return Activate(window);
  }
}

// Only clears the roles and sends nothing, so that no handler runs for a window that is going
// away.
void ForgetFocusOf(WindowHandle window) {
  for (WindowHandle* role : {&gActive, &gFocus, &gCapture, &gSystemModal}) {
    if (*role == window) *role = {};
  }
}

void ResetFocus() {
  gActive = gFocus = gCapture = gSystemModal = {};
}

}  // namespace user

WindowHandle GetFocus() {
  return gFocus;
}

WindowHandle SetFocus(WindowHandle handle) {
  // Read before the activation below, which may itself move the focus.
  const WindowHandle former = gFocus;
  if (handle) {
    const WindowRef window = OrdinaryWindowOf(handle);
    if (!window || !CanTakeFocus(*window)) return {};
    Window& top = TopLevelOf(*window);
    if (!top.Has(WS_CHILD)) Activate(top.shared_from_this());
    // Activate sends messages, and their handlers may have destroyed the window.
    if (window->isDestroyed) return {};
  }
  MoveFocus(handle);
  return former;
}

WindowHandle GetActiveWindow() {
  return gActive;
}

WindowHandle SetActiveWindow(WindowHandle handle) {
  const WindowHandle former = gActive;
  const WindowRef window = OrdinaryWindowOf(handle);
  if (!window) return {};
  // For a window that is not top-level nothing changes, yet the active window is returned as if it
  // had.
  if (window->IsTopLevel()) Activate(window);
  return former;
}

WindowHandle GetCapture() {
  return gCapture;
}

WindowHandle SetCapture(WindowHandle window) {
  // A bad handle leaves the capture as it was; null gives it up.
  if (window && !WindowOf(window)) return {};
  return std::exchange(gCapture, window);
}

void ReleaseCapture() {
  gCapture = {};
}

WindowHandle GetSysModalWindow() {
  return gSystemModal;
}

WindowHandle SetSysModalWindow(WindowHandle window) {
  if (window && !OrdinaryWindowOf(window)) return {};
  // The role is set before the activation, so handlers that run during it already find the new
  // system modal window.
  const WindowHandle former = std::exchange(gSystemModal, window);
  SetActiveWindow(window);
  return former;
}

}  // namespace zem
