// ALERT, MESSAGE, BEEP and FILESELECT, and the box that reports a run's error.

#include "winrt/message_boxes.h"

#include "core/line_start.h"
#include "platform/base/ansi_text.h"
#include "platform/base/constants.h"
#include "platform/user/desktop.h"
#include "platform/user/dialogs/message_box.h"
#include "platform/user/input.h"
#include "program/program_name.h"
#include "strings/string_stack.h"
#include "winrt/alert.h"
#include "winrt/file_selector.h"
#include "winrt/handler_groups.h"
#include "winrt/program_windows.h"

namespace zem {
namespace winrt {
namespace {

// ALERT(icon, text$, default, buttons$)
void FnAlert(Cursors& cursors) {
  const std::string buttons = PopStringArgument(cursors);
  const auto defaultButton = static_cast<int16_t>(cursors.PopLong());
  const std::string text = PopStringArgument(cursors);
  const auto icon = static_cast<int16_t>(cursors.PopLong());
  cursors.PushLong(Alert(icon, text, defaultButton, buttons));
}

// MESSAGE text$, caption$, type, button
void ShowMessage(Cursors& cursors) {
  const uint16_t type = LowWord(cursors.PopLong());
  const std::string caption = PopStringArgument(cursors, kShortTextLimit);
  const std::string text = PopStringArgument(cursors);
  cursors.PushLong(MessageBox(gCurrentHwnd, text, caption, type));
  NoticeBreak();
}

void Beep(Cursors&) {
  MessageBeep(0);
}

// FILESELECT [#title$,] path$, name$, result$
template <bool kHasTitle>
void SelectFile(Cursors& cursors) {
  constexpr size_t kNameLimit = 12;
  constexpr size_t kPathLimit = 128;
  const FarAddress result = cursors.PopAddress();
  const std::string name = PopStringArgument(cursors, kNameLimit);
  const std::string path = PopStringArgument(cursors, kPathLimit);
  const std::string title = kHasTitle ? PopStringArgument(cursors) : gProgramName;
  const std::optional<FileChoice> choice = FileSelect({title, path, name});
  AssignText(result, choice ? AsciiUpper(choice->path) : "");
  NoticeBreak();
}

}  // namespace

void InstallMessageStatements(HandlerTable& table) {
  table.Add({
      {TK_ALERT, FnAlert},
      {TK_MESSAGE, ShowMessage},
      {TK_BEEP, Beep},
      {TK_FILESELECT, SelectFile<false>},
      {TK_FILESELECT_DEFAULT, SelectFile<true>},
  });
}

}  // namespace winrt

void ShowRunTimeError(ErrorCode code) {
  ReleaseCapture();
  gLastError = code;
  if (code == ERR_STOPPED) return;
  MessageBeep(0);
  MessageBox({}, FindErrorText(code), std::nullopt, MB_TASKMODAL | MB_ICONHAND);
}

}  // namespace zem
