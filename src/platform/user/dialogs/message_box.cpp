#include "platform/user/dialogs/message_box.h"

#include "platform/user/controls/control.h"
#include "platform/user/controls/label.h"
#include "platform/user/dialogs/dialog_navigation.h"
#include "platform/user/dialogs/dialog_state.h"
#include "platform/user/input.h"

namespace zem {
namespace {

using namespace user;

constexpr int kMargin = 16;
constexpr int kButtonWidth = 84;
constexpr int kButtonHeight = 28;
constexpr int kButtonGap = 10;
constexpr int kCaptionExtras = 64;  ///< The room that the boxes in the caption take.
constexpr int kNoId = -1;
constexpr int kIconShift = 4;
constexpr int kDefaultButtonShift = 8;
constexpr uint32_t kShownChild = WS_CHILD | WS_VISIBLE;
constexpr uint16_t kTextFormat = DT_WORDBREAK | DT_EXPANDTABS | DT_NOPREFIX;

/// By the identifiers IDOK to IDNO.
constexpr const char* kButtonLabels[] = {"",       "OK",      "Cancel", "&Abort",
                                         "&Retry", "&Ignore", "&Yes",   "&No"};

std::vector<int> ButtonsOf(uint16_t type) {
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
      return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
      return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
      return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
      return {IDYES, IDNO};
    case MB_RETRYCANCEL:
      return {IDRETRY, IDCANCEL};
    default:
      return {IDOK};
  }
}

/// 0 for none.
int IconOf(uint16_t type) {
  constexpr int kIcons[] = {0, IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK};
  const size_t index = (type & MB_ICONMASK) >> kIconShift;
  return index < std::size(kIcons) ? kIcons[index] : 0;
}

class Box {
 public:
  Box(std::string_view text, uint16_t type) : text_(text), type_(type), buttons_(ButtonsOf(type)) {}

  /// What Escape and the close box answer; 0 if the question must be answered.
  int EscapeAnswer() const {
    return buttons_.back() == IDCANCEL || buttons_.back() == IDOK ? buttons_.back() : 0;
  }

  uint32_t Handle(WindowHandle dialog, uint16_t message, uint16_t wParam) const {
    if (message == WM_INITDIALOG) Furnish(dialog);
    if (message != WM_COMMAND) return 0;
    // Break gets a program out of a question that has no Cancel.
    const bool isBreak = GetKeyState(VK_CANCEL) < 0 && !(type_ & MB_TASKMODAL);
    if (wParam == IDCANCEL && isBreak) return EndDialog(dialog, EscapeAnswer());
    const int answer = wParam == IDCANCEL ? EscapeAnswer() : wParam;
    if (std::ranges::count(buttons_, answer) != 0) EndDialog(dialog, answer);
    return 1;
  }

 private:
  Point TextSize(DcHandle dc) const {
    const Point screen(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    Rect extent(0, 0, screen.x * 5 / 8, 0);
    const int height = text_.empty() ? 0 : DrawText(dc, text_, extent, kTextFormat | DT_CALCRECT);
    // However long the text is, the buttons stay on the screen.
    return {text_.empty() ? 0 : std::clamp(extent.Width(), 0, screen.x * 7 / 8),
            std::clamp(height, 0, screen.y * 3 / 4)};
  }

  void Furnish(WindowHandle dialog) const {
    const TextMeasurer measurer;
    const Point text = TextSize(measurer.Dc());
    const int iconSize = IconOf(type_) != 0 ? GetSystemMetrics(SM_CXICON) : 0;
    const int textLeft = kMargin + (iconSize != 0 ? iconSize + kMargin : 0);
    const int contentHeight = std::max<int>(iconSize, text.y);
    const int rowWidth =
        static_cast<int>(buttons_.size()) * (kButtonWidth + kButtonGap) - kButtonGap;
    const int captionWidth =
        std::min(GetTextExtent(measurer.Dc(), GetWindowText(dialog)).x + kCaptionExtras,
                 GetSystemMetrics(SM_CXSCREEN) * 7 / 8);
    const int width = std::max({textLeft + text.x + kMargin, rowWidth + 2 * kMargin, captionWidth});
    const int rowTop = contentHeight + 2 * kMargin;

    CenterWithClientSize(dialog, {width, rowTop + kButtonHeight + kMargin});
    if (iconSize != 0) {
      AddControl(dialog, "Static", ResourceName(IconOf(type_)).Text(), SS_ICON, kNoId,
                 Rect::At(kMargin, kMargin, iconSize, iconSize));
    }
    AddControl(dialog, "Static", text_, SS_LEFT | SS_NOPREFIX, kNoId,
               Rect::At(textLeft, kMargin + (contentHeight - text.y) / 2, text.x, text.y));
    AddButtons(dialog, {(width - rowWidth) / 2, rowTop});
  }

  void AddButtons(WindowHandle dialog, Point corner) const {
    for (const int id : buttons_) {
      AddControl(dialog, "Button", kButtonLabels[id], WS_TABSTOP, id,
                 Rect::At(corner.x, corner.y, kButtonWidth, kButtonHeight));
      corner.x += kButtonWidth + kButtonGap;
    }
    const size_t index = (type_ & MB_DEFMASK) >> kDefaultButtonShift;
    const int defaultId = buttons_[index < buttons_.size() ? index : 0];
    SendMessage(dialog, DM_SETDEFID, static_cast<uint16_t>(defaultId), 0);
    MoveDialogFocus(dialog, GetDlgItem(dialog, defaultId));
  }

  static void AddControl(WindowHandle dialog, std::string_view className, std::string_view text,
                         uint32_t style, int id, const Rect& area) {
    CreateWindow(className, text, style | kShownChild, area.left, area.top, area.Width(),
                 area.Height(), dialog, MenuHandle(static_cast<uint16_t>(id)), {}, 0);
  }

  static void CenterWithClientSize(WindowHandle dialog, Point size) {
    Rect frame(0, 0, size.x, size.y);
    AdjustWindowRectEx(frame, GetWindowLong(dialog, GWL_STYLE), false,
                       GetWindowLong(dialog, GWL_EXSTYLE));
    MoveWindow(dialog, std::max(GetSystemMetrics(SM_CXSCREEN) - frame.Width(), 0) / 2,
               std::max(GetSystemMetrics(SM_CYSCREEN) - frame.Height(), 0) / 2, frame.Width(),
               frame.Height(), false);
  }

  std::string text_;
  uint16_t type_;
  std::vector<int> buttons_;
};

}  // namespace

int MessageBox(WindowHandle owner, std::string_view text, std::optional<std::string_view> caption,
               uint16_t type) {
  const Box box(text, type);
  DialogTemplate layout;
  layout.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | (box.EscapeAnswer() != 0 ? WS_SYSMENU : 0);
  layout.caption = caption.value_or("Error");
  const DialogClient client{
      .handler = [box](WindowHandle dialog, uint16_t message, uint16_t wParam, uint32_t) {
        return box.Handle(dialog, message, wParam);
      }};
  const bool holdsAll = (type & MB_SYSTEMMODAL) || ((type & MB_TASKMODAL) && !IsWindow(owner));
  return std::max(
      RunModalDialog(layout, IsWindow(owner) ? owner : WindowHandle(), client,
                     holdsAll ? Modality::AllWindows : Modality::Owner, MSGF_MESSAGEBOX),
      0);
}

}  // namespace zem
