#pragma once

#include <optional>

#include "platform/gdi/raster/polygon.h"

namespace zem::gdi {

/// Deals the points, each passed through `place`, to outlines of the given lengths. Nothing if a
/// length is negative or the points run out.
template <typename Place>
std::optional<std::vector<Outline>> SplitOutlines(std::span<const Point> points,
                                                  std::span<const int16_t> counts, Place place) {
  std::vector<Outline> outlines;
  for (const int count : counts) {
    if (count < 0 || static_cast<size_t>(count) > points.size()) return std::nullopt;
    Outline& outline = outlines.emplace_back(count);
    std::transform(points.begin(), points.begin() + count, outline.begin(), place);
    points = points.subspan(count);
  }
  return outlines;
}

}  // namespace zem::gdi
