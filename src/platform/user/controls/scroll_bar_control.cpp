/*
 * Implements the window procedure of the scroll bar control, which can also be a size box. Keys
 * become requests that are reported to the parent, and a press of the mouse goes to
 * ScrollBarRef::Track, which stays in its own loop until the button is released. Range and
 * position live in the state behind ScrollBarRef, not in this class, and neither keys nor mouse
 * change the position: that is left to whoever receives the reports.
 */
#include "platform/user/controls/control.h"
#include "platform/user/controls/control_look.h"
#include "platform/user/controls/scroll_bar_parts.h"

namespace zem::user {
namespace {

// The direction of the bar plays no part: Up and Left give the same request, so every arrow key
// works on either kind.
std::optional<int> RequestOfKey(int virtualKey) {
  switch (virtualKey) {
    case VK_UP:
    case VK_LEFT:
      return SB_LINEUP;
    case VK_DOWN:
    case VK_RIGHT:
      return SB_LINEDOWN;
    case VK_PRIOR:
      return SB_PAGEUP;
    case VK_NEXT:
      return SB_PAGEDOWN;
    case VK_HOME:
      return SB_TOP;
    case VK_END:
      return SB_BOTTOM;
    default:
      return std::nullopt;
  }
}

class ScrollBarControl : public Control {
 public:
  bool IsSizeBox() const { return HasStyle(SBS_SIZEBOX); }

 private:
  int32_t Handle(const Message& message) override;
  void Paint(DcHandle dc) override;

  ScrollBarRef Bar() const { return {window_, SB_CTL}; }
  void Align(const CreateStruct& creation);
  void OnButtonDown(Point point);
};

int32_t ScrollBarControl::Handle(const Message& message) {
  switch (message.message) {
    case WM_CREATE:
      // Creation data that cannot be read is replaced by a default CreateStruct, and creation goes
      // on.
      Align(CheckedRead<CreateStruct>(message.lParam).value_or(CreateStruct()));
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      // Paint passes the focus on to the drawing of the thumb, so a change of focus needs a
      // repaint.
      Invalidate();
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      OnButtonDown(Point::Unpack(message.lParam));
      return 0;
    case WM_KEYDOWN:
      if (const auto request = RequestOfKey(message.wParam)) Bar().Report(*request);
      return 0;
    case WM_KEYUP:
      // Only keys that made a request end one; releasing Tab, for example, reports nothing.
      if (RequestOfKey(message.wParam)) Bar().Report(SB_ENDSCROLL);
      return 0;
    default:
      return Control::Handle(message);
  }
}

/// An aligned bar takes the usual thickness, at one edge of the rectangle that it was given. The
/// styles for the top and the left edge are the same bit, as are those for the bottom and the
/// right.
void ScrollBarControl::Align(const CreateStruct& creation) {
  if (!HasStyle(SBS_TOPALIGN | SBS_BOTTOMALIGN)) return;
  const bool isVertical = HasStyle(SBS_VERT);
  const int width = isVertical || IsSizeBox() ? GetSystemMetrics(SM_CXVSCROLL) : creation.width;
  const int height = !isVertical || IsSizeBox() ? GetSystemMetrics(SM_CYHSCROLL) : creation.height;
  Point corner(creation.x, creation.y);
  if (HasStyle(SBS_BOTTOMALIGN)) {
    // The bar moves by what it does not use: a horizontal one 17 high, in a rectangle 100 high,
    // goes down by 83 and not sideways.
    corner = corner + Point(creation.width - width, creation.height - height);
  }
  MoveWindow(window_, corner.x, corner.y, width, height, false);
}

void ScrollBarControl::OnButtonDown(Point point) {
  // Both the message to the parent and Track expect screen coordinates.
  ClientToScreen(window_, point);
  if (IsSizeBox()) {
    // The parent is told of a press on its own bottom right corner, which by default starts
    // resizing it.
    SendMessage(GetParent(window_), WM_NCLBUTTONDOWN, HTBOTTOMRIGHT, point.Pack());
    return;
  }
  if (HasStyle(WS_TABSTOP)) SetFocus(window_);
  Bar().Track(point);
}

void ScrollBarControl::Paint(DcHandle dc) {
  if (IsSizeBox()) return DrawSymbolButton(dc, Area(), Symbol::SizeGrip, {.isEnabled = false});
  Bar().Paint(dc);
}

}  // namespace

bool IsScrollBarControl(WindowHandle window) {
  const auto* control = ControlOf<ScrollBarControl>(WindowOf(window));
  return control != nullptr && !control->IsSizeBox();
}

int32_t ScrollBarProcedure(WindowHandle window, uint16_t message, uint16_t wParam,
                           uint32_t lParam) {
  return Control::Procedure<ScrollBarControl>(window, message, wParam, lParam);
}

}  // namespace zem::user
