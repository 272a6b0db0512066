#pragma once

// The colour, pen and brush that all drawing statements share. They belong to the program, not to a
// window: each change goes into the DC that is the output DC at that moment.

#include "platform/gdi/palette.h"

namespace zem {

/// Of lines, points, text and patterns.
inline constinit ColorRef gTextColor = PaletteIndex(0);

void SetDrawingColor(ColorRef color);

/// What DEFFILL does: 0 to 36 are patterns, 37 to 42 the stock brushes, 43 to 48 hatches, and all
/// above that solid.
void SetFillStyle(int style);

/// Black on white, and DEFFILL 0, for a window that has just become the output.
void PrepareNewWindow();

/// Takes out of the DC, and deletes, the pen and brush that the statements have made last. For a DC
/// that is about to lose them.
void ReleaseOwnTools(DcHandle dc);

/// A DC that cannot be deleted, such as a window's, keeps its tools too.
void DeleteDcAndOwnTools(DcHandle dc);

/// For the start of a run. The turtle and the FONT description stay as they are.
void ResetGraphicsState();

}  // namespace zem
