#pragma once

// Moving the cursor from line to line. Every move commits the line that it leaves.

#include "ide/editor.h"

namespace zem::ide {

void CursorUp(Editor& editor);
void CursorDown(Editor& editor);
void PageUp(Editor& editor);
void PageDown(Editor& editor);
void GotoEndOfProgram(Editor& editor);

/// A request of the scroll bar, one of the SB_ codes.
void Scroll(Editor& editor, int request, int thumbPosition);

/// To the character at a point of the window.
void CursorToPoint(Editor& editor, Point point);

}  // namespace zem::ide
