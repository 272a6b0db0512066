#pragma once

// Showing a picture that has more colours than the device.

#include <array>
#include <functional>
#include <span>
#include <vector>

#include "platform/gdi/device/color_table.h"

namespace zem::gdi {

/// Matches a picture's lines one after the other, and makes up for each pixel's error in the
/// pixels beside it and in the next line.
class Ditherer {
 public:
  /// `pixelOf` finds the nearest pixel, and `colors` tell what that looks like.
  Ditherer(int width, std::function<Pixel(ColorRef)> pixelOf, const Colors& colors);

  /// The line has the width that was given.
  void MatchLine(std::span<const ColorRef> line, Pixel* pixels);

 private:
  /// Red, green and blue.
  using Channels = std::array<int, 3>;

  static Channels ChannelsOf(ColorRef color);
  Pixel RoughMatch(Channels color);

  std::function<Pixel(ColorRef)> pixelOf_;
  const Colors& colors_;
  /// By the upper bits of the channels; negative until it has been asked for.
  std::vector<int16_t> matches_;
  /// In sixteenths, with one more element at either end.
  std::vector<Channels> errors_;
};

}  // namespace zem::gdi
