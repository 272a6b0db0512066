/*
 * Holds the current line as text between the program store and the screen. CommitLine compiles
 * changed text into the store, and SetCurrentLine lists a stored line back into line_. GotoLine
 * joins the two, so that typed text is stored before the cursor leaves; calling SetCurrentLine
 * directly drops it. Refresh brings the view, the status bar and the title up to date, and
 * SetActivity switches between editing, running and direct mode.
 */
#include "ide/editor.h"

#include "compiler/tokenize_line.h"
#include "core/clear_variables.h"
#include "ide/editing/marks.h"
#include "ide/screen/visible_lines.h"
#include "platform/base/ansi_text.h"
#include "platform/base/constants.h"
#include "platform/dos/paths.h"
#include "platform/user/desktop.h"
#include "platform/user/dialogs/message_box.h"
#include "platform/user/timers.h"
#include "platform/user/window.h"
#include "platform/user/window_position.h"
#include "program/preparation.h"
#include "program/program_name.h"
#include "program/program_store.h"

namespace zem::ide {
namespace {

constexpr uint16_t kClockTimer = 999;
constexpr uint16_t kMillisecondsPerSecond = 1000;
constexpr size_t kMaxNameInTitle = 8;

std::string NameInTitle() {
  std::string name = AsciiLower(FileNameOf(gProgramName));
  std::erase(name, ' ');
  // "My Program.bas" has become "myprogram.bas" here and is cut to "myprogra". Without a dot, find
  // gives npos and the limit of 8 decides.
  return name.substr(0, std::min(name.find('.'), kMaxNameInTitle));
}

std::string TitleText() {
  return "ZEM-BASIC  " + NameInTitle();
}

}  // namespace

CompiledLine CompileLine(std::string_view text) {
  TokenizeResult result = TokenizeLine(text);
  // The column is kept within the text, so that placing the cursor there adds no blanks.
  if (!result.line) throw SyntaxError{std::min(result.errorColumn, text.size())};
  return std::move(*result.line);
}

void NoteProgramChange() {
  gProgramModified = true;
  gAutoSaveDirty = true;
}

Editor::Editor(WindowHandle window)
    : window_(window),
      procedure_(GetWindowLong(window, GWL_WNDPROC)),
      view_(window),
      status_(window),
      autoSave_(status_) {
  SetTimer(window_, kClockTimer, kMillisecondsPerSecond, 0);
}

void Editor::CommitLine() {
  if (line_.Trimmed().empty()) isInsertingLines_ = false;
  if (line_.IsChanged()) {
    StoreEditLine();
  } else {
    autoSave_.SaveIfDue();
  }
}

void Editor::StoreEditLine() {
  // Only the first change clears the variables, so that direct mode sees those of the last run.
  if (!areVariablesSized_) {
    SizeVariableStore();
    ClearVariables();
    areVariablesSized_ = true;
  }
  NoteProgramChange();
  SetBookmarkToCurrentLine(kLastChangeMark);
  // CompileLine runs first and may throw; then StoreLine is not reached, and line_ keeps the typed
  // text for correction.
  StoreLine(gCurrentLine, CompileLine(line_.Trimmed()));
  status_.ClearMessage();

  const size_t column = line_.Column();
  // Lists the line again from the store and clears its change flag. It also limits the column to
  // the listed text, hence the saving and restoring around it.
  SetCurrentLine(gCurrentLine);
  line_.SetColumn(column);
}

void Editor::FetchLine() {
  line_.Load(ShownLine(gCurrentLine));
}

void Editor::UndoLine() {
  if (line_.IsChanged()) status_.ClearMessage();
  FetchLine();
}

void Editor::SetCurrentLine(int line) {
  gCurrentLine = std::clamp(line, 0, LineCount());
  if (VisibleLineOf(gCurrentLine) != gCurrentLine) SeekLine(gCurrentLine).block.folded = false;
  const std::string text = ShownLine(gCurrentLine);
  // Limited before Load, which pads the text up to the column: from column 40, a line of 10
  // characters would otherwise get 30 blanks.
  line_.SetColumn(std::min(line_.Column(), text.size()));
  line_.Load(text);
}

void Editor::GotoLine(int line) {
  if (line == gCurrentLine) return;
  CommitLine();
  // The position just behind the last line is valid: with 10 lines, 0 to 10.
  if (line < 0 || line > LineCount()) return;
  SetCurrentLine(VisibleLineOf(line));
  view_.BringIntoView(gCurrentLine);
}

void Editor::StartAfresh() {
  autoSave_.Restart();
  status_.ClearMessage();
  isInsertingLines_ = false;
  line_.SetColumn(0);
  SetCurrentLine(0);
}

void Editor::SetActivity(Activity activity) {
  if (!IsEditing()) {
    // The program may have loaded another, or put code of its own in front of this window.
    SetCurrentLine(gCurrentLine);
    SetWindowLong(window_, GWL_WNDPROC, procedure_);
  }
  activity_ = activity;
  // The timer's messages would be events to the program.
  if (activity == Activity::Running) {
    KillTimer(window_, kClockTimer);
  } else {
    // With the same window and number this replaces a timer that is already running, so no second
    // one arises.
    SetTimer(window_, kClockTimer, kMillisecondsPerSecond, 0);
    status_.ShowTime();
  }
  Refresh();
}

void Editor::CountSecond() {
  status_.ShowTime();
  autoSave_.CountSecond(!line_.IsChanged() && activity_ != Activity::Running);
}

void Editor::Refresh() {
  // A running program can load another.
  if (!IsEditing()) FetchLine();
  view_.Show(line_, hasFocus_ && IsEditing());
  status_.Show(gCurrentLine, line_.Column());
  UpdateTitle();
}

void Editor::UpdateTitle() {
  std::string title = activity_ == Activity::Running ? NameInTitle() : TitleText();
  if (IsIconic(window_)) title = "ZEM:" + NameInTitle();
  // exchange hands back the title shown so far, so the window's text is set only when it differs.
  if (std::exchange(shownTitle_, title) != title) SetWindowText(window_, title);
}

void Editor::Complain(std::string_view text) {
  MessageBeep(0);
  status_.ShowMessage(text);
}

int Editor::Ask(std::string_view text, uint16_t buttons, WindowHandle owner) {
  return MessageBox(owner, text, TitleText(), buttons | MB_ICONHAND | MB_TASKMODAL);
}

void Editor::ErrorBox(std::string_view text, WindowHandle owner) {
  Ask(text, MB_OK, owner);
}

}  // namespace zem::ide
