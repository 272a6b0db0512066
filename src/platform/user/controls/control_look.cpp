/*
 * Draws the parts of controls from a ButtonLook and system colours, keeping no state of its own.
 * Small functions first turn the look into colour indices, which the Draw functions then use for
 * faces, marks and text. Check boxes and radio buttons share DrawMarkLabel, which paints
 * background, label and focus and hands back the square for the mark. Painting runs from back to
 * front, so the order of calls matters.
 */
#include "platform/user/controls/control_look.h"

#include "platform/base/constants.h"
#include "platform/user/controls/label.h"
#include "platform/user/drawing.h"
#include "platform/user/system_look.h"

namespace zem::user {
namespace {

constexpr int kMarkSize = 13;
constexpr int kMarkGap = 5;
constexpr int kFocusInset = 3;
constexpr int kThumbInset = 3;
constexpr int kGroupLabelIndent = 6;
constexpr int kGroupLabelMargin = 3;
constexpr int kOneLine = DT_SINGLELINE | DT_VCENTER;

void Fill(DcHandle dc, const Rect& area, int systemColor) {
  if (!area.IsEmpty()) FillSolidRect(dc, area, GetSysColor(systemColor));
}

int FaceColor(const ButtonLook& look) {
  return look.isPressed ? COLOR_HIGHLIGHT : COLOR_BTNFACE;
}

int FaceTextColor(const ButtonLook& look) {
  // Disabled wins over pressed, so the text is grey in both cases.
  if (!look.isEnabled) return COLOR_GRAYTEXT;
  return look.isPressed ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT;
}

int MarkFaceColor(const ButtonLook& look) {
  return look.isPressed || !look.isEnabled ? COLOR_BTNFACE : COLOR_WINDOW;
}

int MarkColor(const ButtonLook& look) {
  return look.isEnabled ? COLOR_HIGHLIGHT : COLOR_GRAYTEXT;
}

int MarkOutlineColor(const ButtonLook& look) {
  // A checked mark that is disabled gets a grey outline, since MarkColor decides here too.
  return look.check == CheckState::On || look.isPressed ? MarkColor(look) : COLOR_WINDOWFRAME;
}

/// Draws all of a check box or radio button but its mark, and returns where that goes.
Rect DrawMarkLabel(DcHandle dc, const Rect& area, BrushHandle background, const ButtonLook& look) {
  FillRect(dc, area, background);
  const int markLeft = look.labelComesFirst ? area.right - kMarkSize : area.left;
  Rect text = area;
  if (look.labelComesFirst) {
    // The 2 pixels on the left leave room for the focus rectangle, which reaches that far beyond
    // the text.
    text = {area.left + 2, area.top, markLeft - 1, area.bottom};
  } else {
    // The text starts 13 + 5 = 18 pixels from the left edge.
    text.left = static_cast<int16_t>(markLeft + kMarkSize + kMarkGap);
  }
  DrawLabel(dc, text, look.label, kOneLine, look.isEnabled);

  // Centres the mark, with an odd pixel going above it: in a height of 20, (20 - 13 + 1) / 2 = 4
  // leaves 4 pixels above and 3 below.
  const Rect mark =
      Rect::At(markLeft, area.top + (area.Height() - kMarkSize + 1) / 2, kMarkSize, kMarkSize);
  // The focus rectangle hugs the label rather than the whole control, so an empty label gets none.
  if (look.hasFocus && !look.label.empty()) {
    const int height = GetTextExtent(dc, " ").y;
    const Rect label = Rect::At(text.left, area.top + (area.Height() - height) / 2,
                                LabelWidth(dc, look.label), height);
    DrawFocusRect(dc, label.Inflated(2, 1).Intersected(area));
  }
  return mark;
}

}  // namespace

void DrawOutline(DcHandle dc, const Rect& area, int systemColor) {
  FrameRect(dc, area, GetSysColorBrush(systemColor));
}

void DrawLabel(DcHandle dc, Rect area, std::string_view label, int format, bool isEnabled) {
  // Mode and text colour are put back at the end, so colours that the owner set in the DC outlast
  // a disabled label.
  const int mode = SetBkMode(dc, TRANSPARENT);
  const ColorRef color = GetTextColor(dc);
  if (!isEnabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  DrawText(dc, label, area, static_cast<uint16_t>(format));
  SetTextColor(dc, color);
  SetBkMode(dc, mode);
}

void DrawPushButton(DcHandle dc, const Rect& area, const ButtonLook& look) {
  // A disabled default button keeps the plain outline.
  const bool standsOut = look.isEnabled && (look.isDefault || look.isPressed);
  Fill(dc, area, FaceColor(look));
  DrawOutline(dc, area, standsOut ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW);
  // A second outline one pixel further in makes the border two pixels thick.
  if (standsOut) DrawOutline(dc, area.Inflated(-1, -1), COLOR_HIGHLIGHT);
  // Stays set in the DC after the call, as DrawLabel restores only to this colour.
  SetTextColor(dc, GetSysColor(FaceTextColor(look)));
  DrawLabel(dc, area.Inflated(-1, 0), look.label, kOneLine | DT_CENTER, look.isEnabled);
  if (look.hasFocus && !look.isPressed) {
    DrawFocusRect(dc, area.Inflated(-kFocusInset, -kFocusInset));
  }
}

void DrawCheckBox(DcHandle dc, const Rect& area, BrushHandle background, const ButtonLook& look) {
  const Rect mark = DrawMarkLabel(dc, area, background, look);
  // While a checked box is held down, its face turns to the button colour and the check itself
  // takes the highlight colour; on release the two swap to a highlighted face with a contrasting
  // check.
  const bool isFilled = look.check == CheckState::On && !look.isPressed;
  Fill(dc, mark, isFilled ? MarkColor(look) : MarkFaceColor(look));
  DrawOutline(dc, mark, MarkOutlineColor(look));
  if (look.check == CheckState::On) {
    DrawSymbol(dc, mark, Symbol::Check,
               GetSysColor(isFilled ? COLOR_HIGHLIGHTTEXT : MarkColor(look)));
  } else if (look.check == CheckState::Undecided) {
    // Leaves a square of 13 - 6 = 7 pixels in the middle of the mark.
    Fill(dc, mark.Inflated(-3, -3), COLOR_BTNSHADOW);
  }
}

void DrawRadioButton(DcHandle dc, const Rect& area, BrushHandle background,
                     const ButtonLook& look) {
  const Rect mark = DrawMarkLabel(dc, area, background, look);
  DrawSymbol(dc, mark, Symbol::RadioFace, GetSysColor(MarkFaceColor(look)));
  DrawSymbol(dc, mark, Symbol::RadioRing, GetSysColor(MarkOutlineColor(look)));
  // Undecided gets the dot as well, since a radio button has no third look.
  if (look.check != CheckState::Off) {
    DrawSymbol(dc, mark, Symbol::RadioDot, GetSysColor(MarkColor(look)));
  }
}

void DrawGroupBox(DcHandle dc, const Rect& area, BrushHandle background, const ButtonLook& look) {
  const int height = GetTextExtent(dc, " ").y;
  FillRect(dc, {area.left, area.top, area.right, area.top + height}, background);
  // The top edge runs through the middle of the label's line: with a text height of 16 it lies 8
  // pixels down.
  DrawOutline(dc, {area.left, area.top + height / 2, area.right, area.bottom}, COLOR_BTNSHADOW);
  if (look.label.empty()) return;
  const Rect label = Rect::At(area.left + kGroupLabelIndent, area.top,
                              LabelWidth(dc, look.label) + 2 * kGroupLabelMargin, height);
  // Painted after the outline, to interrupt it behind the label with 3 pixels to spare on either
  // side.
  FillRect(dc, label, background);
  DrawLabel(dc, label, look.label, kOneLine | DT_CENTER, look.isEnabled);
}

void DrawSymbolButton(DcHandle dc, const Rect& area, Symbol symbol, const ButtonLook& look) {
  Fill(dc, area, FaceColor(look));
  DrawSymbol(dc, area, symbol, GetSysColor(FaceTextColor(look)));
}

void DrawScrollThumb(DcHandle dc, const Rect& area, bool isActive) {
  // A thumb no more than 6 pixels across has nothing left after the inset, and Fill then draws
  // nothing.
  Fill(dc, area.Inflated(-kThumbInset, -kThumbInset), isActive ? COLOR_HIGHLIGHT : COLOR_BTNSHADOW);
}

void DrawSelectionBackground(DcHandle dc, const Rect& area) {
  Fill(dc, area, COLOR_HIGHLIGHT);
  // These colours remain in the DC, so a caller has to set its own again before drawing unselected
  // text.
  SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
  SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
}

}  // namespace zem::user
