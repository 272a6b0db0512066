#pragma once

// RUBBERBOX and DRAGBOX: a frame that follows the mouse in the current window until the left button
// is released, or until Break. Boxes are given by two corners, both of which belong to them.

#include "platform/base/geometry.h"
#include "platform/base/handles.h"

namespace zem::winrt {

/// The box keeps its top left corner, and reaches at least to `minimum`. Returns the other corner.
Point TrackRubberBox(Point anchor, Point minimum);

/// The box keeps its size and stays inside the limits. Returns its top left corner.
Point TrackDragBox(Rect box, Rect limits);

// For the window procedure. They do nothing while no box is tracked.
void TrackBox(WindowHandle window, Point mouse);
void EndBoxTracking();

}  // namespace zem::winrt
