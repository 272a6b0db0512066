#pragma once

// How controls look: flat faces, outlines of one pixel, and the highlight colour for whatever is
// chosen or pressed. Nothing here knows a window. A `background` is the owner's answer to
// WM_CTLCOLOR, which has also set the DC's text colour.

#include <string_view>

#include "platform/base/geometry.h"
#include "platform/base/handles.h"
#include "platform/user/controls/symbols.h"

namespace zem::user {

enum class CheckState : uint8_t { Off, On, Undecided };

struct ButtonLook {
  std::string_view label;
  CheckState check = CheckState::Off;
  bool isEnabled = true;
  bool isPressed = false;
  bool isDefault = false;
  bool hasFocus = false;
  bool labelComesFirst = false;
};

void DrawOutline(DcHandle dc, const Rect& area, int systemColor);

/// With a transparent background; grey unless it is enabled.
void DrawLabel(DcHandle dc, Rect area, std::string_view label, int format, bool isEnabled);

void DrawPushButton(DcHandle dc, const Rect& area, const ButtonLook& look);
void DrawCheckBox(DcHandle dc, const Rect& area, BrushHandle background, const ButtonLook& look);
void DrawRadioButton(DcHandle dc, const Rect& area, BrushHandle background, const ButtonLook& look);

/// Leaves the inside alone.
void DrawGroupBox(DcHandle dc, const Rect& area, BrushHandle background, const ButtonLook& look);

/// The end of a scroll bar, or the button of a combo box.
void DrawSymbolButton(DcHandle dc, const Rect& area, Symbol symbol, const ButtonLook& look);
void DrawScrollThumb(DcHandle dc, const Rect& area, bool isActive);

/// The background of selected text, and the DC's colours to match.
void DrawSelectionBackground(DcHandle dc, const Rect& area);

}  // namespace zem::user
