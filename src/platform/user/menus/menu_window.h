#pragma once

// The window that shows a pop-up menu. It only paints: input is the tracker's.

#include "platform/base/geometry.h"
#include "platform/base/handles.h"

namespace zem::user {

inline constexpr char kMenuWindowClass[] = "#32768";

enum class MenuSide { Below, Beside };

/// Still hidden, it stands at that side of a rectangle on the screen, or at the opposite one if
/// there is no room.
WindowHandle CreateMenuWindow(MenuHandle menu, WindowHandle owner, const Rect& anchor,
                              MenuSide side);

int32_t MenuWindowProcedure(WindowHandle window, uint16_t message, uint16_t wParam,
                            uint32_t lParam);

}  // namespace zem::user
