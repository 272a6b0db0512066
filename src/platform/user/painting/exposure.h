#pragma once

// What has to be painted when windows come, go, move and grow.

#include <functional>

#include "platform/user/painting/layers.h"

namespace zem::user {

/// Adds to the update region; and to those of the children, unless the window clips them.
void Invalidate(Window& window, const Region& clientArea, bool erase);

/// Marks an area (window coordinates) as having lost its pixels: frame, client area and children.
void Expose(Window& window, const Region& area);

/// A child has left this part of the client area. Not every class erases, so it is cleared first.
void Uncover(Window& parent, const Region& clientArea);

/// Has the frames and backgrounds that were exposed within the window drawn now. The rest waits for
/// WM_PAINT.
void PaintExposed(Window& window);

/// Exposes and paints every window, and the desktop.
void RepaintEverything();

/// The first window within `root` that is waiting for WM_PAINT.
WindowRef FindWindowToPaint(Window& root);

/// Runs `deliver`, which hands the window a WM_PAINT. If that is ignored the window counts as
/// painted, or else the message would come back for ever.
int32_t DeliverPaint(Window& window, const std::function<int32_t()>& deliver);

}  // namespace zem::user
