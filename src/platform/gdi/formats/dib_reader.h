#pragma once

// Reading device-independent bitmaps, none of whose numbers are to be trusted.

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/gdi/device/color_table.h"
#include "platform/gdi/surface.h"

namespace zem::gdi {

struct Brush;

struct DibLayout {
  int width = 0;
  int height = 0;
  bool topDown = false;
  int bitCount = 0;
  int compression = 0;
  size_t headerBytes = 0;
  size_t colorCount = 0;
  /// 4, or 3 behind the short header of 12 bytes.
  size_t bytesPerColor = 0;

  size_t RowBytes() const { return (static_cast<size_t>(width) * bitCount + 31) / 32 * 4; }
};

/// Nothing unless the header describes a bitmap that we can handle.
std::optional<DibLayout> ReadDibLayout(std::span<const uint8_t> header);

struct Dib : DibLayout {
  /// Under DIB_PAL_COLORS these are palette indices.
  std::vector<ColorRef> colors;
  /// The header and the colour table.
  std::span<const uint8_t> info;

  bool IsBlackAndWhite() const {
    return bitCount == 1 && colors == std::vector{Rgb(0, 0, 0), Rgb(255, 255, 255)};
  }
};

std::optional<Dib> ReadDibInfo(std::span<const uint8_t> info, int usage);

struct DibPixels {
  /// Upright.
  Surface surface;
  /// The bits that they were made from.
  std::span<const uint8_t> bits;
};

/// Decodes so many scan lines. Nothing if the bits end too soon. A picture with more colours than a
/// palette can hold is dithered, for which `colors` tell what the pixels look like.
std::optional<DibPixels> ReadDibPixels(const Dib& dib, std::span<const uint8_t> bits, int lines,
                                       const std::function<Pixel(ColorRef)>& pixelOf,
                                       const Colors& colors);

/// A packed DIB has its bits right behind its colour table. Null if it is malformed.
std::shared_ptr<Brush> BrushFromPackedDib(std::span<const uint8_t> packed, int usage);

}  // namespace zem::gdi
