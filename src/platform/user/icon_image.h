#pragma once

#include <string_view>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/base/handles.h"

namespace zem::user {

struct IconPixel {
  enum class Kind : uint8_t { Clear, Colored, Inverting };

  Kind kind = Kind::Clear;
  ColorRef color = 0;

  bool operator==(const IconPixel&) const = default;
};

/// An icon or a cursor.
struct IconImage {
  static constexpr bool IsPossibleSize(int width, int height) {
    constexpr int kLargestSide = 256;
    return width >= 1 && width <= kLargestSide && height >= 1 && height <= kLargestSide;
  }

  int width = 0;
  int height = 0;
  Point hotSpot;
  std::vector<IconPixel> pixels;  ///< Row by row.

  bool operator==(const IconImage&) const = default;
};

/// Reads the text form that resources/desktop/README.md describes.
IconImage ParsePicture(std::string_view text);

/// Null for a bad handle.
const IconImage* FindIconImage(IconHandle icon);

}  // namespace zem::user
