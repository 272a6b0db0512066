#pragma once

#include "compiler/compiled_line.h"
#include "ide/auto_save.h"
#include "ide/editing/edit_line.h"
#include "ide/screen/editor_view.h"
#include "ide/screen/status_bar.h"

namespace zem::ide {

/// The current line does not compile. This abandons the command that wanted to leave the line.
struct SyntaxError {
  size_t column;
};

inline constexpr std::string_view kSyntaxErrorText = "Syntax Fehler";

/// Throws SyntaxError.
CompiledLine CompileLine(std::string_view text);

/// The program differs from its files now.
void NoteProgramChange();

/// What all commands work on: the current line, between the program store and the screen.
///
/// The line gCurrentLine is held as text, and typing changes only that text. Whatever leaves the
/// line or reads the program commits it first.
class Editor {
 public:
  enum class Activity { Editing, Running, DirectMode };

  explicit Editor(WindowHandle window);

  WindowHandle Window() const { return window_; }
  EditLine& Line() { return line_; }
  EditorView& View() { return view_; }
  StatusBar& Status() { return status_; }

  /// Compiles and stores the line if it has changed. After a SyntaxError or a RunError the program
  /// and the text are as they were.
  void CommitLine();
  /// Takes the line from the store again. Its changes are lost, and "Syntax Fehler" goes with them.
  void UndoLine();
  /// Goes to a line without committing, and unfolds the procedure that hides it.
  void SetCurrentLine(int line);
  /// Commits, and jumps to the line or to the header that stands for it. A line that does not exist
  /// leaves the cursor where it is.
  void GotoLine(int line);
  /// The store holds another program, or none.
  void StartAfresh();

  /// Insert-lines mode, in which Enter opens a line. Committing an empty line ends it.
  bool IsInsertingLines() const { return isInsertingLines_; }
  void SetInsertingLines(bool isOn) { isInsertingLines_ = isOn; }

  bool IsEditing() const { return activity_ == Activity::Editing; }
  void SetActivity(Activity activity);
  void SetHasFocus(bool hasFocus) { hasFocus_ = hasFocus; }

  /// For the clock and for AutoSave.
  void CountSecond();
  /// Brings the page, the status bar and the title up to date.
  void Refresh();

  /// Beeps and shows the text in the message pane.
  void Complain(std::string_view text);
  /// A task-modal message box under the editor's title. Returns the button.
  int Ask(std::string_view text, uint16_t buttons, WindowHandle owner = {});
  void ErrorBox(std::string_view text, WindowHandle owner = {});

 private:
  void FetchLine();
  void StoreEditLine();
  void UpdateTitle();

  WindowHandle window_;
  FarAddress procedure_;
  EditLine line_;
  EditorView view_;
  StatusBar status_;
  AutoSave autoSave_;
  std::string shownTitle_;
  Activity activity_ = Activity::Editing;
  bool isInsertingLines_ = false;
  bool hasFocus_ = false;
  bool areVariablesSized_ = false;
};

}  // namespace zem::ide
