/*
 * Gives key messages to the dialog that has the focus, be it the alert box or one of the
 * program's, and turns a Return there into an answer. ServeDialogKey finds the dialog and lets
 * IsDialogMessage handle the key. A Return counts when it is released, and only if it also went
 * down in a dialog; ReportReturn then informs the alert box and fills the event record for a
 * program's dialog.
 */
#include "winrt/dialog_keys.h"

#include <utility>

#include "platform/base/ansi_text.h"
#include "platform/base/constants.h"
#include "platform/base/scoped_value.h"
#include "platform/user/dialogs/dialog.h"
#include "platform/user/dialogs/modal_loop.h"
#include "platform/user/input.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"
#include "winrt/alert.h"
#include "winrt/event_record.h"
#include "winrt/program_dialogs.h"

namespace zem::winrt {
namespace {

// Holds the message while IsDialogMessage works on it, so code called from there can ask what is
// being served.
std::optional<Message> gServedMessage;

/// Return went down in a dialog. One that went down elsewhere has done its work there.
bool gReturnPending = false;

bool IsReturn(const Message& message, uint16_t number) {
  return message.message == number && message.wParam == VK_RETURN;
}

WindowHandle DialogForKey(const Message& message) {
  const WindowHandle focus = GetFocus();
  if (!focus) return {};
  // The alert box is asked first, before the program's dialogs.
  if (focus == AlertWindow() || IsChild(AlertWindow(), focus)) return AlertWindow();
  for (const WindowHandle dialog : gDialogs) {
    // While no control has the focus the keys are the program's, but for Tab, which leads in.
    if (dialog == focus ? message.wParam == VK_TAB : dialog && IsChild(dialog, focus))
      return dialog;
  }
  return {};
}

bool IsButton(WindowHandle control) {
  return EqualsIgnoringCase(GetClassName(control), "Button");
}

WindowHandle FindButton(WindowHandle dialog, uint32_t kind) {
  // The kind of a button is in the low five bits of its style; the other bits must not disturb the
  // comparison.
  constexpr uint32_t kKindMask = 0x1F;
  WindowHandle child = GetWindow(dialog, GW_CHILD);
  while (child && !(IsButton(child) && (GetWindowLong(child, GWL_STYLE) & kKindMask) == kind)) {
    child = GetWindow(child, GW_HWNDNEXT);
  }
  return child;
}

// A focused button wins, then the default button, then the first plain push button. Without any of
// them, the focused control itself is reported.
WindowHandle ControlChosenByReturn(WindowHandle dialog, WindowHandle focused) {
  if (IsButton(focused)) return focused;
  if (const WindowHandle button = FindButton(dialog, BS_DEFPUSHBUTTON)) return button;
  const WindowHandle button = FindButton(dialog, BS_PUSHBUTTON);
  return button ? button : focused;
}

void ReportReturn(WindowHandle dialog, WindowHandle focused) {
  // Has no effect unless the control is a button of the alert box.
  NoteAlertButton(focused);
  const std::optional<uint32_t> number = FindProgramDialog(dialog);
  // For a dialog without a number, the event record stays as it is.
  if (!number) return;
  const uint16_t id = GetWindowWord(ControlChosenByReturn(dialog, focused), GWW_ID);
  gEventRecord[EventEntry::Code] = kControlEvent;
  gEventRecord[EventEntry::CommandId] = gEventRecord[EventEntry::ControlId] = id;
  gEventRecord[EventEntry::KeyOrDialog] = static_cast<int32_t>(*number);
}

}  // namespace

bool ServeDialogKey(const Message& message) {
  if (!user::IsKeyMessage(message)) return false;
  const WindowHandle dialog = DialogForKey(message);
  if (!dialog) return false;

  const ScopedValue served(gServedMessage, message);
  // A key that the dialog does not take is left to the caller, and does not change the pending
  // Return.
  if (!IsDialogMessage(dialog, message)) return false;

  if (IsReturn(message, WM_KEYDOWN)) gReturnPending = true;
  // Clearing the flag in the same step makes one press count once. A release without a press in a
  // dialog is still served, but not reported.
  if (IsReturn(message, WM_KEYUP) && std::exchange(gReturnPending, false)) {
    ReportReturn(dialog, message.window);
  }
  return true;
}

bool IsServingDialog() {
  return gServedMessage.has_value();
}

bool IsReturnGoingDown() {
  return gServedMessage && IsReturn(*gServedMessage, WM_KEYDOWN);
}

void ForgetPendingReturn() {
  gReturnPending = false;
}

}  // namespace zem::winrt
