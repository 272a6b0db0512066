#pragma once

// Rectangles and formatted text on any device context.

#include <functional>
#include <span>
#include <string_view>

#include "platform/base/geometry.h"
#include "platform/base/handles.h"

namespace zem {

bool FillRect(DcHandle dc, const Rect& rect, BrushHandle brush);
bool FrameRect(DcHandle dc, const Rect& rect, BrushHandle brush);
void InvertRect(DcHandle dc, const Rect& rect);

/// Drawing it again removes it.
void DrawFocusRect(DcHandle dc, const Rect& rect);

/// Returns the height of the text. Only DT_CALCRECT changes the rectangle.
int DrawText(DcHandle dc, std::string_view text, Rect& rect, uint16_t format);

// Without tab stops there is one every eight characters; a single one repeats. The results hold
// the width in the low word and the height in the high word.
uint32_t TabbedTextOut(DcHandle dc, int x, int y, std::string_view text,
                       std::span<const int16_t> tabStops, int tabOrigin);
uint32_t GetTabbedTextExtent(DcHandle dc, std::string_view text, std::span<const int16_t> tabStops);

/// The font that is selected into the DC.
FontHandle FontOf(DcHandle dc);

/// Draws every other pixel of the text with the brush. If there is an `output` function, that draws
/// in place of TextOut, at 0,0 of the DC that it is given. A size of 0 is that of the text.
bool GrayString(DcHandle dc, BrushHandle brush, const std::function<bool(DcHandle)>& output,
                std::string_view text, int x, int y, int width, int height);

}  // namespace zem
