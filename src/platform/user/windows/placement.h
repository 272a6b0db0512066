#pragma once

// What creating, showing and sizing windows have in common.

#include "platform/user/window_position.h"
#include "platform/user/windows/window_record.h"

namespace zem::user {

/// A rectangle from a program's numbers: never inside out, and inside the 16-bit plane.
Rect PlacedRect(int x, int y, int width, int height);

/// The next place of the cascade among the parent's children.
Rect DefaultRectIn(const Window& parent);

/// Asks the window, with WM_NCCALCSIZE, for its client area if it had that rectangle.
Rect AskClientRect(Window& window, Rect rect);

/// Asks the window, with WM_GETMINMAXINFO.
MinMaxInfo AskSizeLimits(Window& window);

/// SetWindowPos for a rectangle.
void Place(Window& window, Rect rect, uint16_t flags);

/// Changes only its place among its siblings.
void PutBehind(const Window& window, WindowHandle insertAfter);

/// Shows or hides it, with no more ado.
void SetVisible(Window& window, bool visible);

void SendSizeMessage(Window& window);
void SendMoveMessage(Window& window);

enum class SizeState { Normal, Minimized, Maximized };

SizeState SizeStateOf(const Window& window);
void SetSizeState(Window& window, SizeState state);

/// The parent's client area has changed: maximised children fill it again and icons stay in it.
void RefitChildren(Window& parent);

/// The screen has got smaller than it was: a top-level window with a caption that now reaches
/// beyond it comes back in, and one that is larger than it, and can be sized, is made to fit.
/// Maximised and minimised windows are refitted elsewhere; here only the place they go back to is.
void KeepWindowsInReach(Point formerScreen);

/// Lets the user move (HTCAPTION) or size (by that edge) the window, having pressed the button at
/// `start`. With HTNOWHERE, the arrow keys do it.
void TrackMove(Window& window, int hit, Point start);
void TrackSize(Window& window, int hit, Point start);

/// Follows the mouse from a press on a button of the caption; true if it is released there.
bool TrackCaptionButton(Window& window, int hit);

}  // namespace zem::user
