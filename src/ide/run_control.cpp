#include "ide/run_control.h"

#include "core/error_trap.h"
#include "core/run_exits.h"
#include "ide/editing/marks.h"
#include "interpreter/interpreter.h"
#include "platform/base/constants.h"
#include "platform/user/desktop.h"
#include "platform/user/dialogs/message_box.h"
#include "platform/user/input.h"
#include "platform/user/menus/menu.h"
#include "platform/user/system_look.h"
#include "platform/user/window.h"
#include "platform/user/window_position.h"
#include "program/line_of_address.h"
#include "program/program_reader.h"
#include "program/program_store.h"
#include "winrt/editor_link.h"
#include "winrt/message_boxes.h"
#include "winrt/message_pump.h"
#include "winrt/program_windows.h"

namespace zem::ide {
namespace {

/// The user has asked to quit during the run, which then ends.
bool gQuitAsked = false;

void EnableMenuBar(WindowHandle window, bool enable) {
  const MenuHandle bar = GetMenu(window);
  for (int item = 0; item < GetMenuItemCount(bar); ++item) {
    EnableMenuItem(bar, item, MF_BYPOSITION | (enable ? MF_ENABLED : MF_GRAYED));
  }
  DrawMenuBar(window);
}

void SetRunning(Editor& editor, bool isRunning) {
  gRunning = isRunning;
  editor.SetActivity(isRunning ? Editor::Activity::Running : Editor::Activity::Editing);
  EnableMenuBar(editor.Window(), !isRunning);
}

/// False if no line of the program is at that place in the code.
bool ShowFault(Editor& editor, FarAddress position, std::string_view text) {
  const std::optional<LineOfAddress> line = FindLineOfAddress(position);
  if (line) {
    editor.SetCurrentLine(line->number);
    editor.View().BringIntoView(gCurrentLine);
  }
  editor.Complain(text);
  return line.has_value();
}

void ShowStructureError(Editor& editor, const StructureResult& result) {
  if (result.Failed()) ShowFault(editor, result.position, StructureErrorText(result.error));
}

void ShowRunError(Editor& editor, ErrorCode code) {
  if (ShowFault(editor, ErrorPosition(), FindErrorText(code))) {
    SetBookmarkToCurrentLine(kRunErrorMark);
  }
  editor.Refresh();
  ShowRunTimeError(code);
}

void RunToAnyEnd(Editor& editor) {
  MinimiseForRun(editor);
  try {
    ShowStructureError(editor, StartProgramRun());
  } catch (const RunError& error) {
    ShowRunError(editor, error.code);
  } catch (const EditorRestart&) {
    editor.StartAfresh();
  }
}

/// The desktop has no list of windows, so one that the editor hides completely would seem gone. It
/// moves up to the top of the screen, if the editor leaves room for a caption there.
void UncoverProgramWindows(WindowHandle editorWindow) {
  const Rect cover = GetWindowRect(editorWindow);
  if (cover.top < GetSystemMetrics(SM_CYCAPTION)) return;
  for (const ProgramWindow& window : gProgramWindows) {
    const Rect rect = GetWindowRect(window.handle);
    const bool isChild = (GetWindowLong(window.handle, GWL_STYLE) & WS_CHILD) != 0;
    if (!IsWindowVisible(window.handle) || isChild || rect.Intersected(cover) != rect) continue;
    SetWindowPos(window.handle, {}, rect.left, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

}  // namespace

void TestCommand(Editor& editor) {
  editor.CommitLine();
  editor.Status().ClearMessage();
  ShowStructureError(editor, PrepareProgram());
}

void RunCommand(Editor& editor) {
  editor.CommitLine();
  if (LineCount() > 0) {
    editor.Status().ClearMessage();
    gLastError = 0;
    SetBookmarkToCurrentLine(kRunStartMark);
    gQuitAsked = false;
    SetRunning(editor, true);
    try {
      RunToAnyEnd(editor);
    } catch (...) {
      SetRunning(editor, false);
      throw;
    }
    SetRunning(editor, false);
  }
  if (gRunOnlyLoaded) ExitProgram(0);
  RestoreEditorView(editor);
  if (std::exchange(gQuitAsked, false)) PostMessage(editor.Window(), WM_CLOSE, 0, 0);
}

bool AskStop() {
  if (gQuitAsked) return true;
  ReleaseCapture();
  MessageBeep(0);
  do {
    DropKeyboardMessages();
  } while (GetAsyncKeyState(VK_CANCEL) < 0);
  return MessageBox({}, "Stop?", "ZEM-BASIC", MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL) == IDYES;
}

bool NoticeQuit() {
  if (!gRunning || gQuitAsked || !TakeWaitingCloseClick(gEditorLink.window)) return false;
  return gQuitAsked = true;
}

void MinimiseForRun(Editor& editor) {
  GetAsyncKeyState(VK_CANCEL);
  if (gSettings.iconize && !IsIconic(editor.Window())) ShowWindow(editor.Window(), SW_MINIMIZE);
}

void RestoreEditorView(Editor& editor) {
  const WindowHandle window = editor.Window();
  ReleaseCapture();
  // A program can do anything to the editor's window.
  EnableWindow(window, true);
  if (!IsWindowVisible(window)) ShowWindow(window, SW_SHOW);

  if (IsIconic(window)) {
    if (!gSettings.restore) return;
    ShowWindow(window, SW_SHOWNORMAL);
  }
  BringWindowToTop(window);
  SetFocus(window);
  UncoverProgramWindows(window);
}

}  // namespace zem::ide
