#pragma once

// A DC's pen and brush, turned into what the raster code paints with.

#include "platform/gdi/device/context.h"
#include "platform/gdi/raster/figure.h"

namespace zem::gdi {

/// The brush with its background, whatever the background mode. Nothing for the null brush.
std::optional<Tile> TileOf(const Dc& dc, const Brush& brush);

/// The brush under the DC's mix and background modes. Nothing for the null brush.
std::optional<Ink> InkOf(const Dc& dc, const Brush& brush);

/// Nothing for the null pen.
std::optional<Nib> NibOf(const Dc& dc);

inline FigureTools ToolsOf(const Dc& dc) {
  return {NibOf(dc), InkOf(dc, *dc.state.brush)};
}

}  // namespace zem::gdi
