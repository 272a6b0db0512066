#pragma once

// Writing device-independent bitmaps.

#include <string>

#include "platform/gdi/device/color_table.h"
#include "platform/gdi/formats/dib_reader.h"

namespace zem::gdi {

/// The colour table for a DIB of that depth, made from pixels that look like `colors`.
std::vector<ColorRef> ChooseDibColors(int bitCount, const Colors& colors);

/// The bits of so many scan lines, counted from the surface's bottom. Pixels become the nearest
/// entries of `table`; columns that the surface lacks are zero.
std::string WriteDibBits(const DibLayout& layout, const Surface& surface, int firstLine, int lines,
                         const Colors& colors, std::span<const ColorRef> table);

/// Blue, green and red, and a zero if `bytesPerColor` is 4.
std::string WriteDibColors(std::span<const ColorRef> table, size_t bytesPerColor);

/// Header, colour table and bits, at 1 or 8 bits a pixel.
std::string PackDib(const Surface& surface, bool monochrome, const Colors& colors);

}  // namespace zem::gdi
