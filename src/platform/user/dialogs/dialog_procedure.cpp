// The window procedure of dialogs.

#include "platform/user/controls/control.h"
#include "platform/user/dialogs/dialog_navigation.h"
#include "platform/user/dialogs/dialog_state.h"

namespace zem {
namespace {

using namespace user;

/// To these, what a dialog procedure returns is the answer itself.
bool IsAnsweredDirectly(int message) {
  switch (message) {
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
    case WM_CTLCOLOR:
    case WM_INITDIALOG:
    case WM_QUERYDRAGICON:
    case WM_VKEYTOITEM:
      return true;
    default:
      return false;
  }
}

/// Nothing if the dialog's own procedure does not want the message.
std::optional<uint32_t> AskDialogProcedure(const DialogState& state, const Message& message) {
  if (!state.isFromTemplate) return std::nullopt;
  const WindowHandle dialog = message.window;
  const FarAddress procedure = GetWindowLong(dialog, kDialogProcedureOffset);
  SetWindowLong(dialog, kDialogResultOffset, 0);
  uint32_t answer = message.message == WM_INITDIALOG;
  if (procedure != 0) {
    answer =
        LowWord(CallWindowProc(procedure, dialog, message.message, message.wParam, message.lParam));
  } else if (state.handler) {
    answer = state.handler(dialog, message.message, message.wParam, message.lParam);
  }
  if (answer == 0) return std::nullopt;
  return IsAnsweredDirectly(message.message) ? answer : GetWindowLong(dialog, kDialogResultOffset);
}

uint16_t DefaultId(WindowHandle dialog, DialogState& state) {
  if (state.defaultId) return *state.defaultId;
  for (const WindowHandle control : ChildrenOf(dialog)) {
    // The style wanders with the focus, so the button is remembered when it is first seen.
    if (DialogCodeOf(control) & DLGC_DEFPUSHBUTTON) {
      return *(state.defaultId = GetWindowWord(control, GWW_ID));
    }
  }
  return *(state.defaultId = IDOK);
}

void RestoreFocus(WindowHandle dialog, const DialogState& state) {
  if (state.result || IsIconic(dialog) || IsChild(dialog, GetFocus())) return;
  if (IsChild(dialog, state.lastFocus) && IsWindowEnabled(state.lastFocus)) {
    SetFocus(state.lastFocus);
  } else {
    MoveDialogFocus(dialog, GetNextDlgTabItem(dialog, {}, false));
  }
}

void Cancel(WindowHandle dialog) {
  const WindowHandle button = GetDlgItem(dialog, IDCANCEL);
  if (button && !IsWindowEnabled(button)) return;
  PostMessage(dialog, WM_COMMAND, IDCANCEL, MakeLong(button.value, BN_CLICKED));
}

uint32_t HandleAsDialog(DialogState& state, const Message& message) {
  const WindowHandle dialog = message.window;
  switch (message.message) {
    case WM_ERASEBKGND: {
      const DcHandle dc(message.wParam);
      FillRect(dc, GetClientRect(dialog), AskForColors(dialog, dc, dialog, CTLCOLOR_DLG));
      return 1;
    }
    case WM_ACTIVATE:
      if (message.wParam != 0) break;
      [[fallthrough]];
    case WM_CANCELMODE:
      if (IsChild(dialog, GetFocus())) state.lastFocus = GetFocus();
      break;
    case WM_SETFOCUS:
      RestoreFocus(dialog, state);
      return 0;
    case WM_CLOSE:
      Cancel(dialog);
      return 0;
    case WM_NEXTDLGCTL:
      MoveDialogFocus(dialog, message.lParam != 0
                                  ? WindowHandle(message.wParam)
                                  : GetNextDlgTabItem(dialog, GetFocus(), message.wParam != 0));
      return 0;
    case WM_GETFONT:
      return FontHandle(state.font).value;
    case DM_GETDEFID:
      return MakeLong(DefaultId(dialog, state), DC_HASDEFID);
    case DM_SETDEFID:
      state.defaultId = message.wParam;
      MarkDefaultButton(dialog);
      return 1;
  }
  // A control that has the focus already keeps it.
  if (message.message == WM_ACTIVATE && IsChild(dialog, GetFocus())) return 0;
  return DefWindowProc(dialog, message.message, message.wParam, message.lParam);
}

}  // namespace

uint32_t DefDlgProc(WindowHandle dialog, uint16_t message, uint16_t wParam, uint32_t lParam) {
  const WindowRef window = WindowOf(dialog);
  DialogState* state = window ? window->StateAs<DialogState>() : nullptr;
  if (state == nullptr) return DefWindowProc(dialog, message, wParam, lParam);
  const Message whole{dialog, message, wParam, lParam};
  if (const auto answer = AskDialogProcedure(*state, whole)) return *answer;
  return HandleAsDialog(*state, whole);
}

}  // namespace zem
