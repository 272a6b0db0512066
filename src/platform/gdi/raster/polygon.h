#pragma once

#include <functional>
#include <span>
#include <vector>

#include "platform/gdi/raster/plane.h"

namespace zem::gdi {

using Outline = std::vector<Spot>;

/// Calls `visit` for the inside of the closed outlines, in the rows that `limits` has. Pixels on a
/// left or top edge are inside, those on a right or bottom edge are not. `fillMode` is ALTERNATE or
/// WINDING.
void ScanPolygons(std::span<const Outline> outlines, int fillMode, Rect limits,
                  const std::function<void(int y, Span span)>& visit);

}  // namespace zem::gdi
