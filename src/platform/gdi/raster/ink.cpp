/*
 * Reduces each raster operation to one keep mask and one flip mask per pattern row, then applies
 * them eight pixels at a time.
 */
#include "platform/gdi/raster/ink.h"

#include <cstring>

#include "platform/base/constants.h"

namespace zem::gdi {

Tile Tile::Solid(Pixel pixel) {
  Tile tile;
  tile.rows.fill(Repeat(pixel));
  return tile;
}

Ink::Ink(Pixel pixel) {
  flip_.fill(Repeat(pixel));
}

Ink::Ink(const Tile& tile, int mix) {
  // A mode's number, less one, is its truth table, indexed by 2 * colour + surface.
  const unsigned table = mix - R2_BLACK;
  for (int y = 0; y < kPatternSize; ++y) {
    const Octet overZeros = Choose(tile.rows[y], TruthMask(table, 2), TruthMask(table, 0));
    const Octet overOnes = Choose(tile.rows[y], TruthMask(table, 3), TruthMask(table, 1));
    // R2_COPYPEN is 13, so its table is 1100 in binary: both results equal the colour, keep is 0
    // and flip is the colour. For R2_XORPEN they are opposites, so keep is all ones.
    keep_[y] = (overZeros ^ overOnes) | tile.holes[y];
    flip_[y] = overZeros & ~tile.holes[y];
  }
}

void Ink::PaintRow(Pixel* row, int left, int right, int y) const {
  // Rotation puts the pixel for `left` in the lowest byte. Steps of eight then need no new masks.
  const Octet keep = std::rotr(keep_[y & 7], 8 * (left & 7));
  const Octet flip = std::rotr(flip_[y & 7], 8 * (left & 7));
  if (keep == 0 && flip == Repeat(static_cast<Pixel>(flip))) {
    std::memset(row + left, static_cast<Pixel>(flip), right - left);
    return;
  }

  int x = left;
  for (; x + kPatternSize <= right; x += kPatternSize) {
    Store<Octet>(row + x, (Load<Octet>(row + x) & keep) ^ flip);
  }
  for (; x < right; ++x) PaintPixel(row, x, y);
}

}  // namespace zem::gdi
