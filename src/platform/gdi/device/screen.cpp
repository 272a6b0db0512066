/*
 * Holds the shared surface of the screen and reports its size, or 1024 by 768 as long as there is
 * no surface.
 */
#include "platform/gdi/device/screen.h"

#include "platform/gdi/window_dc.h"

namespace zem {
namespace {

constexpr Point kDefaultScreenSize{1024, 768};

constinit std::shared_ptr<Surface> gScreen;

}  // namespace

void SetScreenSurface(std::shared_ptr<Surface> screen) {
  gScreen = std::move(screen);
}

const std::shared_ptr<Surface>& gdi::ScreenSurface() {
  return gScreen;
}

Point gdi::ScreenSize() {
  return gScreen ? Point(gScreen->Width(), gScreen->Height()) : kDefaultScreenSize;
}

}  // namespace zem
