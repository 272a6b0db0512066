#pragma once

// The parts of a window's frame that the menus and the scroll bar look after: what the frame code
// calls, and the little that it is asked in return. Rectangles are in window coordinates, as for a
// DC from GetWindowDC.

#include "platform/base/geometry.h"
#include "platform/base/handles.h"

namespace zem::user {

// Supplied by the frame. Each is empty if the window lacks the part.

Rect MenuBarRect(WindowHandle window);
Rect SystemMenuBoxRect(WindowHandle window);

/// `bar` is SB_HORZ or SB_VERT.
Rect WindowScrollBarRect(WindowHandle window, int bar);

// Supplied by menus/.

/// All the rows that the window's bar needs at that width, with the line below them.
int MenuBarHeight(WindowHandle window, MenuHandle menu, int width);
void PaintMenuBar(WindowHandle window, DcHandle windowDc);

/// For SC_MOUSEMENU: the button went down at that point of the screen, on the bar or else on the
/// system menu's box or the icon. Returns when the menu is left; the command is posted.
void TrackMenuByMouse(WindowHandle window, Point screenPoint);

/// For SC_KEYMENU, with its character: 0 for Alt or F10 alone, ' ' for the system menu, '-' for
/// that of a child window. A child that cannot answer passes the key on to its top-level window.
void TrackMenuByKey(WindowHandle window, char character);

/// Ends whatever menu is being tracked for the window (WM_CANCELMODE).
void CancelMenuTracking(WindowHandle window);

/// The window is being destroyed: so is its copy of the system menu.
void DiscardSystemMenu(WindowHandle window);

// Supplied by controls/.

void PaintWindowScrollBar(WindowHandle window, int bar, DcHandle windowDc);

/// For SC_HSCROLL and SC_VSCROLL: follows the mouse until the button is released.
void TrackWindowScrollBar(WindowHandle window, int bar, Point screenPoint);

/// The window is being destroyed: forgets its ranges and positions.
void DiscardWindowScrollBars(WindowHandle window);

/// Registers Button, ComboBox, Edit, ListBox, ScrollBar, Static and the classes of dialogs and
/// pop-up menus. To be called once, before the first class is looked up.
void RegisterControlClasses();

}  // namespace zem::user
