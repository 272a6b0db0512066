#pragma once

#include "ide/editor.h"

namespace zem::ide {

/// Asks for a line's number and goes there, or as near as the program reaches.
void GotoDialog(Editor& editor);

}  // namespace zem::ide
