#pragma once

#include "ide/dialogs/find_dialog.h"
#include "ide/direct_mode.h"
#include "ide/editing/line_commands.h"
#include "ide/editing/search.h"
#include "ide/editor.h"
#include "ide/menus.h"

namespace zem::ide {

/// The editor, and everything around it that keeps a state from one command to the next.
struct Workbench {
  explicit Workbench(WindowHandle window) : editor(window) {}

  Editor editor;
  Menus menus{editor};
  LineBuffers buffers{editor};
  Search search{editor};
  FindDialog findDialog{editor.Window(), search.Terms()};
  DirectMode directMode{editor};
};

}  // namespace zem::ide
