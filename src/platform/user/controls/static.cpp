/*
 * Implements the static control, which shows a text, an icon, a filled rectangle or a frame, as
 * the low four bits of its style tell. Handle steps in at creation and at a change of text, so
 * that an icon control finds its picture, and leaves the text itself to Control. Paint then draws
 * by kind, from icon_ or from the window's text.
 */
#include "platform/user/controls/control.h"
#include "platform/user/controls/control_look.h"
#include "platform/user/icons.h"

namespace zem::user {
namespace {

constexpr uint32_t kKindMask = 0x0F;

/// Black, grey and white, as the styles of rectangles and frames call them.
constexpr int kBoxColors[] = {COLOR_WINDOWTEXT, COLOR_BTNSHADOW, COLOR_WINDOW};

class Static : public Control {
  int32_t Handle(const Message& message) override;
  void Paint(DcHandle dc) override;

  int Kind() const { return static_cast<int>(Style() & kKindMask); }
  int TextFormat() const;
  void FindIcon();
  void SetIconFrom(FarAddress name);

  IconHandle icon_;
};

int32_t Static::Handle(const Message& message) {
  switch (message.message) {
    case WM_CREATE:
      if (Kind() == SS_ICON) FindIcon();
      return 0;
    case WM_GETDLGCODE:
      return DLGC_STATIC;
    case WM_NCHITTEST:
      // Lets the mouse through to the window beneath, so the control gets no clicks.
      return HTTRANSPARENT;
    case WM_SETTEXT: {
      // An icon's handle, in place of a text, leaves the text empty.
      const bool isIconHandle =
          Kind() == SS_ICON && message.lParam != 0 && SelectorOf(message.lParam) == 0;
      // Control gets a copy, because SetIconFrom still needs the original lParam to tell a handle
      // from a name.
      Message text = message;
      if (isIconHandle) text.lParam = 0;
      const int32_t result = Control::Handle(text);
      // If the text is not accepted, the earlier icon stays.
      if (!result) return result;
      if (Kind() == SS_ICON) SetIconFrom(message.lParam);
      Redraw();
      return result;
    }
    default:
      return Control::Handle(message);
  }
}

/// The text names one of the application's icons, or else one of the system's.
void Static::FindIcon() {
  const ResourceName name(GetWindowText(window_));
  icon_ = LoadIcon({}, name);
  if (!icon_) icon_ = LoadIcon(ModuleHandle(GetWindowWord(window_, GWW_HINSTANCE)), name);
  // The control takes the size of an icon, whatever size it was created with, and keeps its place.
  SetWindowPos(window_, {}, 0, 0, GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

/// In place of a text's address there may be the handle of an icon.
void Static::SetIconFrom(FarAddress name) {
  // FindIcon reads the name back from the window's text, so the new text has to be stored before
  // this call.
  if (SelectorOf(name) != 0) return FindIcon();
  icon_ = IconHandle(LowWord(name));
}

int Static::TextFormat() const {
  const int prefix = HasStyle(SS_NOPREFIX) ? DT_NOPREFIX : 0;
  switch (Kind()) {
    case SS_SIMPLE:
      // The only kind that does not expand tabs.
      return prefix | DT_SINGLELINE;
    case SS_LEFTNOWORDWRAP:
      return prefix | DT_EXPANDTABS;
    case SS_CENTER:
      return prefix | DT_EXPANDTABS | DT_WORDBREAK | DT_CENTER;
    case SS_RIGHT:
      return prefix | DT_EXPANDTABS | DT_WORDBREAK | DT_RIGHT;
    default:
      return prefix | DT_EXPANDTABS | DT_WORDBREAK;
  }
}

void Static::Paint(DcHandle dc) {
  const int kind = Kind();
  if (kind == SS_USERITEM) return;
  // The three rectangle kinds are consecutive, in the order of kBoxColors: SS_WHITERECT lies 2
  // past SS_BLACKRECT and picks COLOR_WINDOW. The frames below work alike.
  if (kind >= SS_BLACKRECT && kind <= SS_WHITERECT) {
    FillSolidRect(dc, Area(), GetSysColor(kBoxColors[kind - SS_BLACKRECT]));
    return;
  }
  if (kind >= SS_BLACKFRAME && kind <= SS_WHITEFRAME) {
    return DrawOutline(dc, Area(), kBoxColors[kind - SS_BLACKFRAME]);
  }
  // Only texts and icons get here, so the parent is not asked for colors for rectangles and
  // frames.
  FillRect(dc, Area(), AskForColors(GetParent(window_), dc, window_, CTLCOLOR_STATIC));
  if (kind == SS_ICON) {
    DrawIcon(dc, 0, 0, icon_);
  } else {
    DrawLabel(dc, Area(), GetWindowText(window_), TextFormat(), IsEnabled());
  }
}

}  // namespace

int32_t StaticProcedure(WindowHandle window, uint16_t message, uint16_t wParam, uint32_t lParam) {
  return Control::Procedure<Static>(window, message, wParam, lParam);
}

}  // namespace zem::user
