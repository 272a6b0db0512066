#pragma once

// Folding a procedure away behind its header. Neither command does anything in the main program.

#include "ide/editor.h"

namespace zem::ide {

/// Folds or unfolds the procedure that the cursor is in.
void FoldProcedure(Editor& editor);

/// The same, and all later procedures follow suit.
void FoldAll(Editor& editor);

}  // namespace zem::ide
