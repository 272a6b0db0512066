#pragma once

#include <vector>

#include "platform/gdi/device/color_table.h"
#include "platform/gdi/device/object_table.h"

namespace zem::gdi {

/// How many pixels there are of each value.
using PixelCounts = std::array<uint64_t, kColorCount>;

/// A program's colours, and the places in the system palette that it holds for them. A place that
/// nobody holds has its default colour.
class Palette : public ObjectOfKind<Kind::Palette> {
 public:
  explicit Palette(std::span<const PaletteEntry> entries);
  ~Palette() override;

  std::span<const PaletteEntry> Entries() const { return entries_; }
  void Resize(size_t count);
  /// Shows on the screen with the next Realize.
  void SetEntry(size_t index, PaletteEntry entry);
  void Animate(size_t index, PaletteEntry entry);

  size_t NearestIndex(ColorRef color) const;

  /// An index beyond the last stands for the first.
  ColorRef ColorAt(size_t index) const;
  Pixel PixelAt(size_t index, const ColorTable& device) {
    if (pixelsVersion_ != device.Version()) MatchPixels(device);
    return pixels_[index < pixels_.size() ? index : 0];
  }

  /// Returns the number of colours of the system palette that changed.
  int Realize(bool background);
  /// Finds places for the first entries alone, and takes those that the fewest pixels show.
  void RealizeFirst(size_t count, const PixelCounts& shown);

 private:
  void MatchPixels(const ColorTable& device);
  void ReleasePlaces();
  /// The places that may be given new colours, the most dispensable last.
  std::vector<Pixel> SparePlaces(size_t count, const PixelCounts& shown) const;

  /// Never empty.
  std::vector<PaletteEntry> entries_;
  std::vector<Pixel> pixels_;
  /// The version of the colour table that `pixels_` was made for.
  uint32_t pixelsVersion_ = 0;
  /// The version of the system palette that RealizeFirst left, until an entry changes. Realising
  /// all entries then would only take the places that it has spared.
  uint32_t settledVersion_ = 0;
};

/// The system palette as it was before the last Realize that changed it.
const Colors& ColorsBeforeRealizing();

/// SYSPAL_NOSTATIC lets palettes take the places of all static colours but black and white.
/// SYSPAL_STATIC brings them back. Returns the previous use.
int UseSystemPalette(int use);
int SystemPaletteUse();

}  // namespace zem::gdi
