/*
 * Implements the button kinds in one class that reads its kind from the style at each use. The
 * mouse and the space bar both run through BeginPress and EndPress, and a press that counts ends
 * in Click, which changes the check state and tells the parent. These steps send BM_SETSTATE and
 * BM_SETCHECK to the button's own window instead of calling the setters, so a program that has
 * subclassed the window sees them too.
 */
#include "platform/user/controls/button.h"

#include "platform/user/controls/control.h"
#include "platform/user/controls/control_look.h"
#include "platform/user/controls/owner_draw.h"
#include "platform/user/dialogs/dialog_navigation.h"

namespace zem::user {
namespace {

constexpr uint32_t kKindMask = 0x0F;

// The bits of BM_GETSTATE above the check state.
constexpr int kStatePressed = 4;
constexpr int kStateFocused = 8;

class Button : public Control {
 public:
  void Click();

 private:
  int32_t Handle(const Message& message) override;
  void Paint(DcHandle dc) override;

  int Kind() const { return static_cast<int>(Style() & kKindMask); }
  bool IsRadio() const { return Kind() == BS_RADIOBUTTON || Kind() == BS_AUTORADIOBUTTON; }
  bool HasThreeStates() const { return Kind() == BS_3STATE || Kind() == BS_AUTO3STATE; }
  bool IsCheckBox() const {
    return Kind() == BS_CHECKBOX || Kind() == BS_AUTOCHECKBOX || HasThreeStates();
  }

  int DialogCode() const;
  void SetCheck(int state);
  void SetPressed(bool pressed);
  void ShowChange(int ownerDrawAction);
  void AskOwnerToDraw(DcHandle dc, int action);
  void BeginPress();
  void EndPress(bool counts);

  CheckState check_ = CheckState::Off;
  // Whether it looks pressed. This can be false while isHeld_ is true, when the mouse has been
  // dragged off the button.
  bool isPressed_ = false;
  bool isHeld_ = false;  ///< By the mouse or by the space bar.
  bool hasFocus_ = false;
};

int32_t Button::Handle(const Message& message) {
  switch (message.message) {
    case BM_GETCHECK:
      return static_cast<int>(check_);
    case BM_SETCHECK:
      SetCheck(message.wParam);
      return 0;
    case BM_GETSTATE:
      // Check state 1 on a button that is pressed and has the focus gives 1 + 4 + 8 = 13.
      return static_cast<int>(check_) | (isPressed_ ? kStatePressed : 0) |
             (hasFocus_ ? kStateFocused : 0);
    case BM_SETSTATE:
      SetPressed(message.wParam != 0);
      return 0;
    case BM_SETSTYLE:
      ChangeStyle(kKindMask | BS_LEFTTEXT, message.wParam);
      if (message.lParam != 0) Invalidate();
      return 0;
    case WM_GETDLGCODE:
      return DialogCode();
    case WM_NCHITTEST:
      // A group box lets the mouse through to the windows it surrounds.
      return Kind() == BS_GROUPBOX ? HTTRANSPARENT : Control::Handle(message);
    case WM_SETTEXT: {
      const int32_t result = Control::Handle(message);
      if (result) Redraw();
      return result;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      hasFocus_ = message.message == WM_SETFOCUS;
      // Losing the focus in the middle of a press drops the press without a click.
      EndPress(false);
      ShowChange(ODA_FOCUS);
      return 0;
    case WM_CANCELMODE:
      EndPress(false);
      return 0;
    case WM_LBUTTONDBLCLK:
      // For the other kinds a double click is just a second press, so that quick clicking toggles
      // a check box each time.
      if (Kind() == BS_RADIOBUTTON || Kind() == BS_USERBUTTON || Kind() == BS_OWNERDRAW) {
        Notify(BN_DOUBLECLICKED);
        return 0;
      }
      [[fallthrough]];
    case WM_LBUTTONDOWN:
      // The focus has to come before BeginPress, because WM_SETFOCUS ends a press that is under
      // way.
      SetFocus(window_);
      SetCapture(window_);
      BeginPress();
      return 0;
    case WM_MOUSEMOVE:
      // Only a press by the mouse has the capture, so moving the mouse does not disturb one by the
      // space bar.
      if (isHeld_ && HasCapture()) SetPressed(Area().Contains(Point::Unpack(message.lParam)));
      return 0;
    case WM_LBUTTONUP:
      EndPress(Area().Contains(Point::Unpack(message.lParam)));
      return 0;
    case WM_KEYDOWN:
      // A key that is held down repeats this message, but SetPressed ignores a state that is set
      // already.
      if (message.wParam == VK_SPACE) BeginPress();
      return 0;
    case WM_KEYUP:
      if (message.wParam == VK_SPACE) EndPress(true);
      return 0;
    default:
      return Control::Handle(message);
  }
}

int Button::DialogCode() const {
  if (IsRadio()) return DLGC_BUTTON | DLGC_RADIOBUTTON;
  if (Kind() == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
  if (Kind() == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
  return Kind() == BS_GROUPBOX ? DLGC_STATIC : DLGC_BUTTON;
}

void Button::SetCheck(int state) {
  if (!IsRadio() && !IsCheckBox()) return;
  // State 2 stays 2 for the kinds with three states and becomes 1 for the others.
  const auto check = static_cast<CheckState>(std::min(state, HasThreeStates() ? 2 : 1));
  // Tab enters a set of radio buttons at the one that is on.
  if (IsRadio() && (check != check_ || check == CheckState::On)) {
    ChangeStyle(WS_TABSTOP, check == CheckState::On ? WS_TABSTOP : 0);
  }
  if (std::exchange(check_, check) != check) Redraw();
}

void Button::SetPressed(bool pressed) {
  if (std::exchange(isPressed_, pressed) == pressed) return;
  ShowChange(ODA_SELECT);
  if (Kind() == BS_USERBUTTON) Notify(pressed ? BN_HILITE : BN_UNHILITE);
}

void Button::ShowChange(int ownerDrawAction) {
  // An owner-drawn button is not repainted. Its owner is asked at once, and told by the action
  // what has changed.
  if (Kind() != BS_OWNERDRAW) return Redraw();
  const ScopedDc dc(window_);
  if (font_) SelectObject(dc, font_);
  if (IsWindowVisible(window_)) AskOwnerToDraw(dc, ownerDrawAction);
}

void Button::BeginPress() {
  isHeld_ = true;
  SendMessage(window_, BM_SETSTATE, 1, 0);
}

void Button::EndPress(bool counts) {
  // Without a press under way nothing happens, so a mouse button released here after being pressed
  // elsewhere is no click.
  if (!std::exchange(isHeld_, false)) return;
  if (HasCapture()) ReleaseCapture();
  SendMessage(window_, BM_SETSTATE, 0, 0);
  // Comes last, because the parent may open a dialog or move the focus in answer, and by then the
  // capture is free and the button is up.
  if (counts) Click();
}

void Button::Click() {
  if (Kind() == BS_AUTOCHECKBOX || Kind() == BS_AUTO3STATE) {
    // Goes 0, 1, 2, 0 with three states and 0, 1, 0 with two.
    const int next = (static_cast<int>(check_) + 1) % (HasThreeStates() ? 3 : 2);
    SendMessage(window_, BM_SETCHECK, static_cast<uint16_t>(next), 0);
  } else if (Kind() == BS_AUTORADIOBUTTON) {
    for (const WindowHandle member : GroupOf(window_)) {
      // The group may hold other controls, and only radio buttons are switched. This button is set
      // to 1 and the rest to 0.
      if (DialogCodeOf(member) & DLGC_RADIOBUTTON) {
        SendMessage(member, BM_SETCHECK, member == window_, 0);
      }
    }
  }
  // Sent after the check state has changed, so the parent reads the new one with BM_GETCHECK.
  Notify(BN_CLICKED);
}

void Button::AskOwnerToDraw(DcHandle dc, int action) {
  const int state = (isPressed_ ? ODS_SELECTED : 0) | (hasFocus_ ? ODS_FOCUS : 0) |
                    (IsEnabled() ? 0 : ODS_DISABLED);
  DrawItem item{.controlType = ODT_BUTTON,
                .controlId = Id(),
                .action = static_cast<uint16_t>(action),
                .state = static_cast<uint16_t>(state),
                .item = window_.value,
                .dc = dc,
                .area = Area()};
  SendRecord(GetParent(window_), WM_DRAWITEM, item);
}

void Button::Paint(DcHandle dc) {
  const BrushHandle background = AskForColors(GetParent(window_), dc, window_, CTLCOLOR_BTN);
  const std::string label = GetWindowText(window_);
  const ButtonLook look{.label = label,
                        .check = check_,
                        .isEnabled = IsEnabled(),
                        .isPressed = isPressed_,
                        .isDefault = Kind() == BS_DEFPUSHBUTTON,
                        .hasFocus = hasFocus_,
                        .labelComesFirst = HasStyle(BS_LEFTTEXT)};
  if (IsRadio()) return DrawRadioButton(dc, Area(), background, look);
  if (IsCheckBox()) return DrawCheckBox(dc, Area(), background, look);
  switch (Kind()) {
    case BS_GROUPBOX:
      return DrawGroupBox(dc, Area(), background, look);
    case BS_OWNERDRAW:
      FillRect(dc, Area(), background);
      return AskOwnerToDraw(dc, ODA_DRAWENTIRE);
    case BS_USERBUTTON:
      // The parent paints this kind through notifications. BN_PAINT has to come first, as the
      // other two change what it drew.
      FillRect(dc, Area(), background);
      Notify(BN_PAINT);
      if (isPressed_) Notify(BN_HILITE);
      if (!IsEnabled()) Notify(BN_DISABLE);
      return;
    default:
      return DrawPushButton(dc, Area(), look);
  }
}

}  // namespace

void ClickButton(WindowHandle button) {
  // Holds on to the window during the click, since the parent may destroy the button in answer to
  // BN_CLICKED.
  const WindowRef window = WindowOf(button);
  if (Button* control = ControlOf<Button>(window)) return control->Click();
  // A program's own class, which only claims to be a button.
  SendMessage(button, WM_LBUTTONDOWN, MK_LBUTTON, 0);
  SendMessage(button, WM_LBUTTONUP, 0, 0);
}

int32_t ButtonProcedure(WindowHandle window, uint16_t message, uint16_t wParam, uint32_t lParam) {
  return Control::Procedure<Button>(window, message, wParam, lParam);
}

}  // namespace zem::user
