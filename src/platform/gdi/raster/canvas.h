#pragma once

#include "platform/gdi/raster/ink.h"
#include "platform/gdi/raster/plane.h"
#include "platform/gdi/region.h"
#include "platform/gdi/surface.h"

namespace zem::gdi {

/// A surface seen through a clipping region, for the time of one drawing call. Nothing that is
/// given to it can reach outside either.
class Canvas {
 public:
  /// The surface may be null.
  Canvas(Surface* surface, const Region& clip)
      : surface_(surface),
        clip_(clip),
        bounds_(surface ? Box::Of(clip.Bounds()).ClippedTo(surface->Bounds()) : Rect()) {}

  Rect Bounds() const { return bounds_; }

  /// Only for places that Contains or ForEachPiece has vouched for.
  Surface& Pixels() const { return *surface_; }

  bool Contains(Spot spot) const {
    return Box::Of(bounds_).Contains(spot) &&
           (clip_.IsRectangle() || clip_.Contains({spot.x, spot.y}));
  }

  /// Calls `visit` with each rectangle of the box that lies inside the clipping region.
  template <typename Visit>
  void ForEachPiece(Box box, Visit visit) const {
    const Rect area = box.ClippedTo(bounds_);
    if (area.IsEmpty()) return;
    if (clip_.IsRectangle()) return visit(area);

    const std::span<const Rect> rects = clip_.Rects();
    auto rect = std::partition_point(rects.begin(), rects.end(),
                                     [&](Rect band) { return band.bottom <= area.top; });
    for (; rect != rects.end() && rect->top < area.bottom; ++rect) {
      if (const Rect piece = rect->Intersected(area); !piece.IsEmpty()) visit(piece);
    }
  }

  void Plot(Spot spot, const Ink& ink) const {
    if (!Contains(spot)) return;
    ink.PaintPixel(surface_->Row(spot.y), spot.x, spot.y);
    surface_->AddDamage(Rect::At(spot.x, spot.y, 1, 1));
  }

  void Fill(Box box, const Ink& ink) const;
  void Fill(const Region& region, const Ink& ink) const;
  void FillRow(int y, Span span, const Ink& ink) const {
    Fill(Box{span.left, y, span.right, y + 1}, ink);
  }

 private:
  Surface* surface_;
  const Region& clip_;
  Rect bounds_;
};

}  // namespace zem::gdi
