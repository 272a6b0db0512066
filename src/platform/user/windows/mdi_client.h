#pragma once

#include "platform/user/windows/window_record.h"

namespace zem::user {

void RegisterMdiClientClass();
bool IsMdiClient(const Window& window);

/// Null if the window is no MDI client or has no active child.
WindowRef ActiveMdiChild(WindowHandle client);

/// Raises the child and makes it its client's active one. If the former one was maximised, this one
/// takes over from it.
void ActivateMdiChild(Window& child);

/// The child is going: the next one becomes active.
void RetireMdiChild(Window& child);

/// Lists the children at the end of the client's window menu, if it has one.
void RefreshWindowMenu(Window& client);

}  // namespace zem::user
