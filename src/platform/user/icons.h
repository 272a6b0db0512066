#pragma once

// Icons and the shapes of cursors, which are the same kind of thing.

#include <cstdint>
#include <span>

#include "platform/base/handles.h"
#include "platform/base/resource_name.h"

namespace zem {

// The null module has the IDC_ and IDI_ shapes, and any other the application's icon, number 1.
// These are shared and never destroyed.
CursorHandle LoadCursor(ModuleHandle module, const ResourceName& name);
IconHandle LoadIcon(ModuleHandle module, const ResourceName& name);

// Rows of both masks are padded to whole words. An icon has 1, 4 or 8 bits to a pixel.
CursorHandle CreateCursor(ModuleHandle instance, int hotSpotX, int hotSpotY, int width, int height,
                          std::span<const uint8_t> andBits, std::span<const uint8_t> xorBits);
IconHandle CreateIcon(ModuleHandle instance, int width, int height, int planes, int bitsPerPixel,
                      std::span<const uint8_t> andBits, std::span<const uint8_t> xorBits);

bool DestroyCursor(CursorHandle cursor);
bool DestroyIcon(IconHandle icon);
bool DrawIcon(DcHandle dc, int x, int y, IconHandle icon);

}  // namespace zem
