#pragma once

// Rectangles, ellipses and their parts, outlined and filled.

#include <optional>

#include "platform/gdi/raster/rounded_box.h"
#include "platform/gdi/raster/stroke.h"

namespace zem::gdi {

/// What a figure is drawn with. A null pen or brush is missing.
struct FigureTools {
  std::optional<Nib> nib;
  std::optional<Ink> fill;
};

/// Paints no pixel twice. Without a pen the figure is one pixel narrower and lower.
void DrawFigure(const Canvas& canvas, const FigureTools& tools, const RoundedBox& shape);

enum class ArcClosure { Open, Chord, Pie };

/// Counter-clockwise between the rays from the centre of the box through `start` and `end`.
void DrawArc(const Canvas& canvas, const FigureTools& tools, Box box, Spot start, Spot end,
             ArcClosure closure);

}  // namespace zem::gdi
