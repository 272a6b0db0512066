#include "winrt/message_pump.h"

#include "core/line_start.h"
#include "platform/base/constants.h"
#include "platform/base/scoped_value.h"
#include "platform/user/mdi.h"
#include "platform/user/painting.h"
#include "platform/user/window.h"
#include "platform/user/window_position.h"
#include "winrt/clipboard_statements.h"
#include "winrt/dialog_keys.h"
#include "winrt/event_record.h"
#include "winrt/program_dialogs.h"
#include "winrt/program_windows.h"
#include "winrt/window_procedure.h"

namespace zem {
namespace {

using enum EventEntry;

bool ServeMdiKey(const Message& message) {
  if (message.message != WM_KEYDOWN && message.message != WM_KEYUP) return false;
  return std::ranges::any_of(gProgramWindows, [&](const ProgramWindow& window) {
    return window.mdiClient && TranslateMDISysAccel(window.mdiClient, message);
  });
}

void NoteMousePosition(WindowHandle window, Point onScreen) {
  gMousePosition = onScreen;
  ScreenToClient(window, gMousePosition);
}

WindowHandle WindowOfLastMessage() {
  return WindowHandle(LowWord(gEventRecord[Window]));
}

/// A window that was painted while the program was not listening is asked to paint again.
void RepeatMissedRedraw() {
  const auto missed = std::ranges::find(gProgramWindows, true, &ProgramWindow::isRedrawPending);
  if (missed != gProgramWindows.end()) InvalidateRect(missed->handle, std::nullopt, true);
}

/// True of the windows that report their painting to the program.
bool IsPaintedByProgram(WindowHandle window) {
  return FindProgramWindow(window) || winrt::FindProgramDialog(window) ||
         std::ranges::count(gProgramWindows, window, &ProgramWindow::mdiClient) != 0;
}

}  // namespace

void PreprocessMessage(const Message& message) {
  gEventRecord[Code] = kNoEvent;
  gEventRecord[WindowNumber] = 0;
  gEventRecord[MessageNumber] = message.message;
  gEventRecord[WordParameter] = message.wParam;
  gEventRecord[LongParameter] = static_cast<int32_t>(message.lParam);
  gEventRecord[Time] = static_cast<int32_t>(message.time);

  const bool wasForDialog = winrt::ServeDialogKey(message);
  if (!wasForDialog && !ServeMdiKey(message)) {
    TranslateMessage(message);
    DispatchMessage(message);
  }

  gEventRecord[ScreenX] = message.point.x;
  gEventRecord[ScreenY] = message.point.y;
  gEventRecord[Buttons] = gMouseButtons;
  if (wasForDialog || message.window == gCurrentHwnd) {
    NoteMousePosition(message.window, message.point);
  }
  gEventRecord[WindowNumber] = static_cast<int32_t>(WindowNumberOfHandle(WindowOfLastMessage()));
}

void ProcessEvent(const Message& message) {
  PreprocessMessage(message);
  if (gEventRecord[Code] == kRedrawEvent) {
    gProgramWindows[WindowNumberOfHandle(WindowOfLastMessage())].isRedrawPending = false;
  }
  RepeatMissedRedraw();
}

bool GetEvent() {
  winrt::FreeClipboardCopies();
  for (;;) {
    if (WaitForMessageOrBreak(0, 0)) {
      if (PeekEvent()) return true;
    } else if (NoticeBreak()) {
      gEventRecord[Code] = kNoEvent;
      return false;
    }
  }
}

bool PeekEvent() {
  Message message;
  if (!PeekMessage(message, {}, 0, 0, PM_REMOVE)) return false;
  ProcessEvent(message);
  return true;
}

bool PollKeyboard() {
  Message message;
  if (!PeekMessage(message, {}, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) return false;
  PreprocessMessage(message);
  return true;
}

void PollMouse() {
  Message message;
  if (!PeekMessage(message, {}, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE)) return;
  NoteMousePosition(gCurrentHwnd, message.point);
  gMouseButtons = winrt::ButtonsOfKeyFlags(message.wParam);
}

void PaintControls() {
  const ScopedValue unchanged(gEventRecord, gEventRecord);
  const auto paint = [](WindowHandle window, uint32_t) {
    if (!IsPaintedByProgram(window)) UpdateWindow(window);
    return true;
  };
  EnumChildWindows(GetDesktopWindow(), paint, 0);
}

void DropKeyboardMessages() {
  // Looking first keeps a host that types on demand from being drained.
  Message message;
  while (PeekMessage(message, {}, WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE)) {
    PeekMessage(message, {}, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE);
  }
}

}  // namespace zem
