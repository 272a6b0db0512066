#pragma once

#include "platform/base/far_memory.h"
#include "platform/base/handles.h"

namespace zem {

/// Starts or restarts a timer and returns its identifier, which is a new one if there is no window;
/// 0 on failure. If there is a procedure, DispatchMessage hands the WM_TIMER to that.
uint16_t SetTimer(WindowHandle window, uint16_t id, uint16_t milliseconds, FarAddress procedure);
bool KillTimer(WindowHandle window, uint16_t id);

}  // namespace zem
