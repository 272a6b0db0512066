#pragma once

#include "platform/base/handles.h"

namespace zem::user {

/// The window is being destroyed. If it owns the clipboard, it has to deliver what it promised.
void ReleaseClipboardOf(WindowHandle window);

}  // namespace zem::user
