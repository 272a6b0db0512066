#pragma once

// Which window the mouse is over, and what happens before that window hears of it.

#include "platform/user/windows/window_record.h"

namespace zem::user {

struct MouseTarget {
  WindowHandle window;
  int hit = HTNOWHERE;  ///< HTERROR if the window is disabled.
};

/// The window with the capture, or else the one that answers WM_NCHITTEST for the point.
MouseTarget FindMouseTarget(Point screenPoint);

/// Sets the cursor and, for a press, activates. `message` is in its client form. Returns false if
/// the message is not to be delivered.
bool PrepareMouseTarget(const MouseTarget& target, uint16_t message, Point screenPoint);

/// Posts line steps to the nearest window under the point that has something to scroll with.
void TurnWheel(Point screenPoint, int steps);

/// Shows the shape that goes with a class or a part of a frame. Null, for a class that has none,
/// leaves a shape that the program has set, but not one that was meant for some other place.
void SetUsualCursor(CursorHandle cursor);

Point NearestWithin(Rect area, Point point);

/// The host's pointer has moved. Returns where programs see it.
Point FollowHostPointer(Point position);

/// GetCursorPos without turning to the host.
Point CursorPosition();

}  // namespace zem::user
