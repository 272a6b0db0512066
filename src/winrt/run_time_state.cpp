/*
 * Brings the window side of the run time up, connects its statements to the handler table and
 * returns it to a blank state. The start needs the default DC and the window classes first, then
 * installs the console object that sends text, key waits and line input to the window code. It
 * ends with the same reset of windows and events that opens every later clean-up. The full reset
 * goes on to DLLs, input and output, flags, variables and the coprocessor.
 */
#include "winrt/run_time_state.h"

#include "core/clear_variables.h"
#include "core/line_start.h"
#include "platform/cpu/coprocessor.h"
#include "platform/gdi/dc.h"
#include "platform/user/desktop.h"
#include "platform/user/resources/resources.h"
#include "runtime/console.h"
#include "runtime/runtime_handlers.h"
#include "winrt/clipboard_statements.h"
#include "winrt/dialog_keys.h"
#include "winrt/dll/dll_statements.h"
#include "winrt/event_record.h"
#include "winrt/graphics_hooks.h"
#include "winrt/handler_groups.h"
#include "winrt/key_input.h"
#include "winrt/line_editor.h"
#include "winrt/mouse_shape.h"
#include "winrt/program_dialogs.h"
#include "winrt/text_output.h"
#include "winrt/window_life.h"

namespace zem {

std::span<const EmbeddedFile> FileSelectorResources();

namespace {

class WindowConsole : public Console {
  void Write(std::string_view text) override { winrt::WriteTextToWindow(text); }
  void Beep() override { MessageBeep(0); }

  // AwaitKey may come back without a key, so the wait repeats until a break is requested, which
  // gives 0. Editing keys are buffered with a negated character and lose the sign here: -37 is
  // returned as 37.
  uint8_t WaitForKey() override {
    while (!IsBreakRequested()) {
      if (const auto key = winrt::AwaitKey()) return static_cast<uint8_t>(std::abs(key->character));
    }
    return 0;
  }

  TypedLine EditLine(std::string_view initialText, size_t maxLength) override {
    return winrt::EditInputLine(initialText, maxLength);
  }
};

WindowConsole gWindowConsole;

// Windows close before the event record is emptied, because destroying one runs its window
// procedure, which writes to the record again.
void ResetWindowsAndEvents() {
  winrt::ResetProgramDialogs();
  winrt::ResetProgramWindows();
  winrt::ResetMenus();
  winrt::ResetMouse();
  winrt::FreeClipboardCopies();
  winrt::ForgetPendingReturn();
  gEventRecord = {};
  gMouseButtons = 0;
  gLastMenuCommand = 0;
  gKeyBuffer.Clear();
  gWordWrap = true;
}

}  // namespace

bool StartWindowRunTime() {
  // Made once and then kept. The reset below reads the colour count from it.
  if (!gDefaultDc) gDefaultDc = CreateCompatibleDC({});
  if (!gDefaultDc || !RegisterProgramWindowClasses()) return false;
  RegisterResources(FileSelectorResources());
  gConsole = &gWindowConsole;
  // Direct mode may come before any run.
  ResetWindowsAndEvents();
  return true;
}

void InstallWindowHandlers(HandlerTable& table) {
  winrt::InstallWindowStatements(table);
  winrt::InstallWindowAttributes(table);
  winrt::InstallWindowMessages(table);
  winrt::InstallScreenStatements(table);
  winrt::InstallEventStatements(table);
  winrt::InstallMenuStatements(table);
  winrt::InstallDialogStatements(table);
  winrt::InstallMessageStatements(table);
  winrt::InstallMouseStatements(table);
  winrt::InstallClipboardStatements(table);
  winrt::InstallShellStatements(table);
  InstallDllHandlers(table);
}

void ResetRunTimeState() {
  // Null means that no hooks are installed.
  if (gGraphicsHooks != nullptr) gGraphicsHooks->Reset();
  ResetWindowsAndEvents();
  FreeAllDlls();
  ResetInputAndOutput();
  ClearPendingFlags();
  ClearVariables();
  cpu::ResetCoprocessor();
}

}  // namespace zem
