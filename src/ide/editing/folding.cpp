/*
 * Flips the folded state of the cursor's procedure, and gives the later ones the same state if
 * asked.
 */
#include "ide/editing/folding.h"

#include "program/program_store.h"

namespace zem::ide {
namespace {

enum class Reach { OneProcedure, ToTheEnd };

void ToggleFolds(Editor& editor, Reach reach) {
  editor.CommitLine();
  const LinePosition at = SeekLine(gCurrentLine);
  if (at.InMainProgram()) return;

  const std::span<ProgramBlock> blocks = ProgramBlocks();
  const std::span<ProgramBlock> rest = blocks.subspan(&at.block - blocks.data());
  const bool folded = !at.block.folded;
  for (ProgramBlock& block : reach == Reach::ToTheEnd ? rest : rest.first(1)) block.folded = folded;
  // SetCurrentLine unfolds a procedure when it is given a hidden line of it, so the cursor goes to
  // the block's first line.
  editor.SetCurrentLine(at.firstLine);
  editor.View().BringIntoView(gCurrentLine);
}

}  // namespace

void FoldProcedure(Editor& editor) {
  ToggleFolds(editor, Reach::OneProcedure);
}

void FoldAll(Editor& editor) {
  ToggleFolds(editor, Reach::ToTheEnd);
}

}  // namespace zem::ide
