/*
 * Turns mouse presses and system keys on a window's frame into WM_SYSCOMMAND, and carries such
 * commands out. PressFrame, DoubleClickFrame and HandleSystemKey choose the command;
 * RunSystemCommand starts the tracking or changes the window's state. The low bits of a command
 * carry the part that was hit, and `lParam` the packed screen point or the key, so both sides have
 * to agree on the packing.
 */
#include "platform/user/frames/frame_commands.h"

#include "platform/user/desktop.h"
#include "platform/user/frames/frame.h"
#include "platform/user/frames/frame_parts.h"
#include "platform/user/input/activation.h"
#include "platform/user/input/input_queue.h"
#include "platform/user/input/key_state.h"
#include "platform/user/menus/system_menu.h"
#include "platform/user/windows/placement.h"

namespace zem::user {
namespace {

/// SC_SIZE counts the edges from 1.
constexpr int kEdgeOffset = HTSIZEFIRST - 1;

/// Alt or F10, if it has come down here: it opens the menu when it goes up again untroubled.
int gMenuKey = 0;

void SendCommand(const Window& window, int command, uint32_t lParam = 0) {
  SendMessage(window.handle, WM_SYSCOMMAND, command, lParam);
}

int ToggledSizeCommand(const Window& window) {
  // A minimised window is restored too, not maximised.
  return SizeStateOf(window) == SizeState::Normal ? SC_MAXIMIZE : SC_RESTORE;
}

void PressCaptionButton(Window& window, int hit, int command, Point screenPoint) {
  // Tracking lasts until the button is let go, and the command follows only if that happens over
  // the same box.
  if (TrackCaptionButton(window, hit)) SendCommand(window, command, screenPoint.Pack());
}

void PressSystemKey(Window& window, uint16_t key, uint32_t keyData) {
  // A repeat of a held key changes nothing here, while any other new key clears the note. After
  // Alt+F4, letting go of Alt therefore opens no menu.
  if (!(keyData & kKeyWasDown)) gMenuKey = key == VK_MENU || key == VK_F10 ? key : 0;
  // F10 pressed alone ends here, as what follows needs Alt.
  if (!(keyData & kAltHeld)) return;
  const Window& top = TopLevelOf(window);
  if (key == VK_F4 && UserMayClose(top.handle)) {
    // Posted rather than sent, so the window closes only after this key message has been dealt
    // with.
    PostMessage(top.handle, WM_SYSCOMMAND, SC_CLOSE, 0);
  } else if (key == VK_TAB || key == VK_ESCAPE || key == VK_F6) {
    SendCommand(top, GetKeyState(VK_SHIFT) < 0 ? SC_PREVWINDOW : SC_NEXTWINDOW, key);
  }
}

}  // namespace

void PressFrame(Window& window, int hit, Point screenPoint) {
  switch (hit) {
    case HTCAPTION:
      return SendCommand(window, SC_MOVE | hit, screenPoint.Pack());
    case HTSYSMENU:
    case HTMENU:
      return SendCommand(window, SC_MOUSEMENU | hit, screenPoint.Pack());
    case HTHSCROLL:
      return SendCommand(window, SC_HSCROLL | hit, screenPoint.Pack());
    case HTVSCROLL:
      return SendCommand(window, SC_VSCROLL | hit, screenPoint.Pack());
    case HTREDUCE:
      return PressCaptionButton(window, hit, SC_MINIMIZE, screenPoint);
    case HTZOOM:
      return PressCaptionButton(window, hit, ToggledSizeCommand(window), screenPoint);
    case kHitCloseBox:
      if (!UserMayClose(window.handle)) return MessageBeep(0);
      return PressCaptionButton(window, hit, SC_CLOSE, screenPoint);
    case HTGROWBOX:
      // The corner between the scroll bars sizes like the bottom right corner of the border.
      return PressFrame(window, HTBOTTOMRIGHT, screenPoint);
    default:
      // Also drops kHitBorder, the answer for a border that cannot be sized.
      if (hit < HTSIZEFIRST || hit > HTSIZELAST) return;
      // The first edge becomes 1, which leaves 0 to mean that no edge was given. RunSystemCommand
      // adds the offset back.
      return SendCommand(window, SC_SIZE | (hit - kEdgeOffset), screenPoint.Pack());
  }
}

void DoubleClickFrame(Window& window, int hit, Point screenPoint) {
  if (hit == HTSYSMENU) {
    // The first press of the pair has already gone through PressFrame as a menu command; the
    // second one closes.
    if (UserMayClose(window.handle)) SendCommand(window, SC_CLOSE, screenPoint.Pack());
  } else if (hit != HTCAPTION) {
    PressFrame(window, hit, screenPoint);
  } else if (window.Has(WS_MAXIMIZEBOX) || SizeStateOf(window) != SizeState::Normal) {
    SendCommand(window, ToggledSizeCommand(window), screenPoint.Pack());
  }
}

void HandleSystemKey(Window& window, uint16_t message, uint16_t key, uint32_t keyData) {
  if (message == WM_SYSKEYDOWN) {
    PressSystemKey(window, key, keyData);
  } else if (message == WM_SYSKEYUP) {
    // The exchange forgets the key whatever the outcome, so one press opens the menu at most once.
    if (std::exchange(gMenuKey, 0) == key && WasPressedLast(key)) {
      SendCommand(TopLevelOf(window), SC_KEYMENU);
    }
  } else if (key == '\r' && window.Has(WS_MINIMIZE)) {
    PostMessage(window.handle, WM_SYSCOMMAND, SC_RESTORE, 0);
  } else if ((keyData & kAltHeld) && key >= ' ') {
    // Alt and the hyphen are for the nearest child that has a system menu.
    Window* target = &window;
    // Climbs to the top-level window for any other key. With the hyphen it stops at the first
    // window on the way that has a system menu, which may be the starting one.
    while (target->IsInnerWindow() && !(key == '-' && target->Has(WS_SYSMENU))) {
      target = target->parent;
    }
    SendCommand(*target, SC_KEYMENU, key);
  }
}

void RunSystemCommand(Window& window, uint16_t command, uint32_t lParam) {
  // Zero when the command came without a hit code, as from a menu.
  const int part = command & ~kSystemCommandMask;
  const Point point = Point::Unpack(lParam);
  switch (command & kSystemCommandMask) {
    case SC_MOVE:
      // A part of 0 is HTNOWHERE, which makes TrackMove follow the arrow keys.
      if (!window.Has(WS_MAXIMIZE)) TrackMove(window, part, point);
      return;
    case SC_SIZE:
      if (SizeStateOf(window) != SizeState::Normal) return;
      // Zero must not get the offset, or it would become a hit code; HTNOWHERE makes TrackSize go
      // by keys.
      return TrackSize(window, part == 0 ? HTNOWHERE : part + kEdgeOffset, point);
    case SC_MINIMIZE:
      // CloseWindow minimises the window, it does not destroy it.
      return CloseWindow(window.handle);
    case SC_MAXIMIZE:
      ShowWindow(window.handle, SW_SHOWMAXIMIZED);
      return;
    case SC_RESTORE:
      ShowWindow(window.handle, SW_RESTORE);
      return;
    case SC_CLOSE:
      // Only asks: the window procedure decides what WM_CLOSE leads to.
      SendMessage(window.handle, WM_CLOSE, 0, 0);
      return;
    case SC_NEXTWINDOW:
    case SC_TASKLIST:
      return ActivateNextWindow(false);
    case SC_PREVWINDOW:
      return ActivateNextWindow(true);
    case SC_ARRANGE:
      ArrangeIconicWindows(Desktop().handle);
      return;
    case SC_MOUSEMENU:
      return TrackMenuByMouse(window.handle, point);
    case SC_KEYMENU:
      // The character is 0 when Alt or F10 was pressed and released alone.
      return TrackMenuByKey(window.handle, static_cast<char>(lParam));
    case SC_HSCROLL:
      return TrackWindowScrollBar(window.handle, SB_HORZ, point);
    case SC_VSCROLL:
      return TrackWindowScrollBar(window.handle, SB_VERT, point);
  }
}

}  // namespace zem::user
