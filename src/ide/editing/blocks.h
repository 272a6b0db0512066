#pragma once

// The marked block. Without one, the commands that work on it do nothing.

#include "ide/editor.h"

namespace zem::ide {

void SetBlockStart(Editor& editor);
void SetBlockEnd(Editor& editor);
void HideBlock(Editor& editor);

// With the right mouse button, at that height of the window.
void StartBlockDrag(Editor& editor, int y);
void DragBlockEnd(Editor& editor, int y);

// These two compile the block's lines anew. If one of them no longer compiles, the program stays as
// it is and that line has the SyntaxError.
void CopyBlock(Editor& editor);
void MoveBlock(Editor& editor);

void DeleteBlock(Editor& editor);

}  // namespace zem::ide
