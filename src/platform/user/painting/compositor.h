#pragma once

// The compositor puts the layers together on the screen's surface, only where something has
// changed.

#include <memory>

#include "platform/gdi/region.h"
#include "platform/gdi/surface.h"

namespace zem::user {

const std::shared_ptr<Surface>& ScreenSurface();

/// Gives the screen and the desktop window that size.
void ResizeScreen(Point size);

void DamageScreen(Rect area);

/// Shows the outline of a window that is being sized; an empty rectangle removes it.
void SetSizingOutline(Rect screenRect);

/// Brings the screen's surface up to date.
void Compose();

/// Composes, and hands the host what it has not seen yet.
void PresentScreen();

}  // namespace zem::user
