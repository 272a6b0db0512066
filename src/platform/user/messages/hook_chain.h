#pragma once

#include <cstdint>

#include "platform/base/handles.h"

namespace zem::user {

bool HasHooks(int kind);

/// Calls the newest hook of the kind; 0 if there is none.
uint32_t CallHooks(int kind, int code, uint16_t wParam, uint32_t lParam);

/// Tells the WH_CBT hooks what is about to happen to the window. True if they forbid it.
bool IsVetoed(int code, WindowHandle window, uint32_t lParam);

}  // namespace zem::user
