#pragma once

// The block and the clipboard.

#include "ide/editor.h"

namespace zem::ide {

/// False if the block's lines did not get there.
bool CopyBlockToClipboard(Editor& editor);

/// The block is deleted only once it is on the clipboard.
void CutBlock(Editor& editor);

/// Inserts the lines in front of the current one. Those that do not compile become comments.
void PasteClipboard(Editor& editor);

}  // namespace zem::ide
