#pragma once

#include <memory>

#include "platform/gdi/surface.h"

namespace zem::gdi {

/// Null until the window system has given one.
const std::shared_ptr<Surface>& ScreenSurface();

Point ScreenSize();

}  // namespace zem::gdi
