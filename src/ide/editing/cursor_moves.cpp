#include "ide/editing/cursor_moves.h"

#include "ide/screen/visible_lines.h"
#include "platform/base/constants.h"
#include "program/program_store.h"

namespace zem::ide {
namespace {

/// The cursor keeps its row.
void TurnPage(Editor& editor, int topLine) {
  const int row = editor.View().RowOfLine(gCurrentLine).value_or(0);
  editor.View().SetTopLine(topLine);
  editor.SetCurrentLine(LineBelow(topLine, row));
}

}  // namespace

void CursorUp(Editor& editor) {
  editor.CommitLine();
  if (gCurrentLine > 0) editor.SetCurrentLine(LineAbove(gCurrentLine));
}

void CursorDown(Editor& editor) {
  editor.CommitLine();
  const bool isOnEmptyLastLine = gCurrentLine >= LineCount() - 1 && editor.Line().Trimmed().empty();
  if (!isOnEmptyLastLine) editor.SetCurrentLine(LineBelow(gCurrentLine));
}

void PageUp(Editor& editor) {
  editor.CommitLine();
  const EditorView& view = editor.View();
  if (view.TopLine() == 0) return editor.SetCurrentLine(0);
  TurnPage(editor, LineAbove(view.TopLine(), view.PageRows()));
}

void PageDown(Editor& editor) {
  editor.CommitLine();
  const int topLine = LineBelow(editor.View().TopLine(), editor.View().PageRows());
  // The last page stays, rather than give way to an empty one.
  if (topLine == LineCount()) return editor.SetCurrentLine(LineCount());
  TurnPage(editor, topLine);
}

void GotoEndOfProgram(Editor& editor) {
  editor.GotoLine(LineCount());
  CursorDown(editor);
}

void Scroll(Editor& editor, int request, int thumbPosition) {
  switch (request) {
    case SB_LINEUP:
      return CursorUp(editor);
    case SB_LINEDOWN:
      return CursorDown(editor);
    case SB_PAGEUP:
      return PageUp(editor);
    case SB_PAGEDOWN:
      return PageDown(editor);
    case SB_THUMBTRACK:
      // The page follows the thumb, unless that could raise a syntax error at every step.
      if (editor.Line().IsChanged()) return;
      [[fallthrough]];
    case SB_THUMBPOSITION:
      return editor.GotoLine(editor.View().LineAtScrollPosition(thumbPosition));
    case SB_TOP:
      return editor.GotoLine(0);
    case SB_BOTTOM:
      return editor.GotoLine(LineCount() - 1);
  }
}

void CursorToPoint(Editor& editor, Point point) {
  const int line = editor.View().LineAt(point.y);
  if (line != gCurrentLine) {
    editor.CommitLine();
    editor.SetCurrentLine(VisibleLineOf(line));
    // The new line was not scrolled sideways when the user aimed at it.
    editor.Line().SetColumn(0);
    editor.Refresh();
  }
  editor.Line().SetColumn(editor.View().ColumnAt(point.x, editor.Line()));
}

}  // namespace zem::ide
