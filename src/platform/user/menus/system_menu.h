#pragma once

#include "platform/base/handles.h"

namespace zem::user {

/// The window's system menu, with the commands greyed that make no sense just now. Null if the
/// window has none.
MenuHandle CurrentSystemMenu(WindowHandle window);

/// False if the window's class forbids it, or if the program has taken Close out of the system menu
/// or greyed it.
bool UserMayClose(WindowHandle window);

void DiscardAllSystemMenus();

}  // namespace zem::user
