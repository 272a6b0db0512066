#pragma once

#include "platform/base/constants.h"
#include "platform/gdi/raster/plane.h"

namespace zem::gdi {

/// value * times / over, rounded, and kept within the plane. `over` is not zero.
int Scale(int64_t value, int times, int over);

/// The rule that leads from logical coordinates to the device's. No extent is ever zero.
struct Mapping {
  int mode = MM_TEXT;
  Point windowOrigin;
  Point windowExtent{1, 1};
  Point viewportOrigin;
  Point viewportExtent{1, 1};

  bool IsScaled() const { return windowExtent != viewportExtent; }

  /// For distances, which no origin affects.
  Spot SizeToDevice(Spot size) const {
    if (!IsScaled()) {
      return {std::clamp(size.x, -kPlaneLimit, kPlaneLimit),
              std::clamp(size.y, -kPlaneLimit, kPlaneLimit)};
    }
    return {Scale(size.x, viewportExtent.x, windowExtent.x),
            Scale(size.y, viewportExtent.y, windowExtent.y)};
  }

  Spot SizeToLogical(Spot size) const {
    if (!IsScaled()) return size;
    return {Scale(size.x, windowExtent.x, viewportExtent.x),
            Scale(size.y, windowExtent.y, viewportExtent.y)};
  }

  /// Of the arguments only the low 16 bits count, as with every coordinate that a program gives.
  Spot ToDevice(int x, int y) const {
    const Point point(x, y);
    return SizeToDevice({point.x - windowOrigin.x, point.y - windowOrigin.y}) +
           Spot{viewportOrigin.x, viewportOrigin.y};
  }

  Spot ToLogical(Spot spot) const {
    return SizeToLogical(spot - Spot{viewportOrigin.x, viewportOrigin.y}) +
           Spot{windowOrigin.x, windowOrigin.y};
  }
};

inline int Saturate(int value) {
  return std::clamp(value, INT16_MIN, INT16_MAX);
}

inline Point Saturate(Spot spot) {
  return {Saturate(spot.x), Saturate(spot.y)};
}

}  // namespace zem::gdi
