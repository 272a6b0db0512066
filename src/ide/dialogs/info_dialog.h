#pragma once

#include "ide/editor.h"

namespace zem::ide {

/// Says which of the four variants this is.
void InfoDialog(Editor& editor);

}  // namespace zem::ide
