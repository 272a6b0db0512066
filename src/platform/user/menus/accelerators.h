#pragma once

#include "platform/base/handles.h"

namespace zem {

struct Message;

/// If the message is one of the table's keys, sends the window its WM_COMMAND (WM_SYSCOMMAND for an
/// item of the system menu) and returns true. The key of a disabled menu item is swallowed.
bool TranslateAccelerator(WindowHandle window, AcceleratorHandle table, const Message& message);

}  // namespace zem
