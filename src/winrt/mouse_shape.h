#pragma once

// The mouse pointer over a program's windows.

#include <cstdint>

#include "platform/base/handles.h"

namespace zem::winrt {

CursorHandle ProgramCursor();

/// DEFMOUSE: the number of a system cursor, or the address of a hot spot and two masks.
void DefineMouse(int32_t numberOrAddress);

/// SHOWM and HIDEM, which count.
void ShowMouse(bool show);

/// A visible arrow that can go anywhere.
void ResetMouse();

}  // namespace zem::winrt
