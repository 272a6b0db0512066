#pragma once

#include "ide/editor.h"

namespace zem::ide {

/// The Config dialog. Use changes the settings, and Save also writes them to the settings file.
void ConfigCommand(Editor& editor);

}  // namespace zem::ide
