/*
 * Turns a small line-based text format into an icon's pixels: colour lines bind a letter to a
 * colour, a hotspot line sets the hot spot, and other lines that are not empty are rows of pixels,
 * looked up in the legend as it stands at that point.
 */
#include "platform/user/icon_image.h"

#include <array>
#include <cstdio>
#include <string>

namespace zem::user {

IconImage ParsePicture(std::string_view text) {
  IconImage image;
  std::array<IconPixel, 256> legend{};
  while (!text.empty()) {
    const std::string line(text.substr(0, text.find('\n')));
    // The last line may lack its newline, so the step is capped at what is left.
    text.remove_prefix(std::min(line.size() + 1, text.size()));
    unsigned char letter = 0;
    unsigned char red = 0;
    unsigned char green = 0;
    unsigned char blue = 0;
    int x = 0;
    int y = 0;
    if (std::sscanf(line.c_str(), "color %c %2hhx%2hhx%2hhx", &letter, &red, &green, &blue) == 4) {
      legend[letter] = {IconPixel::Kind::Colored, Rgb(red, green, blue)};
    } else if (std::sscanf(line.c_str(), "hotspot %d %d", &x, &y) == 2) {
      image.hotSpot = {x, y};
    } else if (!line.empty()) {
      if (image.height++ == 0) image.width = static_cast<int>(line.size());
      for (const char c : line) image.pixels.push_back(legend[static_cast<uint8_t>(c)]);
      // The first row sets the width; later ones are cut or filled up to it.
      image.pixels.resize(image.width * image.height);
    }
  }
  return image;
}

}  // namespace zem::user
