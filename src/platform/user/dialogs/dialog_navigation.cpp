#include "platform/user/dialogs/dialog_navigation.h"

#include "platform/user/ansi_strings.h"
#include "platform/user/controls/button.h"
#include "platform/user/controls/control.h"
#include "platform/user/controls/label.h"
#include "platform/user/desktop.h"
#include "platform/user/dialogs/dialog.h"

namespace zem {
namespace user {
namespace {

constexpr int kAnyPushButton = DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON;

bool HasStyle(WindowHandle control, uint32_t style) {
  return (GetWindowLong(control, GWL_STYLE) & style) != 0;
}

/// Does not ask whether the dialog itself shows.
bool IsUsable(WindowHandle control) {
  return HasStyle(control, WS_VISIBLE) && !HasStyle(control, WS_DISABLED);
}

/// The child of the dialog that is the window or holds it, as a combo box does its edit field.
WindowHandle ControlHolding(WindowHandle dialog, WindowHandle window) {
  if (!IsChild(dialog, window)) return {};
  while (window && GetParent(window) != dialog) window = GetParent(window);
  return window;
}

/// The windows in the order in which they follow `start`, which itself comes last.
std::vector<WindowHandle> RingAfter(std::vector<WindowHandle> windows, WindowHandle start,
                                    bool backwards) {
  if (backwards) std::ranges::reverse(windows);
  const auto found = std::ranges::find(windows, start);
  if (found != windows.end()) std::rotate(windows.begin(), found + 1, windows.end());
  return windows;
}

std::optional<uint16_t> DefaultIdOf(WindowHandle dialog) {
  const uint32_t answer = SendMessage(dialog, DM_GETDEFID, 0, 0);
  if (HighWord(answer) != DC_HASDEFID) return std::nullopt;
  return LowWord(answer);
}

void SendButtonCommand(WindowHandle dialog, uint16_t id, WindowHandle button) {
  if (button && !IsWindowEnabled(button)) return MessageBeep(0);
  SendMessage(dialog, WM_COMMAND, id, MakeLong(button.value, BN_CLICKED));
}

void PressDefaultButton(WindowHandle dialog, WindowHandle focus) {
  if (DialogCodeOf(focus) & kAnyPushButton) {
    return SendButtonCommand(dialog, GetWindowWord(focus, GWW_ID), focus);
  }
  const uint16_t id = DefaultIdOf(dialog).value_or(IDOK);
  SendButtonCommand(dialog, id, GetDlgItem(dialog, id));
}

void MoveInGroup(WindowHandle dialog, WindowHandle from, bool backwards) {
  const WindowHandle next = GetNextDlgGroupItem(dialog, from, backwards);
  MoveDialogFocus(dialog, next);
  if ((DialogCodeOf(next) & DLGC_RADIOBUTTON) && SendMessage(next, BM_GETCHECK, 0, 0) == 0) {
    ClickButton(next);
  }
}

bool HandleDialogKey(WindowHandle dialog, const Message& message, int code) {
  switch (message.wParam) {
    case VK_TAB:
      if (code & DLGC_WANTTAB) return false;
      MoveDialogFocus(dialog, GetNextDlgTabItem(dialog, message.window, IsKeyDown(VK_SHIFT)));
      return true;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
      if (code & DLGC_WANTARROWS) return false;
      MoveInGroup(dialog, message.window, message.wParam == VK_LEFT || message.wParam == VK_UP);
      return true;
    case VK_RETURN:
      PressDefaultButton(dialog, message.window);
      return true;
    case VK_ESCAPE:
    case VK_CANCEL:
      SendButtonCommand(dialog, IDCANCEL, GetDlgItem(dialog, IDCANCEL));
      return true;
    default:
      return false;
  }
}

bool HasMnemonic(WindowHandle control, char character) {
  const int code = DialogCodeOf(control);
  const bool isLabel = (code & DLGC_STATIC) && !HasStyle(control, SS_NOPREFIX);
  return IsUsable(control) && (isLabel || (code & DLGC_BUTTON)) && character != 0 &&
         MnemonicOf(GetWindowText(control)) == AnsiUpperChar(character);
}

/// A label's mnemonic leads to the control behind it.
WindowHandle ControlLabelledBy(WindowHandle dialog, WindowHandle label) {
  for (const WindowHandle control : RingAfter(ChildrenOf(dialog), label, false)) {
    if (IsUsable(control) && !(DialogCodeOf(control) & DLGC_STATIC)) return control;
  }
  return {};
}

bool HandleMnemonic(WindowHandle dialog, WindowHandle from, char character) {
  auto matches = RingAfter(ChildrenOf(dialog), ControlHolding(dialog, from), false);
  std::erase_if(matches, [&](WindowHandle control) { return !HasMnemonic(control, character); });
  if (matches.empty()) return false;
  const WindowHandle control = matches.front();
  if (DialogCodeOf(control) & DLGC_STATIC) {
    MoveDialogFocus(dialog, ControlLabelledBy(dialog, control));
  } else {
    MoveDialogFocus(dialog, control);
    if (matches.size() == 1) ClickButton(control);
  }
  return true;
}

bool HandleKeyboard(WindowHandle dialog, const Message& message) {
  if (message.message == WM_SYSCHAR) {
    return HandleMnemonic(dialog, message.window, static_cast<char>(message.wParam));
  }
  if (message.message != WM_KEYDOWN && message.message != WM_CHAR) return false;
  const int code =
      SendMessage(message.window, WM_GETDLGCODE, message.wParam, FarBuffer::Of(message).Address());
  if (code & DLGC_WANTMESSAGE) return false;
  if (message.message == WM_KEYDOWN) return HandleDialogKey(dialog, message, code);
  return !(code & DLGC_WANTCHARS) &&
         HandleMnemonic(dialog, message.window, static_cast<char>(message.wParam));
}

}  // namespace

std::vector<WindowHandle> ChildrenOf(WindowHandle parent) {
  std::vector<WindowHandle> children;
  if (const WindowRef window = WindowOf(parent)) {
    for (const WindowRef& child : window->children) children.push_back(child->handle);
  }
  return children;
}

std::vector<WindowHandle> GroupOf(WindowHandle control) {
  std::vector<WindowHandle> group;
  bool isInside = false;
  for (const WindowHandle sibling : ChildrenOf(GetParent(control))) {
    if (HasStyle(sibling, WS_GROUP)) {
      if (isInside) break;
      group.clear();
    }
    group.push_back(sibling);
    isInside |= sibling == control;
  }
  return isInside ? group : std::vector{control};
}

int DialogCodeOf(WindowHandle control) {
  return LowWord(SendMessage(control, WM_GETDLGCODE, 0, 0));
}

void MoveDialogFocus(WindowHandle dialog, WindowHandle control) {
  if (!IsWindow(control)) return;
  if (DialogCodeOf(control) & DLGC_HASSETSEL) {
    SendMessage(control, EM_SETSEL, 0, MakeLong(0, INT16_MAX));
  }
  SetFocus(control);
  MarkDefaultButton(dialog);
}

void MarkDefaultButton(WindowHandle dialog) {
  const auto defaultId = DefaultIdOf(dialog);
  if (!defaultId) return;
  WindowHandle marked = ControlHolding(dialog, GetFocus());
  if (!(DialogCodeOf(marked) & kAnyPushButton)) marked = GetDlgItem(dialog, *defaultId);
  for (const WindowHandle control : ChildrenOf(dialog)) {
    const bool isMarked = control == marked;
    if (DialogCodeOf(control) & (isMarked ? DLGC_UNDEFPUSHBUTTON : DLGC_DEFPUSHBUTTON)) {
      SendMessage(control, BM_SETSTYLE, isMarked ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, 1);
    }
  }
}

}  // namespace user

using namespace user;

WindowHandle GetNextDlgTabItem(WindowHandle dialog, WindowHandle control, bool previous) {
  const WindowHandle start = ControlHolding(dialog, control);
  for (const WindowHandle next : RingAfter(ChildrenOf(dialog), start, previous)) {
    if (IsUsable(next) && HasStyle(next, WS_TABSTOP)) return next;
  }
  return start;
}

WindowHandle GetNextDlgGroupItem(WindowHandle dialog, WindowHandle control, bool previous) {
  const WindowHandle start = ControlHolding(dialog, control);
  for (const WindowHandle next : RingAfter(GroupOf(start), start, previous)) {
    if (IsUsable(next) && !(DialogCodeOf(next) & DLGC_STATIC)) return next;
  }
  return start;
}

bool IsDialogMessage(WindowHandle dialog, const Message& message) {
  if (!IsWindow(dialog) || (message.window != dialog && !IsChild(dialog, message.window))) {
    return false;
  }
  if (HandleKeyboard(dialog, message)) return true;
  const WindowHandle focus = GetFocus();
  TranslateMessage(message);
  DispatchMessage(message);
  if (GetFocus() != focus && IsChild(dialog, GetFocus())) MarkDefaultButton(dialog);
  return true;
}

}  // namespace zem
