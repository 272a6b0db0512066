#pragma once

// The procedure that all of a program's windows and dialogs share. It turns messages into events.

#include "platform/base/far_memory.h"
#include "platform/base/handles.h"
#include "winrt/window_classes.h"

namespace zem::winrt {

FarAddress ProcedureOfClass(WindowClassKind kind);

WindowHandle MdiClientOf(WindowHandle frame);

/// The bits of gMouseButtons for the wParam of a mouse message.
uint16_t ButtonsOfKeyFlags(uint16_t keyFlags);

}  // namespace zem::winrt
