/*
 * Carries the application from its first window to its exit code. The constructor starts the
 * desktop, Start brings up the interpreter and the editor window and publishes the window in
 * gEditorLink, and MessageLoop then runs until ApplicationExit is thrown. AppMain catches that,
 * shuts down and returns the exit's code.
 */
#include "ide/application.h"

#include "core/run_exits.h"
#include "ide/file_commands.h"
#include "ide/run_control.h"
#include "interpreter/interpreter.h"
#include "platform/base/constants.h"
#include "platform/kernel/file_functions.h"
#include "platform/kernel/task.h"
#include "platform/user/desktop.h"
#include "platform/user/dialogs/message_box.h"
#include "platform/user/resources/resources.h"
#include "platform/user/window.h"
#include "platform/user/window_position.h"
#include "program/preparation.h"
#include "program/program_reader.h"
#include "winrt/editor_link.h"
#include "winrt/run_time_state.h"

namespace zem {

std::span<const EmbeddedFile> EditorResources();

namespace ide {
namespace {

constexpr uint16_t kFileHandleCount = 24;

}  // namespace

// window_ is constructed before the desktop starts and destroyed after it has stopped. Its window
// is therefore made in Start.
Application::Application(Host& host, Variant variant) : variant_(variant) {
  StartDesktop(host);
  RegisterResources(EditorResources());
}

Application::~Application() {
  // This pointer leads to the object itself and must not outlive it.
  gCompilerSwitches.newNameQuestion = nullptr;
  gEditorLink = {};
  StopDesktop();
}

int Application::AppMain(std::string_view fileName, int showCommand) {
  try {
    // A start that is refused returns 0 and does not go through AppShutdown.
    if (!Start(fileName, showCommand)) return 0;
    MessageLoop();
  } catch (const ApplicationExit& exit) {
    AppShutdown();
    return exit.code;
  }
}

bool Application::Start(std::string_view fileName, int showCommand) {
  if (!CheckProcessor()) return false;
  LoadSettings();
  SetHandleCount(kFileHandleCount);
  // The window is only created once the interpreter has started.
  if (!StartInterpreter({variant_, AskStop, NoticeQuit}) || !window_.Create()) return false;

  Editor& editor = TheEditor();
  gEditorLink = {.window = editor.Window(), .isGerman = gSettings.german};
  gCompilerSwitches.newNameQuestion = this;
  SetCloseHandler([&editor] { SendMessage(editor.Window(), WM_CLOSE, 0, 0); });
  ShowWindow(editor.Window(), showCommand);
  RestoreEditorView(editor);

  window_.Attempt([&] {
    if (!fileName.empty()) OpenCommandLineFile(editor, fileName);
    if (gRunOnlyLoaded) RunCommand(editor);
  });
  return true;
}

void Application::MessageLoop() {
  // A WM_QUIT can only come from a program, and is not for the editor.
  for (Message message;;) {
    GetMessage(message, {}, 0, 0);
    window_.Dispatch(message);
    // A program that had replaced the window's procedure can have destroyed it unnoticed.
    if (!IsWindow(TheEditor().Window())) ExitProgram(0);
  }
}

bool Application::CheckProcessor() const {
  const uint32_t machine = GetWinFlags();
  std::string_view lack;
  if (UsesCoprocessor(variant_) && !(machine & WF_80x87)) lack = "No 80x87 Coprocessor";
  // If both are lacking, this text replaces the one about the coprocessor.
  if (Needs386(variant_) && !(machine & (WF_CPU386 | WF_CPU486))) lack = "No 386 or 486 CPU";
  if (!lack.empty()) MessageBox({}, lack, "ZEM-BASIC", MB_OK);
  return lack.empty();
}

void Application::AppShutdown() {
  // From here on, a close request must no longer reach the editor.
  SetCloseHandler(nullptr);
  const WindowHandle window = gEditorLink.window;
  // An icon's rectangle would bring the editor back as small as that.
  if (gSettings.savePosition && !IsIconic(window)) SaveWindowPos(GetWindowRect(window));
  // This runs inside AppMain's handler, so an exception that got out would lose the exit code.
  try {
    SizeVariableStore();
    ResetRunTimeState();
  } catch (const RunError&) {
    // Nobody is left to tell, and the rest goes with the process.
  } catch (const ApplicationExit&) {
  }
}

// Only No refuses; every other result of the message box counts as consent.
bool Application::Confirm(std::string_view question) {
  return MessageBox(TheEditor().Window(), question, "ZEM-Basic",
                    MB_YESNO | MB_ICONQUESTION | MB_TASKMODAL) != IDNO;
}

}  // namespace ide
}  // namespace zem
