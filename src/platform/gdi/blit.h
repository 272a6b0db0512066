#pragma once

// Block transfers, with any of the 256 raster operations. From monochrome to colour, black becomes
// the target's text colour and white its background colour; from colour to monochrome, the source's
// background colour becomes white and all else black.

#include "platform/base/geometry.h"
#include "platform/base/handles.h"

namespace zem {

bool PatBlt(DcHandle dc, int x, int y, int width, int height, uint32_t operation);
bool BitBlt(DcHandle dc, int x, int y, int width, int height, DcHandle source, int sourceX,
            int sourceY, uint32_t operation);
/// Mirrors where the signs of the two widths, or of the two heights, differ.
bool StretchBlt(DcHandle dc, int x, int y, int width, int height, DcHandle source, int sourceX,
                int sourceY, int sourceWidth, int sourceHeight, uint32_t operation);

/// Fills with a plain colour, whatever the DC's brush and mix mode.
bool FillSolidRect(DcHandle dc, const Rect& rect, ColorRef color);

}  // namespace zem
