#pragma once

#include "platform/gdi/device/context.h"
#include "platform/gdi/fonts/face.h"

namespace zem::gdi {

/// A text laid out in the font and with the spacing of a DC. All is in pixels.
class TextLine {
 public:
  /// `advances` are in logical units.
  TextLine(const Dc& dc, std::string_view text, std::span<const int16_t> advances = {});

  int Width() const { return width_; }
  const Face& GetFace() const { return face_; }

  /// `reference` is the point that the DC's text alignment speaks of.
  void Draw(const Canvas& canvas, Spot reference) const;

 private:
  /// Calls `visit` with each character and its distance from the start. Returns the whole width.
  template <typename Visit>
  int Walk(Visit visit) const;

  int ToPixels(int logicalDistance) const;
  Spot BaseLineStart(Spot reference) const;

  /// Fills the whole width between two heights, which count downwards from the base line.
  void FillBand(const Canvas& canvas, Spot start, Span heights, Pixel pixel) const;

  const Dc& dc_;
  Face& face_;
  std::string_view text_;
  std::span<const int16_t> advances_;
  int width_;
};

}  // namespace zem::gdi
