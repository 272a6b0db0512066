#include "ide/editing/line_commands.h"

#include "ide/editing/cursor_moves.h"
#include "ide/editing/marks.h"
#include "program/program_store.h"

namespace zem::ide {
namespace {

/// Makes room above the current line for the text, which is stored when the cursor leaves it.
void OpenLine(Editor& editor, std::string_view text) {
  editor.CommitLine();
  OpenLineSlot(gCurrentLine);
  NoteProgramChange();
  ShiftMarks(+1);

  const size_t column = std::min(editor.Line().Column(), text.size());
  editor.SetCurrentLine(gCurrentLine);
  editor.Line().SetColumn(column);
  editor.Line().Assign(text);
}

}  // namespace

void InsertEmptyLine(Editor& editor) {
  OpenLine(editor, "");
  editor.SetInsertingLines(true);
}

void EnterLine(Editor& editor) {
  editor.CommitLine();
  editor.Line().SetColumn(0);
  if (!editor.IsInsertingLines()) return CursorDown(editor);
  editor.SetCurrentLine(gCurrentLine + 1);
  InsertEmptyLine(editor);
}

void InsertLineOrBlank(Editor& editor) {
  if (editor.Line().IsInserting()) return InsertEmptyLine(editor);
  editor.Line().ReplaceAtCursor(0, " ");
}

void LineBuffers::KillToEol() {
  std::string rest = editor_.Line().CutToEnd();
  if (!rest.empty()) endOfLine_ = std::move(rest);
}

void LineBuffers::InsertEolBuffer() {
  editor_.Line().InsertAtCursor(endOfLine_);
}

void LineBuffers::DeleteCurrentLine() {
  if (gCurrentLine >= LineCount()) return;
  DeleteLine(gCurrentLine);
  NoteProgramChange();
  ShiftMarks(-1);
  if (!editor_.Line().Trimmed().empty()) deletedLine_ = editor_.Line().Trimmed();
  editor_.Status().ClearMessage();
  editor_.SetCurrentLine(gCurrentLine);
}

void LineBuffers::UndeleteLine() {
  OpenLine(editor_, deletedLine_);
}

void LineBuffers::CopyLine() {
  // Deleting the line and bringing it back would turn an empty one into the buffer's old text.
  if (!editor_.Line().Trimmed().empty()) deletedLine_ = editor_.Line().Trimmed();
}

}  // namespace zem::ide
