#include "without_editor.h"

#include <utility>

#include "platform/base/constants.h"
#include "platform/kernel/modules.h"
#include "platform/user/dialogs/modal_loop.h"
#include "platform/user/messages.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"
#include "standard_streams.h"
#include "winrt/alert.h"
#include "winrt/editor_link.h"
#include "winrt/event_record.h"
#include "winrt/key_buffer.h"
#include "winrt/program_windows.h"
#include "winrt/window_classes.h"

namespace zem::test {
namespace {

int32_t StandInProcedure(WindowHandle window, uint16_t message, uint16_t wParam, uint32_t lParam) {
  if (message == WM_CHAR && !gCurrentHwnd) gKeyBuffer.Store(TypedKey::FromMessage(wParam, lParam));
  if (message == WM_COMMAND) gLastMenuCommand = wParam;
  return DefWindowProc(window, message, wParam, lParam);
}

}  // namespace

StandardInputHost::StandardInputHost() : HeadlessHost(Clock::Real) {
  SetKeySource(ReadTypedKey);
}

// It comes to a wait for keys only when there are none left. No timer will end a box or a menu.
void StandardInputHost::Wait(std::optional<uint32_t> milliseconds) {
  const bool needsAnswer = winrt::AlertWindow() || user::ModalLoop::IsAnyRunning();
  HeadlessHost::Wait(needsAnswer ? std::nullopt : milliseconds);
}

// The exchange puts this object into gConsole and keeps the former console, which the destructor
// restores. Nested copies must therefore end in the reverse order of their making.
CopyingConsole::CopyingConsole() : real_(std::exchange(gConsole, this)) {}

CopyingConsole::~CopyingConsole() {
  gConsole = real_;
}

void CopyingConsole::Write(std::string_view text) {
  CopyToStandardOutput(text);
  real_->Write(text);
}

TypedLine CopyingConsole::EditLine(std::string_view initialText, size_t maxLength) {
  TypedLine line = real_->EditLine(initialText, maxLength);
  CopyToStandardOutput(line.text);
  return line;
}

void OpenEditorStandIn() {
  WindowClass windowClass;
  windowClass.name = WindowClassName(WindowClassKind::Editor);
  windowClass.procedure = MakeWindowProcedure(StandInProcedure);
  windowClass.instance = kApplicationInstance;
  // The class has to be registered before CreateWindow looks it up by name.
  RegisterClass(windowClass);
  gEditorLink.window = CreateWindow(windowClass.name, "ZEM-BASIC", WS_POPUP | WS_VISIBLE, 0, 0, 0,
                                    0, {}, {}, kApplicationInstance, 0);
}

}  // namespace zem::test
