#pragma once

// Logical palettes, and how they get their colours into the system palette.

#include <span>

#include "platform/base/geometry.h"
#include "platform/base/handles.h"

namespace zem {

struct PaletteEntry {
  uint8_t red = 0;
  uint8_t green = 0;
  uint8_t blue = 0;
  uint8_t flags = 0;
};
static_assert(sizeof(PaletteEntry) == 4);

constexpr ColorRef PaletteIndex(uint16_t index) {
  return 0x01000000 | index;
}

constexpr ColorRef PaletteRgb(uint8_t red, uint8_t green, uint8_t blue) {
  return 0x02000000 | Rgb(red, green, blue);
}

/// A program's LOGPALETTE is a version word, the count, and these entries.
PaletteHandle CreatePalette(std::span<const PaletteEntry> entries);
bool ResizePalette(PaletteHandle palette, int count);

// These work on `count` entries, or as many as both sides have, and return how many that was.
int GetPaletteEntries(PaletteHandle palette, int first, int count, std::span<PaletteEntry> entries);
int SetPaletteEntries(PaletteHandle palette, int first, int count,
                      std::span<const PaletteEntry> entries);
/// Changes only PC_RESERVED entries, and with them at once what is on the screen.
int AnimatePalette(PaletteHandle palette, int first, int count,
                   std::span<const PaletteEntry> entries);
int GetSystemPaletteEntries(DcHandle dc, int first, int count, std::span<PaletteEntry> entries);

/// A background palette takes no place in the system palette that another palette holds.
PaletteHandle SelectPalette(DcHandle dc, PaletteHandle palette, bool background);
PaletteHandle GetDcPalette(DcHandle dc);
/// Returns the number of entries of the system palette that changed.
int RealizePalette(DcHandle dc);
/// Realises the palette's first entries, which are a new picture's, at the least cost to what has
/// been drawn already. A pixel that loses its colour gets the closest one that is left.
void RealizePictureColors(DcHandle dc, int count);
/// Translates the visible pixels to what came closest to them before the last realisation.
int UpdateColors(DcHandle dc);

int GetNearestPaletteIndex(PaletteHandle palette, ColorRef color);
ColorRef GetNearestColor(DcHandle dc, ColorRef color);

int SetSystemPaletteUse(DcHandle dc, int use);
int GetSystemPaletteUse(DcHandle dc);

}  // namespace zem
