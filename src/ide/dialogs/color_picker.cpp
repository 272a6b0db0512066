/*
 * Lets the user give each of four colour slots one of twenty swatches. Handle is fed the dialog's
 * messages; scrolling and clicking on the strip both end in Pick, which changes the copy in
 * colors_, moves the bar and has the samples repainted. Which slot is meant is not stored but
 * asked of the list each time. WM_INITDIALOG must come before any choice, as it fills the list and
 * sets the bar's range.
 */
#include "ide/dialogs/color_picker.h"

#include "platform/base/constants.h"
#include "platform/base/far_buffer.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/palette.h"
#include "platform/gdi/text.h"
#include "platform/user/controls/scroll_bar.h"
#include "platform/user/dialogs/dialog.h"
#include "platform/user/drawing.h"
#include "platform/user/painting.h"
#include "platform/user/system_look.h"
#include "platform/user/window_position.h"

namespace zem::ide {
namespace {

/// The samples and the strip are hidden controls, which only say where to paint.
enum Control { kSlotList = 3, kBlockSample = 13, kTextSample = 14, kStrip = 18, kScrollBar = 48 };

// An entry's place in the list is cast to a ColorSlot, so the names must keep the order of that
// enum.
constexpr std::string_view kSlotNames[kColorSlotCount] = {"Text Color", "Text Background",
                                                          "Block Color", "Block Background"};
constexpr int kSwatchCount = 20;
constexpr int kSwatchOfOtherColors = 11;
constexpr Point kSampleTextOffset = {14, 2};

ColorRef SwatchColor(int index) {
  // Resolves the palette index to the colour the screen really shows, so that SwatchOf can compare
  // by value.
  return GetNearestColor(ScopedDc({}), PaletteIndex(index));
}

int SwatchOf(ColorRef color) {
  for (int index = 0; index < kSwatchCount; ++index) {
    if (SwatchColor(index) == color) return index;
  }
  return kSwatchOfOtherColors;
}

void PaintSample(DcHandle dc, Rect area, std::string_view text, ColorRef ink, ColorRef paper) {
  SetTextColor(dc, ink);
  SetBkColor(dc, paper);
  const Point start = area.TopLeft() + kSampleTextOffset;
  // ETO_OPAQUE fills the whole area with the paper colour, so no separate erasing is needed.
  ExtTextOut(dc, start.x, start.y, ETO_OPAQUE | ETO_CLIPPED, area, text);
}

}  // namespace

bool ColorPicker::Handle(WindowHandle dialog, uint16_t message, uint16_t wParam, uint32_t lParam) {
  // Kept up to date before anything else, because all the helpers below reach the controls through
  // it.
  dialog_ = dialog;
  if (message == WM_INITDIALOG) SetUp();
  if (message == WM_PAINT) Paint();
  if (message == WM_HSCROLL) OnScroll(wParam, LowWord(lParam));
  if (message == WM_LBUTTONDOWN) OnClick(Point::Unpack(lParam));
  if (message == WM_COMMAND && wParam == kSlotList && HighWord(lParam) == CBN_SELCHANGE) {
    SetColorScrollPos();
  }
  // Only WM_PAINT is finished here, as Paint has validated the window; the rest goes on to the
  // dialog's own procedure.
  return message == WM_PAINT;
}

void ColorPicker::SetUp() {
  for (const std::string_view name : kSlotNames) {
    SendDlgItemMessage(dialog_, kSlotList, CB_ADDSTRING, 0, FarBuffer::OfText(name).Address());
  }
  SendDlgItemMessage(dialog_, kSlotList, CB_SETCURSEL, kTextColor, 0);
  SetScrollRange(GetDlgItem(dialog_, kScrollBar), SB_CTL, 0, kSwatchCount - 1, false);
  // CB_SETCURSEL sends no CBN_SELCHANGE, so the bar has to be set by hand.
  SetColorScrollPos();
}

ColorSlot ColorPicker::SelectedSlot() const {
  const uint32_t selection = SendDlgItemMessage(dialog_, kSlotList, CB_GETCURSEL, 0, 0);
  // With nothing selected the list answers CB_ERR, which is huge as an unsigned number and so
  // falls back to the text colour.
  return selection < kColorSlotCount ? static_cast<ColorSlot>(selection) : kTextColor;
}

void ColorPicker::SetColorScrollPos() {
  SetScrollPos(GetDlgItem(dialog_, kScrollBar), SB_CTL, SwatchOf(gSettings.colors[SelectedSlot()]),
               true);
}

void ColorPicker::Pick(int index) {
  // Lets OnScroll pass index - 1 or index + 1 unchecked: -1 becomes 0, and 20 becomes 19.
  index = std::clamp(index, 0, kSwatchCount - 1);
  colors_[SelectedSlot()] = SwatchColor(index);
  SetScrollPos(GetDlgItem(dialog_, kScrollBar), SB_CTL, index, true);
  InvalidateRect(dialog_, AreaOf(kTextSample).United(AreaOf(kBlockSample)), false);
}

void ColorPicker::OnScroll(int request, int thumbPosition) {
  const int index = GetScrollPos(GetDlgItem(dialog_, kScrollBar), SB_CTL);
  switch (request) {
    case SB_LINEUP:
      return Pick(index - 1);
    case SB_LINEDOWN:
      return Pick(index + 1);
    case SB_PAGEUP:
      return Pick(0);
    case SB_PAGEDOWN:
      return Pick(kSwatchCount - 1);
    case SB_THUMBPOSITION:
      return Pick(thumbPosition);
    default:
      return Pick(index);
  }
}

void ColorPicker::OnClick(Point point) {
  for (int index = 0; index < kSwatchCount; ++index) {
    if (SwatchArea(index).Contains(point)) Pick(index);
  }
}

Rect ColorPicker::AreaOf(int control) const {
  Point origin;
  ClientToScreen(dialog_, origin);
  // Window rectangles are in screen coordinates. With the client area at (100, 80), a control at
  // (130, 200) comes out at (30, 120).
  return GetWindowRect(GetDlgItem(dialog_, control)).Moved(-origin);
}

Rect ColorPicker::SwatchArea(int index) const {
  const Rect strip = AreaOf(kStrip);
  // Multiplies before dividing, so rounding never adds up and neighbours share an edge. A strip
  // 205 wide has edges at 0, 10, 20, 30 and 41, and ends exactly at 205.
  const auto edge = [&](int number) { return strip.left + number * strip.Width() / kSwatchCount; };
  return {edge(index), strip.top, edge(index + 1), strip.bottom};
}

void ColorPicker::Paint() const {
  const ScopedPaint dc(dialog_);
  PaintSample(dc, AreaOf(kTextSample), " Text", colors_[kTextColor], colors_[kBackColor]);
  PaintSample(dc, AreaOf(kBlockSample), "Block", colors_[kBlockColor], colors_[kBlockBackColor]);
  for (int index = 0; index < kSwatchCount; ++index) {
    FillRect(dc, SwatchArea(index), OwnedObject(CreateSolidBrush(SwatchColor(index))));
  }
  for (const int control : {kTextSample, kBlockSample, kStrip}) {
    FrameRect(dc, AreaOf(control).Inflated(1, 1), GetSysColorBrush(COLOR_BTNSHADOW));
  }
}

}  // namespace zem::ide
