// A combo box is a list box, under an edit control or under a field that it draws itself. While the
// list is dropped, the combo box keeps the focus and has the capture.

#include "platform/user/controls/combo_box.h"

#include "platform/base/scoped_value.h"
#include "platform/user/controls/control_look.h"
#include "platform/user/controls/label.h"
#include "platform/user/controls/list_box.h"
#include "platform/user/controls/message_buffers.h"
#include "platform/user/frames/frame_parts.h"

namespace zem::user {
namespace {

// The low two bits of the style tell a simple box, a drop-down one and a drop-down list apart.
constexpr uint32_t kKindMask = 3;
constexpr int kFieldPadding = 4;  ///< With the outline.
constexpr int kOutline = 1;
// Only a simple box's list is a child and needs an id. A list that drops down is a popup.
constexpr uint16_t kListId = 1000;
constexpr uint16_t kEditId = 1001;

using Pair = std::pair<int, int>;

// Passed to the list with their parameters and result unchanged. ComboMessageFor reads the table
// backwards, so a list message may stand here only once.
constexpr Pair kListMessages[] = {
    {CB_ADDSTRING, LB_ADDSTRING},
    {CB_DELETESTRING, LB_DELETESTRING},
    {CB_DIR, LB_DIR},
    {CB_FINDSTRING, LB_FINDSTRING},
    {CB_GETCOUNT, LB_GETCOUNT},
    {CB_GETCURSEL, LB_GETCURSEL},
    {CB_GETITEMDATA, LB_GETITEMDATA},
    {CB_GETLBTEXT, LB_GETTEXT},
    {CB_GETLBTEXTLEN, LB_GETTEXTLEN},
    {CB_INSERTSTRING, LB_INSERTSTRING},
    {CB_RESETCONTENT, LB_RESETCONTENT},
    {CB_SELECTSTRING, LB_SELECTSTRING},
    {CB_SETCURSEL, LB_SETCURSEL},
    {CB_SETITEMDATA, LB_SETITEMDATA},
};

// Passed to the edit control. A box without one answers them with CB_ERR.
constexpr Pair kEditMessages[] = {
    {CB_GETEDITSEL, EM_GETSEL}, {CB_LIMITTEXT, EM_LIMITTEXT}, {CB_SETEDITSEL, EM_SETSEL},
    {WM_CLEAR, WM_CLEAR},       {WM_COPY, WM_COPY},           {WM_CUT, WM_CUT},
    {WM_PASTE, WM_PASTE},       {WM_SETTEXT, WM_SETTEXT},
};

constexpr Pair kListStyles[] = {
    {CBS_SORT, LBS_SORT},
    {CBS_HASSTRINGS, LBS_HASSTRINGS},
    {CBS_OWNERDRAWFIXED, LBS_OWNERDRAWFIXED},
    {CBS_OWNERDRAWVARIABLE, LBS_OWNERDRAWVARIABLE},
    {CBS_NOINTEGRALHEIGHT, LBS_NOINTEGRALHEIGHT},
};

constexpr Pair kEditStyles[] = {{CBS_AUTOHSCROLL, ES_AUTOHSCROLL}, {CBS_OEMCONVERT, ES_OEMCONVERT}};

std::optional<uint16_t> Counterpart(std::span<const Pair> table, int message) {
  const auto row = std::ranges::find(table, message, &Pair::first);
  if (row == table.end()) return std::nullopt;
  return static_cast<uint16_t>(row->second);
}

// CBS_SORT with CBS_HASSTRINGS gives LBS_SORT with LBS_HASSTRINGS. A style that is not in the
// table is dropped.
uint32_t TranslateStyle(std::span<const Pair> table, uint32_t style) {
  uint32_t translated = 0;
  for (const auto& [own, other] : table) translated |= style & own ? other : 0;
  return translated;
}

class ComboBox : public Control {
 public:
  // Tells the box's own edit control from another one that a program may have put inside it.
  bool HasField(WindowHandle edit) const { return edit == edit_; }
  std::optional<int32_t> HandleKeyboard(const Message& message);

 private:
  int32_t Handle(const Message& message) override;
  void Paint(DcHandle dc) override;
  void OnFontChanged() override;

  // A style with neither bit set counts as simple too.
  bool IsSimple() const { return (Style() & kKindMask) <= CBS_SIMPLE; }
  WindowHandle ListWindow() const { return listWindow_ ? listWindow_->handle : WindowHandle(); }
  int Selection() const { return list_ ? list_->Selection() : ListBox::kNone; }
  std::string SelectedText() const { return list_ ? list_->TextOf(Selection()) : ""; }
  Rect ButtonRect() const;
  Rect FieldRect() const;
  Rect DroppedRect() const;

  bool OnCreate(const CreateStruct& creation);
  void LayOut();
  int32_t PassToList(uint16_t listMessage, const Message& message);
  int32_t PassToEdit(uint16_t editMessage, const Message& message);
  void OnPartNotification(WindowHandle part, int code);
  void OnFocusMoved();
  void ShowSelection();
  void SelectWhatWasTyped();
  void Drop();
  void CloseUp(bool accepts);
  void OnMouse(const Message& message);

  // Null for CBS_DROPDOWNLIST, where the box paints the field and takes the keys itself.
  WindowHandle edit_;
  WindowRef listWindow_;  ///< Keeps `list_` alive.
  ListBox* list_ = nullptr;
  // WM_NCCREATE takes WS_VSCROLL off the box, so the wish for it is kept here until the list is
  // made.
  bool listScrolls_ = false;
  int fieldHeight_ = 0;
  // The parent's answer to WM_MEASUREITEM, or 0 if the box is not owner-drawn.
  int ownerFieldHeight_ = 0;
  int wholeHeight_ = 0;  ///< With the list dropped.
  // The selection that the field shows. While the list is dropped, the list's own selection may
  // run ahead of it with the mouse, and cancelling returns to this one.
  int reportedSelection_ = ListBox::kNone;
  bool isDropped_ = false;
  bool hasFocus_ = false;
  // Set while text is put into the edit control by message, so that the change is not reported as
  // typing.
  bool isFillingEdit_ = false;
};

int32_t ComboBox::Handle(const Message& message) {
  // The checks come in this order: the buffer first, as the message may be passed on below, then
  // the two tables, then the keyboard, and the box's own messages last.
  if (const auto refused = RefuseBrokenBuffer(BufferOwner::ComboBox, message)) return *refused;
  if (const auto other = Counterpart(kListMessages, message.message)) {
    return PassToList(*other, message);
  }
  if (const auto other = Counterpart(kEditMessages, message.message)) {
    return PassToEdit(*other, message);
  }
  if (const auto result = HandleKeyboard(message)) return *result;
  switch (message.message) {
    case WM_NCCREATE:
      // The scroll bar is meant for the list, and the outline is drawn here.
      listScrolls_ = HasStyle(WS_VSCROLL);
      // WS_CLIPCHILDREN keeps the box from painting over its edit control and a simple box's list.
      ChangeStyle(WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_CLIPCHILDREN, WS_CLIPCHILDREN);
      break;
    case WM_CREATE:
      return OnCreate(CheckedRead<CreateStruct>(message.lParam).value_or(CreateStruct())) ? 0 : -1;
    case WM_DESTROY:
      // A list that drops down is a popup without a parent, so it would not go away together with
      // the box.
      DestroyWindow(ListWindow());
      return 0;
    case WM_SIZE:
      // A drop-down box shrinks itself to its field, and that size must not replace the one the
      // program gave. With a height of 100 and a field of 24, the WM_SIZE for 24 leaves 100 in
      // place.
      if (Area().Height() > fieldHeight_ || IsSimple()) wholeHeight_ = Area().Height();
      LayOut();
      return 0;
    case WM_ENABLE:
      CloseUp(false);
      // Both parts are windows of their own and have to follow the state of the box.
      EnableWindow(edit_, message.wParam != 0);
      EnableWindow(ListWindow(), message.wParam != 0);
      break;
    case WM_SETREDRAW:
      SendMessage(ListWindow(), WM_SETREDRAW, message.wParam, 0);
      break;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_GETTEXT:
      return static_cast<int32_t>(CheckedWriteText(message.lParam, message.wParam,
                                                   edit_ ? GetWindowText(edit_) : SelectedText()));
    case WM_GETTEXTLENGTH:
      return edit_ ? GetWindowTextLength(edit_) : static_cast<int32_t>(SelectedText().size());
    case WM_SETFOCUS:
      if (edit_) {
        // The edit control takes the focus, with its whole text selected. The change is then
        // reported through its EN_SETFOCUS and not by the fall through below.
        SendMessage(edit_, EM_SETSEL, 0, MakeLong(0, INT16_MAX));
        SetFocus(edit_);
      }
      [[fallthrough]];
    case WM_KILLFOCUS:
      if (!edit_) OnFocusMoved();
      return 0;
    case WM_COMMAND:
      OnPartNotification(WindowHandle(LowWord(message.lParam)),
                         static_cast<int16_t>(HighWord(message.lParam)));
      return 0;
    case WM_CTLCOLOR:
      // The parts ask the box for their colors, but the program answers in the box's parent.
      return SendMessage(GetParent(window_), WM_CTLCOLOR, message.wParam, message.lParam);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
      OnMouse(message);
      return 0;
    case WM_CANCELMODE:
    case WM_MOVE:
    case WM_SHOWWINDOW:
      // A dropped list stands on the screen by itself and would stay behind when the box moves or
      // hides.
      CloseUp(false);
      break;
    case CB_SHOWDROPDOWN:
      message.wParam != 0 ? Drop() : CloseUp(false);
      return 1;
    case CB_GETDROPPEDCONTROLRECT:
      return CheckedWrite(message.lParam, GetWindowRect(window_).United(DroppedRect())) ? CB_OKAY
                                                                                        : CB_ERR;
  }
  return Control::Handle(message);
}

bool ComboBox::OnCreate(const CreateStruct& creation) {
  wholeHeight_ = creation.height;
  if (HasStyle(CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) {
    // The item UINT16_MAX stands for the field. Its height starts as one line of text, which holds
    // if the parent does not answer, and at most 255 is taken.
    MeasureItem field{.controlType = ODT_COMBOBOX,
                      .controlId = Id(),
                      .itemId = UINT16_MAX,
                      .height = static_cast<uint16_t>(TextMeasurer().LineHeight())};
    SendRecord(GetParent(window_), WM_MEASUREITEM, field);
    ownerFieldHeight_ = std::min<int>(field.height, UINT8_MAX);
  }
  if ((Style() & kKindMask) != CBS_DROPDOWNLIST) {
    // Made without a size, as LayOut gives it its place at the end.
    edit_ = CreateWindowEx(WS_EX_NOPARENTNOTIFY, "Edit", TextAt(creation.text).value_or(""),
                           WS_CHILD | WS_VISIBLE | TranslateStyle(kEditStyles, Style()), 0, 0, 0, 0,
                           window_, MenuHandle(kEditId), {}, 0);
  }
  // As a popup the list can reach beyond the box and its parent. The list of a simple box is a
  // visible child from the start.
  const uint32_t listStyle = (IsSimple() ? WS_CHILD | WS_VISIBLE : WS_POPUP) | WS_BORDER |
                             LBS_NOTIFY | (listScrolls_ ? WS_VSCROLL : 0) |
                             TranslateStyle(kListStyles, Style());
  listWindow_ = WindowOf(CreateWindowEx(WS_EX_NOPARENTNOTIFY, kComboListClass, "", listStyle, 0, 0,
                                        0, 0, IsSimple() ? window_ : WindowHandle(),
                                        MenuHandle(IsSimple() ? kListId : 0), {}, window_.value));
  list_ = ControlOf<ListBox>(listWindow_);
  LayOut();
  // Without a list, WM_CREATE answers -1 and the window is not created.
  return list_ != nullptr;
}

void ComboBox::OnFontChanged() {
  SendMessage(edit_, WM_SETFONT, font_.value, 1);
  SendMessage(ListWindow(), WM_SETFONT, font_.value, 1);
  // The line height of the new font decides the height of the field.
  LayOut();
}

void ComboBox::LayOut() {
  const int content = ownerFieldHeight_ != 0 ? ownerFieldHeight_ : TextMeasurer(font_).LineHeight();
  // A line of 16 pixels gives a field of 16 + 2 * 4 = 24.
  fieldHeight_ = content + 2 * kFieldPadding;
  const int width = Area().Width();
  if (IsSimple()) {
    // The list begins one pixel up, so that its border lies on the outline of the field. With a
    // field of 24 in a whole height of 100, it starts at 23 and is 77 high.
    const int top = fieldHeight_ - kOutline;
    MoveWindow(ListWindow(), 0, top, width, std::max(wholeHeight_ - top, 0), true);
  } else if (Area().Height() != fieldHeight_) {
    // This sends WM_SIZE, which comes back to LayOut. It ends there, since the height then
    // matches.
    SetWindowPos(window_, {}, 0, 0, width, fieldHeight_,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  const Rect field = FieldRect();
  MoveWindow(edit_, field.left, field.top, std::max(field.Width(), 0), field.Height(), true);
}

Rect ComboBox::ButtonRect() const {
  const int right = Area().right - kOutline;
  // A simple box has no button, so the rectangle is empty and the field reaches to the outline.
  // With a width of 100 and scroll bars of 16, the button goes from 83 to 99.
  return {right - (IsSimple() ? 0 : GetSystemMetrics(SM_CXVSCROLL)), kOutline, right,
          fieldHeight_ - kOutline};
}

Rect ComboBox::FieldRect() const {
  return {kOutline, kOutline, ButtonRect().left, fieldHeight_ - kOutline};
}

/// On the screen. A box that was given no room for its list still shows a few lines.
Rect ComboBox::DroppedRect() const {
  constexpr int kFewLines = 4;
  if (IsSimple() || list_ == nullptr) return GetWindowRect(ListWindow());
  const Rect box = GetWindowRect(window_);
  // With a field of 24, a whole height of 100 leaves 76 for the list. A whole height of 30 is less
  // than two fields, so the list gets 4 * 24 = 96.
  const int room =
      wholeHeight_ >= 2 * fieldHeight_ ? wholeHeight_ - fieldHeight_ : kFewLines * fieldHeight_;
  const int height = std::min(room, list_->ContentHeight() + 2 * kOutline);
  // The list opens upwards only if it does not fit below and does fit above. For a box from 700 to
  // 724, a list of 76 and a screen of 768, 724 + 76 is too far down, so it starts at 700 - 76 + 1
  // = 625.
  const bool goesUp = box.bottom + height > GetSystemMetrics(SM_CYSCREEN) && box.top >= height;
  return Rect::At(box.left, goesUp ? box.top - height + kOutline : box.bottom - kOutline,
                  box.Width(), height);
}

int32_t ComboBox::PassToList(uint16_t listMessage, const Message& message) {
  const int32_t result = SendMessage(ListWindow(), listMessage, message.wParam, message.lParam);
  // An index that the list refuses leaves nothing selected, and the field is then emptied below.
  if (listMessage == LB_SETCURSEL && result == LB_ERR && list_) list_->SelectOnly(ListBox::kNone);
  if (listMessage == LB_SETCURSEL || listMessage == LB_RESETCONTENT ||
      (listMessage == LB_SELECTSTRING && result != LB_ERR)) {
    ShowSelection();
  } else if (listMessage == LB_DELETESTRING) {
    // A field that the box paints itself may have shown the deleted item. Text in an edit control
    // stays as it is.
    Invalidate();
  }
  return result;
}

int32_t ComboBox::PassToEdit(uint16_t editMessage, const Message& message) {
  if (!edit_) return CB_ERR;
  // Also covers a program that sets the text of the box, which therefore gets no CBN_EDITCHANGE. A
  // flag set by an outer call stays set.
  const ScopedValue filling(isFillingEdit_, isFillingEdit_ || editMessage == WM_SETTEXT);
  const int32_t result = SendMessage(edit_, editMessage, message.wParam, message.lParam);
  // EM_LIMITTEXT has no result of its own, while CB_LIMITTEXT reports success.
  return editMessage == EM_LIMITTEXT ? 1 : result;
}

void ComboBox::OnPartNotification(WindowHandle part, int code) {
  if (part == ListWindow()) {
    if (code == LBN_SELCHANGE) {
      // Comes before the notification, so that the program finds the new text in the field.
      ShowSelection();
      Notify(CBN_SELCHANGE);
    }
    if (code == LBN_DBLCLK) Notify(CBN_DBLCLK);
    if (code == LBN_ERRSPACE) Notify(CBN_ERRSPACE);
  } else if (code == EN_SETFOCUS || code == EN_KILLFOCUS) {
    OnFocusMoved();
  } else if (code == EN_UPDATE && !isFillingEdit_) {
    Notify(CBN_EDITUPDATE);
  } else if (code == EN_CHANGE && !isFillingEdit_) {
    // The list catches up with the text before the program hears of the change.
    SelectWhatWasTyped();
    Notify(CBN_EDITCHANGE);
  }
}

void ComboBox::OnFocusMoved() {
  // The box and its edit control count as one, so the focus passing between them is not reported.
  const bool hasFocus = HasFocus() || (edit_ && GetFocus() == edit_);
  if (std::exchange(hasFocus_, hasFocus) == hasFocus) return;
  if (!hasFocus) CloseUp(false);
  Invalidate();
  Notify(hasFocus ? CBN_SETFOCUS : CBN_KILLFOCUS);
}

void ComboBox::ShowSelection() {
  reportedSelection_ = Selection();
  Invalidate();
  if (!edit_) return;
  // Has to live until the message is answered, because only its address is passed.
  const FarBuffer text = FarBuffer::OfText(SelectedText());
  PassToEdit(WM_SETTEXT, {.lParam = text.Address()});
  SendMessage(edit_, EM_SETSEL, 0, MakeLong(0, INT16_MAX));
}

/// Scrolls to the first item that begins like the text, and selects it if that is all of it.
void ComboBox::SelectWhatWasTyped() {
  if (list_ == nullptr) return;
  const std::string typed = GetWindowText(edit_);
  // If several items have the same text, the search would find the first of them. A selection that
  // fits already is therefore kept.
  if (Selection() != ListBox::kNone && typed == SelectedText()) return;
  // UINT16_MAX starts the search at the top of the list.
  const int index = SendText(ListWindow(), LB_FINDSTRING, UINT16_MAX, typed);
  // The item begins with the typed text, so equal length means that it is all of it. With the
  // items Red and Redwood, typing Re only scrolls to Red, and typing Red selects it.
  const bool isWhole = !typed.empty() && list_->TextOf(index).size() == typed.size();
  list_->SelectOnly(isWhole ? index : ListBox::kNone);
  SendMessage(ListWindow(), LB_SETTOPINDEX, static_cast<uint16_t>(index), 0);
}

void ComboBox::Drop() {
  if (isDropped_ || IsSimple() || list_ == nullptr) return;
  // Sent before the list is measured and shown, because programs may fill it only now. They may
  // also destroy the box, hence the test that follows.
  Notify(CBN_DROPDOWN);
  if (!IsWindow(window_)) return;
  isDropped_ = true;
  const Rect area = DroppedRect();
  SetWindowPos(ListWindow(), kTopOfSiblings, area.left, area.top, area.Width(), area.Height(),
               SWP_NOACTIVATE | SWP_SHOWWINDOW);
  SendMessage(ListWindow(), LB_SETTOPINDEX, 0, 0);
  if (edit_) SelectWhatWasTyped();
  // Kept for CloseUp, which returns to it if the list is cancelled.
  reportedSelection_ = Selection();
  list_->SelectOnly(reportedSelection_);
  // With the capture, mouse messages over the list reach OnMouse, although the list is another
  // window.
  SetCapture(window_);
  Invalidate();
}

/// The selection follows the mouse over the dropped list, but counts only once it is accepted.
void ComboBox::CloseUp(bool accepts) {
  // Cleared first, so that a message set off by the steps below finds nothing left to close.
  if (!std::exchange(isDropped_, false)) return;
  if (HasCapture()) ReleaseCapture();
  ShowWindow(ListWindow(), SW_HIDE);
  Invalidate();
  // The program never heard of the items the mouse passed over, so going back needs no
  // notification.
  if (!accepts) return list_->SelectOnly(reportedSelection_);
  // Takes the same way as a change reported by the list itself: the field is filled, then the
  // parent gets CBN_SELCHANGE.
  if (Selection() != ListBox::kNone) OnPartNotification(ListWindow(), LBN_SELCHANGE);
}

void ComboBox::OnMouse(const Message& message) {
  const bool isDown = message.message == WM_LBUTTONDOWN || message.message == WM_LBUTTONDBLCLK;
  if (!isDropped_) {
    if (!isDown) return;
    if (!hasFocus_) SetFocus(window_);
    return Drop();
  }
  // The position is relative to the box because of the capture. It goes through screen coordinates
  // to those of the list.
  Point onScreen = Point::Unpack(message.lParam);
  ClientToScreen(window_, onScreen);
  Point inList = onScreen;
  ScreenToClient(ListWindow(), inList);
  if (const int index = list_->ItemAt(inList); index != ListBox::kNone) {
    if (index != Selection()) list_->SelectOnly(index);
    // Releasing the button outside the items leaves the list open. Both ways of choosing thus
    // work: drag from the box to an item, or click the box and then the item.
    if (message.message == WM_LBUTTONUP) CloseUp(true);
  } else if (isDown && SendMessage(ListWindow(), WM_NCHITTEST, 0, onScreen.Pack()) == HTVSCROLL) {
    TrackWindowScrollBar(ListWindow(), SB_VERT, onScreen);
    // Tracking the scroll bar uses the mouse itself, so the capture is taken again, unless the
    // list was closed meanwhile.
    if (isDropped_) SetCapture(window_);
  } else if (isDown) {
    CloseUp(false);
  }
}

// Handles the box's own keys and, through OfferToComboBox, those of its edit control. No value
// means that the key is not meant for the box, and the caller goes on with it.
std::optional<int32_t> ComboBox::HandleKeyboard(const Message& message) {
  const int key = message.wParam;
  const bool closes = isDropped_ && (key == VK_RETURN || key == VK_ESCAPE);
  const bool isVertical = key == VK_UP || key == VK_DOWN;
  // Asks the dialog for the key, so that Return and Escape close the list and not the dialog.
  if (message.message == WM_GETDLGCODE && closes) return DLGC_WANTMESSAGE;
  if ((message.message == WM_SYSKEYDOWN && isVertical) ||
      (message.message == WM_KEYDOWN && key == VK_F4)) {
    // Alt with an up or down arrow, or F4, opens and closes the list. Closing accepts a selection
    // that has moved, but does not report an unchanged one again.
    isDropped_ ? CloseUp(Selection() != reportedSelection_) : Drop();
    return 0;
  }
  if (message.message == WM_KEYDOWN && closes) {
    CloseUp(key == VK_RETURN && Selection() != reportedSelection_);
    return 0;
  }
  // With an edit control only the keys that move up and down go to the list, and the rest is
  // typing. Without one the list gets every key and character, and can search by letter.
  const bool isForList = !edit_ || (message.message == WM_KEYDOWN &&
                                    (isVertical || key == VK_PRIOR || key == VK_NEXT));
  if (isForList && (message.message == WM_KEYDOWN || message.message == WM_CHAR)) {
    return SendMessage(ListWindow(), message.message, message.wParam, message.lParam);
  }
  return std::nullopt;
}

void ComboBox::Paint(DcHandle dc) {
  const BrushHandle background = AskForColors(GetParent(window_), dc, window_, CTLCOLOR_EDIT);
  FillRect(dc, Area(), background);
  DrawOutline(dc, {0, 0, Area().right, fieldHeight_}, COLOR_WINDOWFRAME);
  DrawSymbolButton(dc, ButtonRect(), Symbol::ArrowDown,
                   {.isEnabled = IsEnabled(), .isPressed = isDropped_});
  // The edit control paints its own text.
  if (edit_ || list_ == nullptr) return;

  const bool isLit = hasFocus_ && !isDropped_;
  // While the list is dropped, the field keeps showing the accepted item and not the one under the
  // mouse.
  const int shown = isDropped_ ? reportedSelection_ : Selection();
  const Rect field = FieldRect().Inflated(-1, -1);
  if (list_->IsOwnerDrawn()) {
    // The owner draws the field like an item, with the states that it has here and not in the
    // list.
    return list_->AskOwnerToDraw(dc, field, shown, ODA_DRAWENTIRE,
                                 isLit ? ODS_SELECTED | ODS_FOCUS : 0);
  }
  if (isLit) DrawSelectionBackground(dc, field);
  DrawLabel(dc, field.Inflated(-2, 0), list_->TextOf(shown),
            DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, IsEnabled());
}

}  // namespace

std::optional<int32_t> OfferToComboBox(const Message& editMessage) {
  const WindowRef parent = WindowOf(GetParent(editMessage.window));
  ComboBox* combo = ControlOf<ComboBox>(parent);
  // An edit control that stands alone, or is not this box's field, gets no value and handles the
  // message itself.
  if (combo == nullptr || !combo->HasField(editMessage.window)) return std::nullopt;
  return combo->HandleKeyboard(editMessage);
}

int32_t ComboBoxProcedure(WindowHandle window, uint16_t message, uint16_t wParam, uint32_t lParam) {
  return Control::Procedure<ComboBox>(window, message, wParam, lParam);
}

std::optional<uint16_t> ComboMessageFor(uint16_t listMessage) {
  // Searches by the second column: LB_ADDSTRING gives CB_ADDSTRING. A message that only list boxes
  // have gives no value.
  const auto row = std::ranges::find(kListMessages, listMessage, &Pair::second);
  if (row == std::end(kListMessages)) return std::nullopt;
  return static_cast<uint16_t>(row->first);
}

}  // namespace zem::user
