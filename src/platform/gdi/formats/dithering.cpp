#include "platform/gdi/formats/dithering.h"

#include <algorithm>
#include <utility>

namespace zem::gdi {
namespace {

/// Searching the palette for every pixel would be slow, and the error is made up for anyway.
constexpr int kRoughBits = 5;
constexpr int kRoughLevels = 1 << kRoughBits;

// The sixteenths of an error that go to each neighbour.
constexpr int kWhole = 16;
constexpr int kToTheRight = 7;
constexpr int kToTheNextLine[] = {3, 5, 1};

}  // namespace

Ditherer::Ditherer(int width, std::function<Pixel(ColorRef)> pixelOf, const Colors& colors)
    : pixelOf_(std::move(pixelOf)),
      colors_(colors),
      matches_(kRoughLevels * kRoughLevels * kRoughLevels, -1),
      errors_(width + 2) {}

Ditherer::Channels Ditherer::ChannelsOf(ColorRef color) {
  const PaletteEntry entry = EntryOf(color);
  return {entry.red, entry.green, entry.blue};
}

Pixel Ditherer::RoughMatch(Channels color) {
  size_t index = 0;
  for (int& channel : color) {
    const int level = channel >> (8 - kRoughBits);
    index = index * kRoughLevels + level;
    channel = level * UINT8_MAX / (kRoughLevels - 1);
  }
  if (matches_[index] < 0) matches_[index] = pixelOf_(Rgb(color[0], color[1], color[2]));
  return static_cast<Pixel>(matches_[index]);
}

void Ditherer::MatchLine(std::span<const ColorRef> line, Pixel* pixels) {
  std::vector<Channels> errors = std::exchange(errors_, std::vector<Channels>(errors_.size()));
  for (size_t x = 0; x < line.size(); ++x) {
    // A colour that the device has stays clean, so backgrounds and lettering get no speckles.
    Channels wanted = ChannelsOf(line[x]);
    pixels[x] = RoughMatch(wanted);
    if (colors_[pixels[x]] == line[x]) continue;

    for (size_t c = 0; c < wanted.size(); ++c) {
      wanted[c] = std::clamp(wanted[c] + errors[x + 1][c] / kWhole, 0, UINT8_MAX);
    }
    pixels[x] = RoughMatch(wanted);
    const Channels shown = ChannelsOf(colors_[pixels[x]]);
    for (size_t c = 0; c < wanted.size(); ++c) {
      const int error = wanted[c] - shown[c];
      errors[x + 2][c] += kToTheRight * error;
      for (size_t i = 0; i < std::size(kToTheNextLine); ++i) {
        errors_[x + i][c] += kToTheNextLine[i] * error;
      }
    }
  }
}

}  // namespace zem::gdi
