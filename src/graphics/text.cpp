// Text at a place of the program's choosing, and the text cursor that PRINT uses.

#include "platform/gdi/text.h"

#include "graphics/arguments.h"
#include "graphics/graphics_handlers.h"
#include "graphics/graphics_state.h"
#include "platform/base/constants.h"
#include "platform/gdi/dc.h"
#include "platform/user/drawing.h"
#include "platform/user/system_look.h"
#include "strings/string_stack.h"

namespace zem::graphics {
namespace {

constexpr size_t kMaxGrayTextLength = 219;

void Text(Cursors& cursors) {
  const std::string_view text = PopStringView(cursors);
  const auto [x, y] = PopWords<2>(cursors);
  // The arguments are taken off the stack even if there is nothing to draw.
  if (!text.empty()) TextOut(gOutputDc, x, y, text);
}

void GrayText(Cursors& cursors) {
  // Longer text is cut off at this length without an error.
  const std::string_view text = PopStringView(cursors).substr(0, kMaxGrayTextLength);
  const auto [x, y] = PopWords<2>(cursors);
  SetTextColor(gOutputDc, GetSysColor(COLOR_GRAYTEXT));
  TextOut(gOutputDc, x, y, text);
  // The DC gets the shared colour back, because Text sets none of its own and would go on in gray.
  SetTextColor(gOutputDc, gTextColor);
}

// DRAWTEXT left, top, right, bottom, text$, format
void FormattedText(Cursors& cursors) {
  const uint16_t format = PopWord(cursors);
  const std::string_view text = PopStringView(cursors);
  const auto [left, top, right, bottom] = PopWords<4>(cursors);
  Rect area(left, top, right, bottom);
  // Nothing is drawn if even one coordinate is negative, for example a left edge of -1.
  if (std::min({left, top, right, bottom}) >= 0) DrawText(gOutputDc, text, area, format);
}

// TXTLEN(text$)
void TextWidth(Cursors& cursors) {
  // Only the low word of the width is returned, so the result stays within 0 to 65535.
  cursors.PushLong(LowWord(GetTextExtent(gOutputDc, PopStringView(cursors)).x));
}

// HTAB and VTAB
template <auto kAxis, auto kCellSize>
void MoveTextCursor(Cursors& cursors) {
  ProgramWindow& window = CurrentWindow();
  // Cells are counted from 0: with characters 8 pixels wide, HTAB 10 puts the cursor at pixel 80.
  // The product is cut to 16 bits.
  window.textCursor.*kAxis = static_cast<int16_t>(PopWord(cursors) * window.*kCellSize);
}

// CRSCOL and CRSLIN
template <auto kAxis, auto kCellSize>
void ReadTextCursor(Cursors& cursors) {
  const ProgramWindow& window = CurrentWindow();
  // Without a current window or a known cell size the answer is 0, which also keeps the division
  // below from dividing by zero. Otherwise a position inside a cell counts as that cell: pixel 85
  // at a width of 8 gives 10.
  const bool hasCells = gCurrentHwnd && window.*kCellSize != 0;
  cursors.PushLong(hasCells ? LowWord(window.textCursor.*kAxis) / window.*kCellSize : 0);
}

}  // namespace

void InstallTextHandlers(HandlerTable& table) {
  table.Add({
      {TK_TEXT, Text},
      {TK_GRAYTEXT, GrayText},
      {TK_DRAWTEXT, FormattedText},
      {TK_TXTLEN, TextWidth},
      {TK_HTAB, MoveTextCursor<&Point::x, &ProgramWindow::charWidth>},
      {TK_VTAB, MoveTextCursor<&Point::y, &ProgramWindow::lineHeight>},
      {TK_CRSCOL, ReadTextCursor<&Point::x, &ProgramWindow::charWidth>},
      {TK_CRSLIN, ReadTextCursor<&Point::y, &ProgramWindow::lineHeight>},
  });
}

}  // namespace zem::graphics
