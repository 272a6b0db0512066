/*
 * Moves pixels from a surface to a canvas by clipping the target, picking the source pixels and
 * combining them row by row. Equal signed lengths take the unscaled path, which reads the source
 * directly unless it overlaps the target. Other transfers first build a scaled surface. Apart from
 * a plain scroll, both paths end in Combine, which maps the colours before it applies the raster
 * operation.
 */
#include "platform/gdi/raster/transfer.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace zem::gdi {
namespace {

// Start 10 with length -4 covers 6 to 10, the end excluded.
Span Covered(Stretch axis) {
  return {std::min(axis.start, axis.start + axis.length),
          std::max(axis.start, axis.start + axis.length)};
}

/// Which source pixels each target pixel stands for, along one axis.
class Sampling {
 public:
  /// Only targets that are in `wanted` and have a source from 0 to `sourceSize` are kept.
  Sampling(Stretch target, Stretch source, Span wanted, int sourceSize) {
    const Span to = Covered(target);
    const Span from = Covered(source);
    const int64_t targets = std::abs(target.length);
    const int64_t sources = std::abs(source.length);
    // Two negative lengths cancel out; only differing signs mirror the picture.
    const bool mirrored = (target.length < 0) != (source.length < 0);
    for (int at = std::max(to.left, wanted.left); at < std::min(to.right, wanted.right); ++at) {
      // The index counts from the edge of the whole target, not of the wanted part, so clipping
      // does not change which source a pixel gets.
      const int64_t index = mirrored ? to.right - 1 - at : at - to.left;
      // Ten sources on four targets give the spans 0-2, 2-5, 5-7 and 7-10. The product is 64 bits
      // wide so that it cannot overflow. A target length of zero never gets here, as the loop then
      // has no rounds.
      const int first = from.left + static_cast<int>(index * sources / targets);
      const int end = from.left + static_cast<int>((index + 1) * sources / targets);
      // Sources move in one direction along the targets, so those kept are contiguous and
      // firstTarget_ plus an index is enough to find them.
      if (first < 0 || first >= sourceSize) continue;
      if (sources_.empty()) firstTarget_ = at;
      // When enlarging, `end` can equal `first`; the clamp gives every target at least one source
      // pixel.
      sources_.push_back({first, std::clamp(end, first + 1, sourceSize)});
    }
  }

  Span Targets() const { return {firstTarget_, firstTarget_ + static_cast<int>(sources_.size())}; }
  // `target` must lie within Targets(); nothing checks it here.
  Span SourcesOf(int target) const { return sources_[target - firstTarget_]; }

 private:
  int firstTarget_ = 0;
  std::vector<Span> sources_;
};

Pixel Sample(const Surface& source, Span columns, Span rows, std::optional<Pixel> dominant) {
  // The loop runs only if there is a dominant value. Otherwise, or if that value does not occur,
  // the first pixel of the block stands for all of it.
  for (int y = rows.left; dominant && y < rows.right; ++y) {
    const Pixel* row = source.Row(y);
    if (std::count(row + columns.left, row + columns.right, *dominant) > 0) return *dominant;
  }
  return source.Row(rows.left)[columns.left];
}

/// Transfers without scaling. `offset` leads from a target pixel to its source.
void Combine(const Canvas& canvas, Box area, const Surface& source, Spot offset,
             const Transfer& transfer) {
  Surface& target = canvas.Pixels();
  std::vector<Pixel> recolored;
  canvas.ForEachPiece(area, [&](Rect piece) {
    const int width = piece.Width();
    for (int y = piece.top; y < piece.bottom; ++y) {
      const Pixel* from = source.Row(y + offset.y) + (piece.left + offset.x);
      if (transfer.colors) {
        recolored.resize(width);
        std::transform(from, from + width, recolored.data(),
                       [&](Pixel pixel) { return (*transfer.colors)[pixel]; });
        from = recolored.data();
      }
      // The pattern is fetched for the piece's own left edge, so it stays aligned however the
      // canvas is cut into pieces.
      transfer.operation.Apply(target.Row(y) + piece.left, from, width,
                               transfer.pattern.At(piece.left, y));
    }
    target.AddDamage(piece);
  });
}

void TransferUnscaled(const Canvas& canvas, Rect wanted, const Surface& source,
                      const Transfer& transfer) {
  const Spot offset{transfer.sourceX.start - transfer.targetX.start,
                    transfer.sourceY.start - transfer.targetY.start};
  // The source's bounds are moved into target coordinates before they are cut. With an offset of
  // 5, a source of 0 to 100 can serve targets -5 to 95.
  const Rect area = Box::Of(source.Bounds()).Moved(Spot{} - offset).ClippedTo(wanted);
  if (area.IsEmpty()) return;
  const Rect from = Box::Of(area).Moved(offset).ClippedTo(source.Bounds());
  // Reading straight from the source is possible only if writing cannot change pixels that are
  // still to be read.
  if (&source != &canvas.Pixels() || from.Intersected(area).IsEmpty()) {
    return Combine(canvas, Box::Of(area), source, offset, transfer);
  }

  // The two overlap. Scrolling one rectangle needs no copy to be made first.
  bool inOnePiece = false;
  // A piece equal to the whole area means that clipping takes nothing away, so the block can be
  // moved as one rectangle.
  canvas.ForEachPiece(Box::Of(area), [&](Rect piece) { inOnePiece = piece == area; });
  if (inOnePiece && transfer.operation.IsCopy() && !transfer.colors) {
    return canvas.Pixels().Copy(area.TopLeft(), source, from);
  }
  Surface copy(area.Width(), area.Height());
  copy.Copy({0, 0}, source, from);
  // Pixel (0, 0) of the copy belongs to the area's top left corner, hence the new offset.
  Combine(canvas, Box::Of(area), copy, {-area.left, -area.top}, transfer);
}

void TransferScaled(const Canvas& canvas, Rect wanted, const Surface& source,
                    const Transfer& transfer) {
  const Sampling columns(transfer.targetX, transfer.sourceX, {wanted.left, wanted.right},
                         source.Width());
  const Sampling rows(transfer.targetY, transfer.sourceY, {wanted.top, wanted.bottom},
                      source.Height());
  const Box area{columns.Targets().left, rows.Targets().left, columns.Targets().right,
                 rows.Targets().right};
  if (area.IsEmpty()) return;

  // The whole area is sampled before the canvas is written, so a source that is the canvas's own
  // surface does no harm.
  Surface scaled(area.Width(), area.Height());
  for (int y = area.top; y < area.bottom; ++y) {
    Pixel* row = scaled.Row(y - area.top);
    for (int x = area.left; x < area.right; ++x) {
      *row++ = Sample(source, columns.SourcesOf(x), rows.SourcesOf(y), transfer.dominant);
    }
  }
  Combine(canvas, area, scaled, {-area.left, -area.top}, transfer);
}

}  // namespace

void RasterOperation::Apply(Pixel* target, const Pixel* source, int count, Octet pattern) const {
  if (IsCopy()) {
    std::memcpy(target, source, count);
    return;
  }
  // With the pattern known, four cases of source and target remain.
  Octet cases[4];
  for (int i = 0; i < 4; ++i) {
    // Bit i of the table holds the result without the pattern, bit 4 + i the one with it, where i
    // is 2 * source + target. For table 0xEE the cases come out as 0, 1, 1, 1 whatever the
    // pattern, which makes the result source or target.
    cases[i] = Choose(pattern, TruthMask(table_, 4 + i), TruthMask(table_, i));
  }
  const auto combine = [&](Octet from, Octet to) {
    return Choose(from, Choose(to, cases[3], cases[2]), Choose(to, cases[1], cases[0]));
  };

  int x = 0;
  for (; x + kPatternSize <= count; x += kPatternSize) {
    Store<Octet>(target + x, combine(Load<Octet>(source + x), Load<Octet>(target + x)));
  }
  for (; x < count; ++x) {
    // The remaining pixels go one at a time, spread over all bytes so that the byte in step with
    // the pattern can be picked: pixel 10 takes byte 2.
    target[x] = static_cast<Pixel>(combine(Repeat(source[x]), Repeat(target[x])) >> 8 * (x & 7));
  }
}

void TransferPixels(const Canvas& canvas, const Surface& source, const Transfer& transfer) {
  const Span columns = Covered(transfer.targetX);
  const Span rows = Covered(transfer.targetY);
  const Rect wanted =
      Box{columns.left, rows.left, columns.right, rows.right}.ClippedTo(canvas.Bounds());
  if (wanted.IsEmpty() || transfer.sourceX.length == 0 || transfer.sourceY.length == 0) return;

  // The lengths are compared with their signs. 10 onto -10 is a mirrored transfer and must go
  // through the scaled path, while -10 onto -10 is a plain move.
  const bool sameSize = transfer.targetX.length == transfer.sourceX.length &&
                        transfer.targetY.length == transfer.sourceY.length;
  (sameSize ? TransferUnscaled : TransferScaled)(canvas, wanted, source, transfer);
}

}  // namespace zem::gdi
