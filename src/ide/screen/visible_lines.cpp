/*
 * Turns steps in rows into line numbers by asking the program store, at each step, which block a
 * line lies in.
 */
#include "ide/screen/visible_lines.h"

#include <algorithm>

#include "program/program_store.h"

namespace zem::ide {
namespace {

bool IsFolded(const LinePosition& at) {
  return at.block.folded && !at.InMainProgram();
}

}  // namespace

int VisibleLineOf(int line) {
  if (line >= LineCount()) return LineCount();
  const LinePosition at = SeekLine(line);
  return IsFolded(at) ? at.firstLine : line;
}

int LineBelow(int line, int rows) {
  for (; rows > 0 && line < LineCount(); --rows) {
    const LinePosition at = SeekLine(line);
    line = IsFolded(at) ? at.firstLine + at.block.LineCount() : line + 1;
  }
  return std::min(line, LineCount());
}

int LineAbove(int line, int rows) {
  for (; rows > 0 && line > 0; --rows) line = VisibleLineOf(line - 1);
  return line;
}

}  // namespace zem::ide
