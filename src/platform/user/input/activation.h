#pragma once

#include "platform/user/windows/window_record.h"

namespace zem::user {

/// The wParam of WM_ACTIVATE.
enum class ActivatedBy : uint16_t { Call = 1, Click = 2 };

/// Raises a top-level window with its owners and makes it the active one. Null makes none active.
void Activate(WindowRef window, ActivatedBy cause = ActivatedBy::Call);

/// The window is being hidden, minimised or destroyed: if it is active, another becomes so; if the
/// focus is within it, its parent gets that.
void PassActivationOn(Window& window);

/// Goes round the top-level windows.
void ActivateNextWindow(bool backwards);

}  // namespace zem::user
