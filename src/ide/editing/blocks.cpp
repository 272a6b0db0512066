#include "ide/editing/blocks.h"

#include <vector>

#include "common/error.h"
#include "ide/editing/marks.h"
#include "ide/screen/visible_lines.h"
#include "platform/user/desktop.h"
#include "program/program_store.h"

namespace zem::ide {
namespace {

std::vector<CompiledLine> Recompile(Editor& editor, LineRange block) {
  std::vector<CompiledLine> lines;
  for (int line = block.first; line < block.end; ++line) {
    try {
      lines.push_back(CompileLine(ListLine(line)));
    } catch (const SyntaxError&) {
      editor.SetCurrentLine(line);
      editor.View().BringIntoView(line);
      throw;
    }
  }
  return lines;
}

/// From the bottom up, so that a procedure's body is gone before its header and never has to find
/// room in the procedure above.
void DeleteLines(LineRange range) {
  for (int line = range.end - 1; line >= range.first; --line) DeleteLine(line);
}

/// Inserts all the lines of the block in front of the current line, or none of them.
void InsertCopy(Editor& editor, LineRange block) {
  LineRange copy = {gCurrentLine, gCurrentLine};
  const std::vector<CompiledLine> lines = Recompile(editor, block);
  try {
    for (; copy.Count() < block.Count(); ++copy.end) InsertLine(copy.end, lines[copy.Count()]);
  } catch (const RunError&) {
    DeleteLines(copy);
    throw;
  }
  if (copy.Count() > 0) NoteProgramChange();
  if (copy.first < block.first) ShiftBlock(copy.Count());
}

}  // namespace

void SetBlockStart(Editor& editor) {
  editor.CommitLine();
  const bool hasEnd = gBookmarks.blockEnd != kNoMark;
  MarkBlock({gCurrentLine, hasEnd ? gBookmarks.blockEnd : LineBelow(gCurrentLine)});
}

void SetBlockEnd(Editor& editor) {
  editor.CommitLine();
  const bool hasStart = gBookmarks.blockStart != kNoMark;
  MarkBlock({hasStart ? gBookmarks.blockStart : gCurrentLine, LineBelow(gCurrentLine)});
}

void HideBlock(Editor& editor) {
  editor.CommitLine();
  UnmarkBlock();
}

void StartBlockDrag(Editor& editor, int y) {
  DragBlockEnd(editor, y);
  MarkBlock({gCurrentLine, gCurrentLine});
}

void DragBlockEnd(Editor& editor, int y) {
  editor.CommitLine();
  editor.SetCurrentLine(editor.View().LineAt(y));
  MarkBlock({gBookmarks.blockStart, gCurrentLine});
}

void CopyBlock(Editor& editor) {
  editor.CommitLine();
  const std::optional<LineRange> block = MarkedBlock();
  if (!block) return;
  if (block->Contains(gCurrentLine)) return MessageBeep(0);
  InsertCopy(editor, *block);
  editor.SetCurrentLine(gCurrentLine);
}

void MoveBlock(Editor& editor) {
  editor.CommitLine();
  const std::optional<LineRange> block = MarkedBlock();
  if (!block) return;
  if (block->Contains(gCurrentLine) || gCurrentLine == block->end) return MessageBeep(0);

  // The lines exist twice for a moment, so that no failure can leave them nowhere.
  InsertCopy(editor, *block);
  const LineRange source = *MarkedBlock();
  DeleteLines(source);
  MarkBlock({source.first, source.first});
  editor.SetCurrentLine(gCurrentLine < source.first ? gCurrentLine + source.Count() : gCurrentLine);
}

void DeleteBlock(Editor& editor) {
  editor.CommitLine();
  const std::optional<LineRange> block = MarkedBlock();
  if (!block) return;
  if (block->Count() > 0) NoteProgramChange();
  DeleteLines(*block);
  UnmarkBlock();
  editor.SetCurrentLine(block->first);
  editor.View().BringIntoView(gCurrentLine);
}

}  // namespace zem::ide
