#pragma once

// How frames look. All drawing is on a DC of the whole window.

#include "platform/user/frames/frame.h"

namespace zem::user {

/// The border, the caption with its boxes, and the corner between the scroll bars.
void DrawFrame(DcHandle dc, const Window& window, const FrameLayout& layout);

/// All but the icon.
void DrawIconTile(DcHandle dc, const Window& window);

}  // namespace zem::user
