#pragma once

// What a window system needs of the drawing layer beyond the functions that programs call.
// GDI's handles lie below 33 (stock objects) and from 0x4000 to 0x7FFF. No stock brush has a handle
// that could be taken for a system colour plus one.

#include <array>
#include <memory>
#include <optional>

#include "platform/base/handles.h"
#include "platform/gdi/region.h"
#include "platform/gdi/surface.h"

namespace zem {

/// Where a window's DC draws.
struct DcTarget {
  /// Without a surface the DC works but draws nothing.
  std::shared_ptr<Surface> surface;
  /// Where device point (0, 0) lies on the surface.
  Point origin;
  /// What may be drawn on, in the surface's coordinates. For painting, cut it to the update region.
  Region visible;
  /// Where device point (0, 0) lies on the screen, for GetDCOrg.
  Point screenOrigin;
};

/// The DC lasts, with all its settings, until DestroyWindowDc. DeleteDC refuses it.
DcHandle CreateWindowDc(DcTarget target);
void DestroyWindowDc(DcHandle dc);

/// Follows the window when it moves, changes size, or is covered. All settings stay, the clipping
/// region too.
void AimWindowDc(DcHandle dc, DcTarget target);

/// The screen as GetDeviceCaps reports it and CreateDC("DISPLAY") draws on it; its size is read
/// from the surface each time. Until this is called the screen is 1024 x 768.
void SetScreenSurface(std::shared_ptr<Surface> screen);

/// What each Pixel looks like.
const std::array<ColorRef, 256>& SystemPaletteColors();

/// Changes whenever SystemPaletteColors does; the whole screen must then be presented again.
uint32_t SystemPaletteVersion();

/// The listener hears of each palette that has changed the system palette from the foreground, with
/// the DC that it was realised in. What it realises in reply goes to the background.
void SetPaletteListener(void (*listener)(DcHandle));

/// Exact for the 20 static colours, which no palette displaces. Until a program realises a palette
/// it is also exact for every mixture of multiples of 51, and for the greys that are multiples of 8
/// (but 160).
Pixel NearestPixel(ColorRef color);

/// The value behind a region handle, to read or to assign; null if it is not a region.
Region* FindRegion(RegionHandle region);
RegionHandle CreateRegionObject(Region region);

/// Moves the pixels of `scroll` by (dx, dy), touching only those in `clip`. All is in logical
/// units, and a missing rectangle stands for everything. Returns, in device coordinates, what is
/// left to be painted: the uncovered area, and whatever would have come from where the DC cannot
/// see.
std::optional<Region> ScrollPixels(DcHandle dc, int dx, int dy, std::optional<Rect> scroll,
                                   std::optional<Rect> clip);

}  // namespace zem
