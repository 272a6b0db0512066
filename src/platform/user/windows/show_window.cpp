// Showing and hiding, minimising and maximising.

#include <utility>

#include "platform/user/frames/frame.h"
#include "platform/user/input.h"
#include "platform/user/input/activation.h"
#include "platform/user/messages.h"
#include "platform/user/messages/hook_chain.h"
#include "platform/user/system_look.h"
#include "platform/user/windows/placement.h"
#include "platform/user/windows/window_tree.h"

namespace zem {

using namespace user;

namespace {

// The margin kept free at both ends of the cascade, where DefaultRectIn takes it off twice.
constexpr int kCascadeMargin = 12;
constexpr int kCascadeLength = 5;
constexpr int kIconGap = 8;

/// One side of a window, along a side of the screen that has shrunk: no longer than the screen
/// unless the window cannot be made that small, and then moved in so that it ends on the screen,
/// though never so far that its start, where the caption and the system menu are, goes off.
std::pair<int, int> FittedSide(int start, int length, int screenLength, int leastLength) {
  // On a side now 640 long, start 700 and length 300 give 340 and 300, ending exactly at 640. With
  // a least length of 800 the window cannot fit: 640 - 800 is -160, which the outer max turns into
  // 0, so the overhang is at the far end.
  const int fittedLength = std::max(std::min(length, screenLength), leastLength);
  return {std::max(std::min(start, screenLength - fittedLength), 0), fittedLength};
}

/// Where a top-level window goes on a screen that has got narrower or lower than it was. A window
/// without a sizing border keeps its size.
Rect FittedRect(Window& window, Rect rect, Point formerScreen) {
  const Rect screen = Desktop().rect;
  // An empty rectangle is left alone because SetSizeState takes an empty restoredRect to mean that
  // no place has been noted yet.
  if (rect.IsEmpty() || rect.Intersected(screen) == rect) return rect;
  // Without a sizing border the least size is the present size, so FittedSide can only move the
  // window. With one, the window is sent a message and may answer with its own minimum.
  const Point least = window.Has(WS_THICKFRAME) ? AskSizeLimits(window).minimumTrackSize
                                                : Point(rect.Width(), rect.Height());
  // Each axis is fitted only if the screen shrank along it, so a window left hanging over the side
  // of a screen that only got lower stays there.
  const auto [left, width] = screen.Width() < formerScreen.x
                                 ? FittedSide(rect.left, rect.Width(), screen.Width(), least.x)
                                 : std::pair<int, int>(rect.left, rect.Width());
  const auto [top, height] = screen.Height() < formerScreen.y
                                 ? FittedSide(rect.top, rect.Height(), screen.Height(), least.y)
                                 : std::pair<int, int>(rect.top, rect.Height());
  return Rect::At(left, top, width, height);
}

/// Icons stand in rows from the bottom left.
Rect IconSlot(const Window& parent, int number) {
  const Point step = kIconTileSize + Point(kIconGap, kIconGap);
  // At least one column, or a parent narrower than a tile would make the divisions below divide by
  // zero. With three columns, number 4 stands in column 4 % 3 = 1 of row 4 / 3 = 1, the second row
  // from the bottom.
  const int columns = std::max(1, (parent.client.Width() - kIconGap) / step.x);
  return Rect::At(kIconGap + number % columns * step.x,
                  parent.client.Height() - (number / columns + 1) * step.y, kIconTileSize.x,
                  kIconTileSize.y);
}

// Finds the first slot that no other visible icon overlaps, trying as many slots as there are
// siblings. An icon off the grid can block several slots, so all of them may be taken; the last
// one tried is then used and icons overlap. The window itself is left out of the test, so it may
// keep its own slot. It must have a parent.
Rect FreeIconSlot(const Window& window) {
  const std::vector<WindowRef>& siblings = window.parent->children;
  Rect slot;
  for (int number = 0; number < std::ssize(siblings); ++number) {
    slot = IconSlot(*window.parent, number);
    const bool isTaken = std::any_of(siblings.begin(), siblings.end(), [&](const WindowRef& other) {
      return other.get() != &window && other->Has(WS_MINIMIZE | WS_VISIBLE) &&
             !other->rect.Intersected(slot).IsEmpty();
    });
    if (!isTaken) break;
  }
  return slot;
}

Rect IconRect(const Window& window) {
  // A noted position wins over the grid; clearing iconPosition is how RefitChildren and
  // ArrangeIconicWindows send an icon back to it.
  if (!window.iconPosition) return FreeIconSlot(window);
  return Rect(0, 0, kIconTileSize.x, kIconTileSize.y).Moved(*window.iconPosition);
}

// Sends WM_GETMINMAXINFO each time, so the window's procedure can run here. Its answer goes
// through PlacedRect because a program may have written any numbers into it.
Rect MaximizedRect(Window& window) {
  const MinMaxInfo limits = AskSizeLimits(window);
  return PlacedRect(limits.maximizedPosition.x, limits.maximizedPosition.y, limits.maximizedSize.x,
                    limits.maximizedSize.y);
}

SizeState StateAfter(int command, const Window& window) {
  switch (command) {
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
      return SizeState::Minimized;
    case SW_SHOWMAXIMIZED:
      return SizeState::Maximized;
    case SW_SHOWNORMAL:
    case SW_SHOWNOACTIVATE:
    case SW_RESTORE:
      // An icon made from a maximised window goes back to being maximised first; a second restore
      // then makes it normal.
      return window.Has(WS_MINIMIZE) && window.restoresToMaximized ? SizeState::Maximized
                                                                   : SizeState::Normal;
    default:
      return SizeStateOf(window);
  }
}

bool Activates(int command) {
  return command == SW_SHOWNORMAL || command == SW_SHOWMINIMIZED || command == SW_SHOWMAXIMIZED ||
         command == SW_SHOW || command == SW_RESTORE;
}

// Makes the window visible if it is not, settles the activation and pays any size messages still
// owed. ShowWindow calls it after the change of state, so that a hidden window first appears at
// its final size.
void Reveal(Window& window, int command) {
  const WindowHandle handle = window.handle;
  if (!window.Has(WS_VISIBLE)) {
    SendMessage(handle, WM_SHOWWINDOW, true, 0);
    // A top-level window comes up in front of its siblings, while an inner one keeps its place
    // among them. Activation is held back here because it is decided below.
    const uint16_t order = window.IsTopLevel() ? 0 : SWP_NOZORDER;
    SetWindowPos(handle, kTopOfSiblings, 0, 0, 0, 0,
                 SWP_SHOWWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | order);
  }
  if (command == SW_MINIMIZE) {
    PassActivationOn(window);
  } else if (Activates(command) && (window.IsTopLevel() || window.isMdiChild)) {
    BringWindowToTop(handle);
  }
  // The debt is cleared before the messages go out, so that a ShowWindow called from their
  // handlers does not send them again.
  if (std::exchange(window.owesSizeMessages, false)) {
    SendSizeMessage(window);
    SendMoveMessage(window);
  }
}

}  // namespace

namespace user {

Rect DefaultRectIn(const Window& parent) {
  const int step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);
  const auto side = [&](int room) {
    // With a step of 24 and a room of 640 the side is 640 - 24 - 96 = 520. The five offsets are
    // 12, 36, 60, 84 and 108, and the last window ends at 628, again 12 from the edge. In a small
    // parent, half the room is the least.
    return std::max(room - 2 * kCascadeMargin - (kCascadeLength - 1) * step, room / 2);
  };
  const auto earlier =
      std::count_if(parent.children.begin(), parent.children.end(), [](const WindowRef& window) {
        return window->Has(WS_VISIBLE | WS_CAPTION) && !window->owner;
      });
  // Counts the windows there now, not those ever created: with six of them the offset is 12 + 6 %
  // 5 * step, the second place again.
  const int offset = kCascadeMargin + static_cast<int>(earlier % kCascadeLength) * step;
  return Rect::At(offset, offset, side(parent.client.Width()), side(parent.client.Height()));
}

MinMaxInfo AskSizeLimits(Window& window) {
  const int border = BorderWidth(window.style, window.extendedStyle);
  const Window& parent = window.parent ? *window.parent : Desktop();
  // A maximised window has its border outside the parent's client area: with a border of 4, an
  // area of 640 by 480 at 0, 0 gives 648 by 488 at -4, -4.
  const Rect maximized = parent.ClientArea().Inflated(border, border);
  const MinMaxInfo usual{kIconTileSize,
                         {maximized.Width(), maximized.Height()},
                         maximized.TopLeft(),
                         {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)},
                         {Desktop().rect.right + 2 * border, Desktop().rect.bottom + 2 * border}};
  // The window's procedure changes the limits in place, so they are read back from the buffer
  // after the message. If there is no buffer, the usual limits hold.
  const FarBuffer answer = FarBuffer::Of(usual);
  SendMessage(window.handle, WM_GETMINMAXINFO, 0, answer.Address());
  return answer ? answer.As<MinMaxInfo>() : usual;
}

SizeState SizeStateOf(const Window& window) {
  if (window.Has(WS_MINIMIZE)) return SizeState::Minimized;
  return window.Has(WS_MAXIMIZE) ? SizeState::Maximized : SizeState::Normal;
}

void SetSizeState(Window& window, SizeState state) {
  const SizeState former = SizeStateOf(window);
  if (state == former || window.isDestroyed) return;
  // An icon may refuse to be opened by answering zero; nothing has been changed by then.
  if (former == SizeState::Minimized && !SendMessage(window.handle, WM_QUERYOPEN, 0, 0)) return;
  // The place to go back to is noted only when leaving the normal state, or if there is none yet.
  // Going from icon to maximised must not overwrite it with the icon's rectangle.
  if (former == SizeState::Normal || window.restoredRect.IsEmpty()) {
    window.restoredRect = window.rect;
  }
  const Rect rect = state == SizeState::Minimized   ? IconRect(window)
                    : state == SizeState::Maximized ? MaximizedRect(window)
                                                    : window.restoredRect;
  // StateAfter looks at this only while the window is an icon, and each change of state sets it
  // afresh, so a stale value from maximised to normal does no harm.
  window.restoresToMaximized = former == SizeState::Maximized;
  window.SetStyle(WS_MINIMIZE, state == SizeState::Minimized);
  window.SetStyle(WS_MAXIMIZE, state == SizeState::Maximized);

  // The window is to hear of its new state even if its client area stays the same.
  const bool owedMessages = std::exchange(window.owesSizeMessages, true);
  const bool concernsIcon = state == SizeState::Minimized || former == SizeState::Minimized;
  // What was drawn at the size of an icon is of no use to the opened window, nor the reverse, so
  // the old bits are not kept.
  Place(window, rect, SWP_DRAWFRAME | (concernsIcon ? SWP_NOCOPYBITS : 0));
  window.owesSizeMessages = owedMessages;
  if (concernsIcon) {
    // Owned windows vanish with an owner that becomes an icon and return when it is opened.
    ShowOwnedPopups(window.handle, former == SizeState::Minimized);
    if (GetActiveWindow() == window.handle) {
      SetFocus(state == SizeState::Minimized ? WindowHandle() : window.handle);
    }
  }
  // A window that already owed these messages before the change still does, and Reveal sends them.
  if (owedMessages) return;
  SendMoveMessage(window);
  SendSizeMessage(window);
}

void RefitChildren(Window& parent) {
  // Goes through a copy, since placing a child sends messages whose handlers may create or destroy
  // siblings. The references keep the records alive, and isDestroyed tells which ones to skip.
  for (const WindowRef& child : std::vector(parent.children)) {
    if (child->isDestroyed) continue;
    if (child->Has(WS_MINIMIZE)) {
      // An icon no longer wholly inside forgets its position and gets a free slot. One without a
      // noted position is placed anew in any case, as the slots are counted from the bottom edge,
      // which may have moved.
      if (child->rect.Intersected(parent.ClientArea()) != child->rect) child->iconPosition = {};
      Place(*child, IconRect(*child), 0);
    } else if (child->Has(WS_MAXIMIZE)) {
      Place(*child, MaximizedRect(*child), 0);
    }
  }
}

void KeepWindowsInReach(Point formerScreen) {
  const Rect screen = Desktop().rect;
  if (screen.Width() >= formerScreen.x && screen.Height() >= formerScreen.y) return;
  for (const WindowRef& window : std::vector(Desktop().children)) {
    if (window->isDestroyed || !window->Has(WS_VISIBLE | WS_CAPTION)) continue;
    window->restoredRect = FittedRect(*window, window->restoredRect, formerScreen);
    if (SizeStateOf(*window) != SizeState::Normal) continue;
    const Rect rect = FittedRect(*window, window->rect, formerScreen);
    if (rect != window->rect) Place(*window, rect, 0);
  }
}

}  // namespace user

bool ShowWindow(WindowHandle handle, int command) {
  const WindowRef window = OrdinaryWindowOf(handle);
  if (!window) return false;
  const bool wasVisible = window->Has(WS_VISIBLE);
  if (command < SW_HIDE || command > SW_RESTORE) return wasVisible;
  // An explicit command overrides the hiding by the owner: a popup hidden here stays hidden when
  // its owner is opened again.
  window->isHiddenWithOwner = false;
  if (command == SW_HIDE) {
    if (wasVisible) SendMessage(handle, WM_SHOWWINDOW, false, 0);
    SetVisible(*window, false);
    return wasVisible;
  }
  const SizeState state = StateAfter(command, *window);
  // A hook's veto stops only the change of state; the window is still revealed below.
  if (state != SizeStateOf(*window) && !IsVetoed(HCBT_MINMAX, handle, command)) {
    SetSizeState(*window, state);
  }
  Reveal(*window, command);
  return wasVisible;
}

void ShowOwnedPopups(WindowHandle handle, bool show) {
  const WindowRef owner = WindowOf(handle);
  if (!owner) return;
  for (const WindowRef& owned : WindowsOwnedBy(*owner)) {
    // Only windows hidden by an earlier call are shown again, so a popup that the program hid
    // itself stays hidden.
    if (show ? !owned->isHiddenWithOwner : !owned->Has(WS_VISIBLE)) continue;
    SendMessage(owned->handle, WM_SHOWWINDOW, show, show ? SW_PARENTOPENING : SW_PARENTCLOSING);
    SetVisible(*owned, show);
    owned->isHiddenWithOwner = !show;
  }
}

bool IsIconic(WindowHandle handle) {
  const WindowRef window = WindowOf(handle);
  return window && window->Has(WS_MINIMIZE);
}

bool IsZoomed(WindowHandle handle) {
  const WindowRef window = WindowOf(handle);
  return window && window->Has(WS_MAXIMIZE);
}

// Only minimises the window; nothing is destroyed.
void CloseWindow(WindowHandle window) {
  ShowWindow(window, SW_MINIMIZE);
}

bool OpenIcon(WindowHandle window) {
  if (!IsIconic(window)) return false;
  ShowWindow(window, SW_SHOWNORMAL);
  // Still an icon if a hook or the window's answer to WM_QUERYOPEN refused.
  return !IsIconic(window);
}

int ArrangeIconicWindows(WindowHandle handle) {
  const WindowRef parent = WindowOf(handle);
  if (!parent) return 0;
  int count = 0;
  for (const WindowRef& child : std::vector(parent->children)) {
    if (!child->Has(WS_MINIMIZE | WS_VISIBLE)) continue;
    // Dropping the noted position lets the icon count as part of the grid from now on. Slots are
    // given out in the order of the children, from 0 at the bottom left.
    child->iconPosition = {};
    Place(*child, IconSlot(*parent, count++), 0);
  }
  return count == 0 ? 0 : kIconTileSize.y + kIconGap;
}

bool FlashWindow(WindowHandle handle, bool invert) {
  const WindowRef window = OrdinaryWindowOf(handle);
  if (!window) return false;
  const bool lookedActive = window->looksActive;
  // With invert the caption changes to the opposite look; without it, it goes back to what the
  // window's real activation calls for.
  SendMessage(handle, WM_NCACTIVATE, invert ? !lookedActive : GetActiveWindow() == handle, 0);
  return lookedActive;
}

}  // namespace zem
