#pragma once

// Drawing and measuring text, in logical units. A Set function returns the previous value.

#include <optional>
#include <span>
#include <string_view>

#include "platform/base/geometry.h"
#include "platform/base/handles.h"
#include "platform/gdi/font.h"

namespace zem {

bool TextOut(DcHandle dc, int x, int y, std::string_view text);
/// `advances`, as far as it goes, gives the distance from each character to the next.
bool ExtTextOut(DcHandle dc, int x, int y, int options, std::optional<Rect> rect,
                std::string_view text, std::span<const int16_t> advances = {});

/// The width in x, which stops at 32767, and the height in y.
Point GetTextExtent(DcHandle dc, std::string_view text);
bool GetTextMetrics(DcHandle dc, TextMetrics& metrics);
bool GetCharWidth(DcHandle dc, int first, int last, std::span<int16_t> widths);
/// Copies at most `size` bytes, with the closing zero. Returns the number of characters.
int GetTextFace(DcHandle dc, int size, std::span<char> buffer);

int SetTextAlign(DcHandle dc, int flags);
int GetTextAlign(DcHandle dc);
int SetTextCharacterExtra(DcHandle dc, int extra);
int GetTextCharacterExtra(DcHandle dc);
/// Spreads `extra` over the first `breaks` blanks of each text. Returns 1.
int SetTextJustification(DcHandle dc, int extra, int breaks);
uint32_t SetMapperFlags(DcHandle dc, uint32_t flags);
Point GetAspectRatioFilter(DcHandle dc);

}  // namespace zem
