/*
 * Supplies the default behaviour of MDI frames and their children, and the keys that switch
 * between the children. Messages that concern the client window or the active child are passed on
 * or turned into MDI messages, and the rest goes to DefWindowProc. Keys become system commands to
 * the active child, which DefMDIChildProc in turn makes into requests to the client.
 */
#include "platform/user/mdi.h"

#include "platform/user/frames/frame_commands.h"
#include "platform/user/input.h"
#include "platform/user/menus/system_menu.h"
#include "platform/user/window.h"
#include "platform/user/window_position.h"
#include "platform/user/windows/mdi_client.h"

namespace zem {

using namespace user;

namespace {

/// For a choice from the window menu. False if the identifier is no child's.
bool ShowChildWithId(const Window& client, uint16_t id) {
  for (const WindowRef& child : client.children) {
    if (!child->isMdiChild || child->id != id) continue;
    // SW_SHOW would leave a minimised child an icon.
    ShowWindow(child->handle, child->Has(WS_MINIMIZE) ? SW_RESTORE : SW_SHOW);
    return true;
  }
  return false;
}

bool IsSystemCommand(uint16_t message, uint16_t wParam, int command) {
  // The bits outside the mask do not belong to the command, so wParam cannot be compared as it is.
  return message == WM_SYSCOMMAND && (wParam & kSystemCommandMask) == command;
}

}  // namespace

int32_t DefFrameProc(WindowHandle frame, WindowHandle clientHandle, uint16_t message,
                     uint16_t wParam, uint32_t lParam) {
  const WindowRef client = WindowOf(clientHandle);
  if (!client) return DefWindowProc(frame, message, wParam, lParam);
  switch (message) {
    case WM_SIZE:
      if (wParam != SIZEICONIC) {
        // The client takes up the whole inside of the frame. A frame that needs room for something
        // else must place the client itself and not pass WM_SIZE on.
        MoveWindow(clientHandle, 0, 0, LowWord(lParam), HighWord(lParam), true);
      }
      return 0;
    case WM_SETFOCUS:
      SetFocus(clientHandle);
      return 0;
    case WM_NCACTIVATE:
      SendMessage(clientHandle, message, wParam, lParam);
      // No return here: the frame's own caption still has to change.
      break;
    case WM_COMMAND:
      // The low word names a control, and 0 means a menu or an accelerator. An identifier that
      // belongs to no child goes on to the default.
      if (LowWord(lParam) == 0 && ShowChildWithId(*client, wParam)) return 0;
      break;
  }
  if (IsSystemCommand(message, wParam, SC_KEYMENU) && lParam == '-') {
    if (const WindowRef active = ActiveMdiChild(clientHandle)) {
      // Alt+Hyphen is meant for the active child's system menu, although the frame receives it.
      return SendMessage(active->handle, message, wParam, lParam);
    }
  }
  return DefWindowProc(frame, message, wParam, lParam);
}

int32_t DefMDIChildProc(WindowHandle handle, uint16_t message, uint16_t wParam, uint32_t lParam) {
  const WindowRef child = WindowOf(handle);
  // The test for an MDI child also makes sure that there is a parent to use below.
  if (!child || !child->isMdiChild) return DefWindowProc(handle, message, wParam, lParam);
  const WindowRef client = child->parent->shared_from_this();
  switch (message) {
    case WM_CHILDACTIVATE:
    case WM_SETFOCUS:
      ActivateMdiChild(*child);
      return 0;
    case WM_MOUSEACTIVATE:
      ActivateMdiChild(*child);
      // The child is active now, but the sender still needs the default answer about the click.
      break;
    case WM_SIZE:
      // The size of any other child has no bearing on the focus.
      if (child != ActiveMdiChild(client->handle)) break;
      // An icon cannot have the focus: it makes way, and takes the focus back when it is opened.
      if (wParam == SIZEICONIC) {
        SendMessage(client->handle, WM_MDINEXT, handle.value, 0);
      } else if (GetFocus() == client->handle) {
        SetFocus(handle);
      }
      break;
    case WM_SETTEXT: {
      const int32_t result = DefWindowProc(handle, message, wParam, lParam);
      // The window menu shows the titles, so it is rebuilt once the new text is in place.
      if (result) RefreshWindowMenu(*client);
      return result;
    }
  }
  const bool goesBack = IsSystemCommand(message, wParam, SC_PREVWINDOW);
  if (goesBack || IsSystemCommand(message, wParam, SC_NEXTWINDOW)) {
    // The last argument is the direction: 1 goes back, 0 goes on.
    return SendMessage(client->handle, WM_MDINEXT, handle.value, goesBack);
  }
  return DefWindowProc(handle, message, wParam, lParam);
}

bool TranslateMDISysAccel(WindowHandle client, const Message& message) {
  const WindowRef active = ActiveMdiChild(client);
  // A negative key state means that the key is down: Ctrl has to be held and Alt must not be.
  if (!active || active->Has(WS_DISABLED) || GetActiveWindow() != TopLevelOf(*active).handle ||
      message.message != WM_KEYDOWN || GetKeyState(VK_CONTROL) >= 0 || GetKeyState(VK_MENU) < 0) {
    return false;
  }
  const bool isSwitch = message.wParam == VK_F6 || message.wParam == VK_TAB;
  // A refused Ctrl+F4 counts as not translated, and the caller handles it as an ordinary key.
  if (!isSwitch && (message.wParam != VK_F4 || !UserMayClose(active->handle))) return false;
  const int command = !isSwitch                   ? SC_CLOSE
                      : GetKeyState(VK_SHIFT) < 0 ? SC_PREVWINDOW
                                                  : SC_NEXTWINDOW;
  SendMessage(active->handle, WM_SYSCOMMAND, command, message.wParam);
  return true;
}

}  // namespace zem
