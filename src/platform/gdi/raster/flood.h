#pragma once

#include "platform/gdi/raster/canvas.h"

namespace zem::gdi {

enum class FloodRule { UpToColor, WhileColor };

/// Paints what can be reached from the seed by steps up, down, left and right. Returns false if the
/// seed itself is clipped or fails the rule.
bool Flood(const Canvas& canvas, Spot seed, FloodRule rule, Pixel color, const Ink& ink);

}  // namespace zem::gdi
