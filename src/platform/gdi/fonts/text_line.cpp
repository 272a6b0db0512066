/*
 * Lays out a string along a base line that may be turned, and paints its background, glyphs,
 * underline and strikeout. Walk alone adds up the spacing: the constructor runs it for the width
 * and Draw runs it again for the positions, so the DC's state must not change in between. The DC,
 * the text and the advances are only referred to and must outlive the object.
 */
#include "platform/gdi/fonts/text_line.h"

#include "platform/gdi/fonts/catalog.h"
#include "platform/gdi/raster/polygon.h"

namespace zem::gdi {
namespace {

void DrawGlyph(const Canvas& canvas, const Glyph& glyph, Spot at, Pixel pixel) {
  canvas.ForEachPiece(glyph.bounds.Moved(at), [&](Rect piece) {
    Surface& surface = canvas.Pixels();
    surface.AddDamage(piece);
    Pixel* const pixels = surface.Row(0);
    const ptrdiff_t stride = surface.Width();
    for (const Glyph::Run run : glyph.runs) {
      const int y = at.y + run.y;
      if (y < piece.top || y >= piece.bottom) continue;
      const int left = std::max<int>(at.x + run.left, piece.left);
      const int right = std::min<int>(at.x + run.right, piece.right);
      // Most runs are a pixel or two; working inwards from both ends keeps this from being a call.
      Pixel* const row = pixels + y * stride;
      for (int first = left, last = right - 1; first <= last; ++first, --last) {
        row[first] = row[last] = pixel;
      }
    }
  });
}

}  // namespace

template <typename Visit>
int TextLine::Walk(Visit visit) const {
  const DcState& state = dc_.state;
  const int characterExtra = ToPixels(state.characterExtra);
  int breakExtra = ToPixels(state.breakExtra);
  int breaksLeft = state.breakCount;
  int distance = 0;
  for (size_t i = 0; i < text_.size(); ++i) {
    visit(text_[i], distance);
    distance += characterExtra;
    distance += i < advances_.size() ? ToPixels(advances_[i]) : face_.Advance(text_[i]);
    if (text_[i] == ' ' && breaksLeft > 0) {
      // Each break takes its part of what is left, so rounding loses nothing: 7 pixels over 3
      // breaks go out as 2, 2 and 3.
      const int share = breakExtra / breaksLeft--;
      breakExtra -= share;
      distance += share;
    }
    // Clamped at each step, so that a long text cannot overflow the sum.
    distance = std::clamp(distance, -kPlaneLimit, kPlaneLimit);
  }
  return distance;
}

// width_ has to stay the last member, because Walk reads the others.
TextLine::TextLine(const Dc& dc, std::string_view text, std::span<const int16_t> advances)
    : dc_(dc),
      face_(FaceOf(dc)),
      text_(text),
      advances_(advances),
      width_(Walk([](char, int) {})) {}

int TextLine::ToPixels(int logicalDistance) const {
  // A mapping may mirror the axis, yet spacing must still run along the text, so only the size is
  // converted and the sign is kept.
  const int pixels = std::abs(dc_.state.mapping.SizeToDevice({logicalDistance, 0}).x);
  return logicalDistance < 0 ? -pixels : pixels;
}

Spot TextLine::BaseLineStart(Spot reference) const {
  // TA_CENTER includes the bit of TA_RIGHT, and TA_BASELINE that of TA_BOTTOM, so each serves as
  // the mask for its direction.
  const int horizontal = dc_.state.textAlign & TA_CENTER;
  const int vertical = dc_.state.textAlign & TA_BASELINE;
  const int back = horizontal == TA_CENTER ? width_ / 2 : horizontal == TA_RIGHT ? width_ : 0;
  const int down = vertical == TA_BASELINE ? 0
                   : vertical == TA_BOTTOM ? -face_.Metrics().descent
                                           : face_.Metrics().ascent;
  return reference + face_.Turn(-back, down);
}

void TextLine::FillBand(const Canvas& canvas, Spot start, Span heights, Pixel pixel) const {
  const Ink ink(pixel);
  const Spot first = start + face_.Turn(0, heights.left);
  const Spot opposite = start + face_.Turn(width_, heights.right);
  if (face_.Request().angle == 0) return canvas.Fill(Box::Between(first, opposite), ink);

  // The corners go round the edge; in another order the sides would cross.
  const Outline corners = {first, start + face_.Turn(width_, heights.left), opposite,
                           start + face_.Turn(0, heights.right)};
  ScanPolygons({&corners, 1}, ALTERNATE, canvas.Bounds(),
               [&](int y, Span span) { canvas.FillRow(y, span, ink); });
}

void TextLine::Draw(const Canvas& canvas, Spot reference) const {
  if (canvas.Bounds().IsEmpty()) return;
  const DcState& state = dc_.state;
  const TextMetrics& metrics = face_.Metrics();
  const Spot start = BaseLineStart(reference);
  if (state.backMode == OPAQUE) {
    FillBand(canvas, start, {-metrics.ascent, metrics.descent}, dc_.PixelOf(state.backColor));
  }

  const Pixel pixel = dc_.PixelOf(state.textColor);
  // Characters far outside are skipped before GlyphOf renders them. The margin leaves room for
  // glyphs that reach out from their start at any angle: 56 pixels for a height of 16 and a width
  // of 12.
  const Box nearCanvas =
      Box::Of(canvas.Bounds()).Inflated(2 * (metrics.height + metrics.maxCharWidth));
  Walk([&](char character, int distance) {
    const Spot at = start + face_.Turn(distance, 0);
    if (nearCanvas.Contains(at)) DrawGlyph(canvas, face_.GlyphOf(character), at, pixel);
  });

  const int thickness = std::max(metrics.height / 20, 1);
  if (state.font->log.underline != 0) {
    const int top = metrics.descent / 3;
    FillBand(canvas, start, {top, top + thickness}, pixel);
  }
  if (state.font->log.strikeOut != 0) {
    // Negative heights lie above the base line: an ascent of 12 starts the bar at -4.
    const int top = -metrics.ascent / 3;
    FillBand(canvas, start, {top, top + thickness}, pixel);
  }
}

}  // namespace zem::gdi
