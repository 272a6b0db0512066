#include "platform/gdi/raster/canvas.h"

namespace zem::gdi {

void Canvas::Fill(Box box, const Ink& ink) const {
  ForEachPiece(box, [&](Rect piece) {
    for (int y = piece.top; y < piece.bottom; ++y) {
      ink.PaintRow(surface_->Row(y), piece.left, piece.right, y);
    }
    surface_->AddDamage(piece);
  });
}

void Canvas::Fill(const Region& region, const Ink& ink) const {
  for (Rect rect : region.Rects()) Fill(Box::Of(rect), ink);
}

}  // namespace zem::gdi
