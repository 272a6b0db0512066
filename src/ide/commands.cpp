/*
 * Carries out the editor's commands by number. DoCommand looks for the row of kCommands whose
 * range holds the id, and Performer calls the row's action with the line, the editor or the whole
 * workbench, as the action's type demands. An id that no row covers does nothing.
 */
#include "ide/commands.h"

#include <variant>

#include "ide/command_ids.h"
#include "ide/dialogs/config_dialog.h"
#include "ide/dialogs/goto_dialog.h"
#include "ide/dialogs/info_dialog.h"
#include "ide/editing/blocks.h"
#include "ide/editing/clipboard_commands.h"
#include "ide/editing/cursor_moves.h"
#include "ide/editing/folding.h"
#include "ide/editing/marks.h"
#include "ide/file_commands.h"
#include "ide/run_control.h"
#include "platform/base/constants.h"
#include "platform/user/messages.h"
#include "program/program_reader.h"
#include "program/program_store.h"
#include "winrt/run_time_state.h"

namespace zem::ide {
namespace {

// An action takes only what it works on.
using LineAction = void (*)(EditLine&);
using EditorAction = void (*)(Editor&);
using WorkbenchAction = void (*)(Workbench&);
/// For a run of commands that differ in a number, counted from 0.
using NumberedAction = void (*)(Workbench&, int number);

// One row can serve several ids in sequence, from firstId on. The ids of such a run must be
// consecutive, and no other command may lie among them, because the first matching row wins.
struct Command {
  CommandId firstId;
  // The parameter list of a function or lambda decides which alternative it becomes. A lambda must
  // not capture anything, or it would not convert to a function pointer.
  std::variant<LineAction, EditorAction, WorkbenchAction, NumberedAction> action;
  int idCount = 1;
};

// Goes the same way as closing the window, so whatever the window does on WM_CLOSE also happens
// here. Both quit commands use it.
void Quit(Editor& editor) {
  SendMessage(editor.Window(), WM_CLOSE, 0, 0);
}

// The flag is tested after the load, as Application::Start does for a file from the command line.
void Load(Editor& editor) {
  LoadCommand(editor);
  if (gRunOnlyLoaded) RunCommand(editor);
}

// The number becomes an EditorFont directly, so the font ids must follow the order of that
// enumeration.
void SelectFont(Workbench& bench, int number) {
  bench.menus.SelectEditorFont(static_cast<EditorFont>(number));
}

// An unset mark leaves the cursor where it is. Bookmarks and the two ends of the block share this
// check.
void GotoMark(Editor& editor, uint16_t mark) {
  if (mark != kNoMark) editor.GotoLine(mark);
}

// DoCommand keeps the number below the idCount of the row, here kBookmarkCount, so it needs no
// check of its own before it is used as an index.
void GotoBookmark(Workbench& bench, int number) {
  GotoMark(bench.editor, gBookmarks.marks[number]);
}

// The workbench is not needed, but the parameter has to be there for the function to count as a
// NumberedAction.
void SetBookmark(Workbench&, int number) {
  SetBookmarkToCurrentLine(number);
}

// To add a command, add a row with an action of one of the four types; DoCommand needs no change.
// The order of the rows does not matter as long as their id ranges do not overlap.
constexpr Command kCommands[] = {
    // Files.
    {kLoad, Load},
    {kMerge, MergeCommand},
    {kSave, SaveCommand},
    {kSaveAs, SaveAsCommand},
    {kWriteAll, WriteAllCommand},
    {kPrintAll, PrintAllCommand},
    {kMakeExe, MakeExeCommand},
    {kChooseIcon, ChooseIconCommand},
    {kNew, NewCommand},
    {kQuit, Quit},
    {kSaveAndQuit, Quit},

    // Running.
    {kRun, RunCommand},
    {kTest, TestCommand},
    {kDirectMode, [](Workbench& bench) { bench.directMode.Run(); }},
    {kCleanup, [](Workbench&) { ResetRunTimeState(); }},

    // Within the line.
    {kLeft, [](EditLine& line) { line.MoveLeft(1); }},
    {kRight, [](EditLine& line) { line.MoveRight(); }},
    {kLineStart, [](EditLine& line) { line.SetColumn(0); }},
    {kLineEnd, [](EditLine& line) { line.MoveToEnd(); }},
    {kFirstNonBlank, [](EditLine& line) { line.MoveToFirstNonBlank(); }},
    {kTab, [](EditLine& line) { line.MoveToNextTabStop(); }},
    {kTabLeft, [](EditLine& line) { line.MoveTabWidthLeft(); }},
    {kDelete, [](EditLine& line) { line.Delete(); }},
    {kBackspace, [](EditLine& line) { line.Backspace(); }},
    {kToggleInsert, [](Workbench& bench) { bench.menus.ToggleInsertMode(); }},
    {kInsertMenuItem, [](Workbench& bench) { bench.menus.ToggleInsertMode(); }},
    {kKillToEol, [](Workbench& bench) { bench.buffers.KillToEol(); }},
    {kOutputToEol, [](Workbench& bench) { bench.buffers.InsertEolBuffer(); }},
    {kUndoLine, [](Editor& editor) { editor.UndoLine(); }},

    // From line to line.
    {kUp, CursorUp},
    {kDown, CursorDown},
    {kPageUp, PageUp},
    {kPageDown, PageDown},
    {kFirstLine, [](Editor& editor) { editor.GotoLine(0); }},
    {kEndOfProgram, GotoEndOfProgram},
    {kGoto, GotoDialog},
    {kGotoBlockStart, [](Editor& editor) { GotoMark(editor, gBookmarks.blockStart); }},
    {kGotoBlockEnd, [](Editor& editor) { GotoMark(editor, gBookmarks.blockEnd); }},
    {kGotoFirstMark, GotoBookmark, kBookmarkCount},
    {kSetFirstMark, SetBookmark, kBookmarkCount},

    // Whole lines.
    {kEnter, EnterLine},
    {kInsert, InsertLineOrBlank},
    {kInsertEmptyLine, InsertEmptyLine},
    {kEscape, [](Editor& editor) { editor.SetInsertingLines(false); }},
    {kDeleteLine, [](Workbench& bench) { bench.buffers.DeleteCurrentLine(); }},
    {kUndeleteLine, [](Workbench& bench) { bench.buffers.UndeleteLine(); }},
    {kCopyLine, [](Workbench& bench) { bench.buffers.CopyLine(); }},
    {kFoldProcedure, FoldProcedure},
    {kFoldAll, FoldAll},

    // The block.
    {kBlockStart, SetBlockStart},
    {kBlockEnd, SetBlockEnd},
    {kBlockHide, HideBlock},
    {kBlockCopy, CopyBlock},
    {kBlockMove, MoveBlock},
    {kBlockDelete, DeleteBlock},
    {kBlockWrite, WriteBlock},
    {kBlockPrint, PrintBlock},
    {kCut, CutBlock},
    {kCopy, [](Editor& editor) { CopyBlockToClipboard(editor); }},
    {kPaste, PasteClipboard},

    // Searching.
    {kFind, [](Workbench& bench) { bench.findDialog.Open(FindDialog::Kind::Find); }},
    {kExchange, [](Workbench& bench) { bench.findDialog.Open(FindDialog::Kind::Replace); }},
    {kFindNext, [](Workbench& bench) { bench.search.FindForward(); }},
    {kFindBackwards, [](Workbench& bench) { bench.search.FindBackward(); }},
    {kExchangeNext, [](Workbench& bench) { bench.search.ReplaceNext(); }},
    {kExchangeAll, [](Workbench& bench) { bench.search.ReplaceAll(); }},

    // The editor itself.
    {kBlockPopup, [](Workbench& bench) { bench.menus.ShowBlockPopup(); }},
    {kQuickPopup, [](Workbench& bench) { bench.menus.ShowQuickPopup(); }},
    {kFirstFont, SelectFont, kEditorFontCount},
    {kConfig, ConfigCommand},
    {kAbout, InfoDialog},
};

/// Hands an action what it works on.
struct Performer {
  // Lives only for the one call in DoCommand, so a reference is enough.
  Workbench& bench;
  // The distance from the row's first id. Only a NumberedAction gets to see it.
  int number;

  // There must be an overload for each alternative of Command::action, or std::visit does not
  // compile. A new kind of action therefore needs one here too.
  void operator()(LineAction act) const { act(bench.editor.Line()); }
  void operator()(EditorAction act) const { act(bench.editor); }
  void operator()(WorkbenchAction act) const { act(bench); }
  void operator()(NumberedAction act) const { act(bench, number); }
};

}  // namespace

void DoCommand(Workbench& workbench, uint16_t id) {
  for (const Command& command : kCommands) {
    // With a first id of 100 and an idCount of 10, id 103 gives number 3. Id 99 gives -1 and id
    // 110 gives 10, and both go on to the next row.
    const int number = id - command.firstId;
    if (number < 0 || number >= command.idCount) continue;
    // The return ends the search, so at most one action runs for an id.
    return std::visit(Performer{workbench, number}, command.action);
  }
}

}  // namespace zem::ide
