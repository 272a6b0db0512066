/*
 * Fills boxes and regions with an ink, clipped, and reports each painted piece as damage.
 */
#include "platform/gdi/raster/canvas.h"

namespace zem::gdi {

void Canvas::Fill(Box box, const Ink& ink) const {
  ForEachPiece(box, [&](Rect piece) {
    // An opaque pattern repeats, and copying a row is quicker than making it.
    const int madeRows =
        piece.Height() > kPatternSize && ink.IsOpaque() ? kPatternSize : piece.Height();
    for (int y = piece.top; y < piece.top + madeRows; ++y) {
      ink.PaintRow(surface_->Row(y), piece.left, piece.right, y);
    }
    for (int y = piece.top + madeRows; y < piece.bottom; ++y) {
      // The model row lies a multiple of 8 above, so the pattern matches: in a piece with top 10,
      // row 21 copies row 10 + 11 % 8 = 13.
      const Pixel* model = surface_->Row(piece.top + (y - piece.top) % kPatternSize);
      std::memcpy(surface_->Row(y) + piece.left, model + piece.left, piece.Width());
    }
    surface_->AddDamage(piece);
  });
}

void Canvas::Fill(const Region& region, const Ink& ink) const {
  for (Rect rect : region.Rects()) Fill(Box::Of(rect), ink);
}

}  // namespace zem::gdi
