/*
 * Holds the system colours together with what is derived from them, and answers queries for system
 * measures. Brushes are made when first asked for and thrown away when their colour changes. The
 * palette pixels nearest to the colours are remembered so that a later comparison shows whether
 * they have shifted. Setting colours tells all windows and then repaints everything.
 */
#include "platform/user/system_look.h"

#include <array>

#include "platform/gdi/objects.h"
#include "platform/gdi/window_dc.h"
#include "platform/user/frames/frame.h"
#include "platform/user/housekeeping.h"
#include "platform/user/input/input_queue.h"
#include "platform/user/painting/exposure.h"

namespace zem {

using namespace user;

namespace {

// COLOR_ENDCOLORS is itself the last valid index.
constexpr int kColorCount = COLOR_ENDCOLORS + 1;
constexpr int kNarrowestWindow = 4 * kCaptionButtonWidth + 2 * kThickBorder + 16;
constexpr int kLowestWindow = kCaptionHeight + 2 * kThickBorder;

constexpr ColorRef Gray(uint8_t level) {
  return Rgb(level, level, level);
}

constexpr std::array<ColorRef, kColorCount> DefaultColors() {
  constexpr ColorRef kAccent = Rgb(51, 102, 153);
  std::array<ColorRef, kColorCount> colors{};  // Texts are black.
  colors[COLOR_BACKGROUND] = Gray(56);
  colors[COLOR_APPWORKSPACE] = Gray(176);
  colors[COLOR_ACTIVECAPTION] = colors[COLOR_ACTIVEBORDER] = colors[COLOR_HIGHLIGHT] = kAccent;
  colors[COLOR_INACTIVECAPTION] = colors[COLOR_INACTIVEBORDER] = Gray(216);
  colors[COLOR_WINDOW] = colors[COLOR_CAPTIONTEXT] = colors[COLOR_HIGHLIGHTTEXT] = Gray(255);
  colors[COLOR_MENU] = Gray(248);
  colors[COLOR_SCROLLBAR] = Gray(240);
  colors[COLOR_BTNFACE] = Gray(232);
  colors[COLOR_BTNSHADOW] = Gray(168);
  colors[COLOR_WINDOWFRAME] = colors[COLOR_GRAYTEXT] = Gray(128);
  return colors;
}

std::array<ColorRef, kColorCount> gColors = DefaultColors();
// An empty slot is filled by GetSysColorBrush.
std::array<BrushHandle, kColorCount> gBrushes;
std::array<Pixel, kColorCount> gPixels;

bool IsColorIndex(int index) {
  return index >= 0 && index < kColorCount;
}

}  // namespace

// The remembered pixels are left alone, so the next HaveSystemColorsMoved notices if the reset
// changed any of them.
void user::ResetSystemColors() {
  gColors = DefaultColors();
  for (BrushHandle& brush : gBrushes) DeleteObject(std::exchange(brush, {}));
}

// Stores the new pixels as it compares, so a shift is reported once: a second call with the same
// palette and colours gives false.
bool user::HaveSystemColorsMoved() {
  const std::array<Pixel, kColorCount> former = gPixels;
  std::transform(gColors.begin(), gColors.end(), gPixels.begin(), NearestPixel);
  return gPixels != former;
}

// An index out of range gives 0, which is black.
ColorRef GetSysColor(int index) {
  return IsColorIndex(index) ? gColors[index] : 0;
}

BrushHandle GetSysColorBrush(int index) {
  if (!IsColorIndex(index)) return {};
  // A program that was handed the brush may have deleted it.
  const std::optional<LogBrush> brush = GetObjectAs<LogBrush>(gBrushes[index]);
  // The handle may also have passed to some other brush since, so the colour is compared too. A
  // brush that no longer matches is replaced but not deleted, as it could belong to the program.
  if (!brush || brush->color != gColors[index]) gBrushes[index] = CreateSolidBrush(gColors[index]);
  return gBrushes[index];
}

// Goes by the shorter of the two lists and skips indices out of range.
void SetSysColors(std::span<const int16_t> indices, std::span<const ColorRef> colors) {
  constexpr ColorRef kRgbBits = 0xFFFFFF;
  for (size_t i = 0; i < std::min(indices.size(), colors.size()); ++i) {
    if (!IsColorIndex(indices[i])) continue;
    // The top byte of a COLORREF says how to match the colour and is not part of it: 0x02FF0000 is
    // stored as 0xFF0000.
    gColors[indices[i]] = colors[i] & kRgbBits;
    DeleteObject(std::exchange(gBrushes[indices[i]], {}));
  }
  // Windows hear of the change before they are exposed, so brushes they renew in response are
  // ready when their backgrounds are drawn.
  SendMessage(kBroadcast, WM_SYSCOLORCHANGE, 0, 0);
  RepaintEverything();
}

// Measures that are not listed give 0.
int GetSystemMetrics(int index) {
  switch (index) {
    case SM_CXSCREEN:
    case SM_CXFULLSCREEN:
      return Desktop().rect.Width();
    case SM_CYSCREEN:
      return Desktop().rect.Height();
    case SM_CYFULLSCREEN:
      // A maximised window without a menu loses the height of its caption.
      return Desktop().rect.Height() - kCaptionHeight;
    case SM_CXVSCROLL:
    case SM_CYVSCROLL:
    case SM_CXHSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB:
      return kScrollBarWidth;
    case SM_CYCAPTION:
      // Includes the line between caption and client area, which SM_CYSIZE leaves out.
      return kCaptionHeight + kThinBorder;
    case SM_CXBORDER:
    case SM_CYBORDER:
      return kThinBorder;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME:
      return kDialogBorder;
    case SM_CXFRAME:
    case SM_CYFRAME:
      return kThickBorder;
    case SM_CXICON:
    case SM_CYICON:
    case SM_CXCURSOR:
    case SM_CYCURSOR:
      return kIconSide;
    case SM_CYMENU:
      return kMenuRowHeight;
    case SM_CXSIZE:
      return kCaptionButtonWidth;
    case SM_CYSIZE:
      return kCaptionHeight;
    case SM_CXMIN:
    case SM_CXMINTRACK:
      return kNarrowestWindow;
    case SM_CYMIN:
    case SM_CYMINTRACK:
      return kLowestWindow;
    case SM_MOUSEPRESENT:
      return 1;
    case SM_SWAPBUTTON:
      return AreButtonsSwapped();
    default:
      return 0;
  }
}

}  // namespace zem
