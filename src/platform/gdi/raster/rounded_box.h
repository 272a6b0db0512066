#pragma once

#include "platform/gdi/raster/plane.h"

namespace zem::gdi {

/// A box whose corners are quarters of an ellipse: anything from a rectangle to that ellipse.
class RoundedBox {
 public:
  /// `corner` is the ellipse's width and height, of either sign; it is cut to the box.
  RoundedBox(Box box, Spot corner);

  static RoundedBox Ellipse(Box box) { return {box, {box.Width(), box.Height()}}; }

  Box Bounds() const { return box_; }
  bool IsRectangle() const { return corner_.x == 0 || corner_.y == 0; }

  /// With its edges moved outwards by so much.
  RoundedBox Grown(int leftAndTop, int rightAndBottom) const;

  /// Empty above and below the box.
  Span Row(int y) const;

  /// The pixels of the row whose four neighbours all belong to the shape.
  Span InnerRow(int y) const;

  /// Whether the edge at this pixel of it is nearer to horizontal than to vertical.
  bool IsFlatAt(Spot spot) const;

 private:
  Box box_;
  Spot corner_;
};

}  // namespace zem::gdi
