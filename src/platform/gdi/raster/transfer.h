#pragma once

// Moving blocks of pixels from a surface onto a canvas.

#include <array>
#include <optional>

#include "platform/gdi/raster/canvas.h"

namespace zem::gdi {

/// How pattern, source and target combine, bit by bit.
class RasterOperation {
 public:
  /// The third byte of an operation's code is its truth table, indexed by 4 * pattern + 2 * source
  /// + target.
  explicit RasterOperation(uint32_t code) : table_(code >> 16 & 0xFF) {}

  bool UsesPattern() const { return table_ >> 4 != (table_ & 0x0F); }
  bool UsesSource() const { return (table_ >> 2 & 0x33) != (table_ & 0x33); }
  bool IsCopy() const { return table_ == 0xCC; }

  /// The R2_ mode that does the same, for an operation that uses no source.
  int AsMix() const { return static_cast<int>((table_ & 3) | (table_ >> 2 & 0x0C)) + 1; }

  void Apply(Pixel* target, const Pixel* source, int count, Octet pattern) const;

 private:
  unsigned table_;
};

using PixelMap = std::array<Pixel, 256>;

/// One axis of a transfer. A negative length runs backwards from the pixel before `start`.
struct Stretch {
  int start = 0;
  int length = 0;
};

struct Transfer {
  Stretch targetX, targetY;
  Stretch sourceX, sourceY;
  RasterOperation operation;
  Tile pattern;
  /// What the source's pixels become before they are combined.
  std::optional<PixelMap> colors;
  /// When shrinking, a source pixel of this value prevails over those that share its target.
  std::optional<Pixel> dominant;
};

/// The source may be the canvas's own surface. Target pixels whose source lies outside it stay.
void TransferPixels(const Canvas& canvas, const Surface& source, const Transfer& transfer);

}  // namespace zem::gdi
