#pragma once

// The order of a dialog's controls, and moving among them.

#include <vector>

#include "platform/base/handles.h"

namespace zem::user {

std::vector<WindowHandle> ChildrenOf(WindowHandle parent);

/// From the nearest sibling with WS_GROUP up to the next such.
std::vector<WindowHandle> GroupOf(WindowHandle control);

/// The control's answer to WM_GETDLGCODE.
int DialogCodeOf(WindowHandle control);

/// As Tab does: also selects an edit control's text, and marks the default button.
void MoveDialogFocus(WindowHandle dialog, WindowHandle control);

/// The push button with the focus is shown as the default one; if none has it, the dialog's own.
void MarkDefaultButton(WindowHandle dialog);

}  // namespace zem::user
