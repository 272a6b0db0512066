/*
 * Turns focus, mouse and keyboard messages into moves of the caret and changes of the selection.
 * Keys and characters first become an index, which GoToByKey hands to MoveCaret, while the mouse
 * goes through ItemAt or NearestItem. MoveCaret and Toggle notify nobody; their callers report, so
 * that a press and the drag after it end in a single notification.
 */
#include "platform/user/controls/list_box.h"

namespace zem::user {
namespace {

// Answers to WM_VKEYTOITEM and WM_CHARTOITEM, besides the index of an item.
constexpr int kOwnerHandledKey = -2;
constexpr int kUsualAction = -1;

}  // namespace

std::optional<int32_t> ListBox::HandleInput(const Message& message) {
  switch (message.message) {
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      hasFocus_ = message.message == WM_SETFOCUS;
      CancelDrag();
      Invalidate();
      Report(hasFocus_ ? LBN_SETFOCUS : LBN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN:
      OnButtonDown(message);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (HasStyle(LBS_NOTIFY) && Has(ItemAt(Point::Unpack(message.lParam)))) Report(LBN_DBLCLK);
      return 0;
    case WM_MOUSEMOVE:
      OnDrag(Point::Unpack(message.lParam));
      return 0;
    case WM_TIMER:
      if (const auto mouse = MouseBeyondEdge(message)) OnDrag(*mouse);
      return 0;
    case WM_LBUTTONUP:
      // A button released without a drag under way reports nothing.
      if (EndDrag() && HasStyle(LBS_NOTIFY)) Report(LBN_SELCHANGE);
      return 0;
    case WM_CANCELMODE:
      CancelDrag();
      return 0;
    case WM_KEYDOWN:
      OnKey(message.wParam);
      return 0;
    case WM_CHAR:
      OnCharacter(static_cast<char>(message.wParam));
      return 0;
    default:
      return std::nullopt;
  }
}

/// The selection goes along, except where items are picked one by one.
void ListBox::MoveCaret(int index, bool extends) {
  if (!Has(index)) return;
  const bool isExtended = HasStyle(LBS_EXTENDEDSEL);
  if (!SelectsMany() || (isExtended && !extends)) return SelectOnly(index);
  if (isExtended) {
    const bool keepsOthers = isDragging_ && dragKeepsOthers_;
    // With the anchor at 2 and the caret at 5, dragging back to 3 clears 2 to 5 and selects 2 to
    // 3. Under Control only the old range is cleared, so other selected items survive. The anchor
    // must not move here, or the range would lose its fixed end.
    keepsOthers ? SelectRange(anchor_, caret_, false) : SelectRange(0, Count(), false);
    SelectRange(anchor_, index, true);
  }
  caret_ = index;
  Reveal(index);
}

void ListBox::Toggle(int index) {
  if (!Has(index)) return;
  items_[index].isSelected = !items_[index].isSelected;
  anchor_ = caret_ = index;
  Reveal(index);
}

void ListBox::OnButtonDown(const Message& message) {
  SetFocus(Face());
  const int index = ItemAt(Point::Unpack(message.lParam));
  if (index == kNone) return;
  dragKeepsOthers_ = message.wParam & MK_CONTROL;
  // Without LBS_EXTENDEDSEL each click toggles one item; with it, only a Control click does.
  if (SelectsMany() && (dragKeepsOthers_ || !HasStyle(LBS_EXTENDEDSEL))) {
    Toggle(index);
  } else {
    MoveCaret(index, message.wParam & MK_SHIFT);
  }
  BeginDrag();
}

void ListBox::OnDrag(Point point) {
  if (!HasCapture()) CancelDrag();
  // Moves within the caret's item are ignored, which spares a repaint for each. From outside the
  // box NearestItem gives the next item that way, and revealing it scrolls.
  if (isDragging_ && NearestItem(point) != caret_) MoveCaret(NearestItem(point), true);
}

void ListBox::CancelDrag() {
  if (EndDrag() && HasStyle(LBS_NOTIFY)) Report(LBN_SELCANCEL);
}

int ListBox::CaretAfterKey(int key) const {
  // With nothing selected, the first arrow selects the item that has the caret.
  const int step = !SelectsMany() && Selection() == kNone ? 0 : 1;
  const int sideways = HasColumns() ? RowsPerColumn() : step;
  // One item of the old page stays in sight: with 10 visible, a page is 9.
  const int page = HasColumns() ? ItemsPerPage() : std::max(ItemsPerPage() - 1, 1);
  // The upper bound is applied last, so an empty list gives -1, which GoToByKey refuses.
  const auto within = [this](int index) { return std::min(std::max(index, 0), Count() - 1); };
  switch (key) {
    case VK_UP:
      return within(caret_ - step);
    case VK_DOWN:
      return within(caret_ + step);
    case VK_LEFT:
      return within(caret_ - sideways);
    case VK_RIGHT:
      return within(caret_ + sideways);
    case VK_PRIOR:
      return within(caret_ - page);
    case VK_NEXT:
      return within(caret_ + page);
    case VK_HOME:
      return within(0);
    case VK_END:
      return Count() - 1;
    default:
      return kNone;
  }
}

void ListBox::OnKey(int key) {
  if (HasStyle(LBS_WANTKEYBOARDINPUT)) {
    const auto answer = static_cast<int16_t>(SendMessage(
        Owner(), WM_VKEYTOITEM, static_cast<uint16_t>(key), Point(window_.value, caret_).Pack()));
    if (answer == kOwnerHandledKey) return;
    // Any other answer is the index to go to, in place of what the key would do.
    if (answer != kUsualAction) return GoToByKey(answer);
  }
  if (key != VK_SPACE || !Has(caret_)) return GoToByKey(CaretAfterKey(key));
  SelectsMany() ? Toggle(caret_) : SelectOnly(caret_);
  if (HasStyle(LBS_NOTIFY)) Report(LBN_SELCHANGE);
}

void ListBox::OnCharacter(char character) {
  // Without the cast, characters above 127 would be negative where char is signed, and be dropped.
  // Space is handled as a key in OnKey.
  if (static_cast<uint8_t>(character) <= ' ') return;
  if (HasStrings()) {
    // Searching behind the current item lets a repeated letter step through the items that begin
    // with it.
    const int after = SelectsMany() ? caret_ : Selection();
    return GoToByKey(Find(after, {.text = std::string(1, character)}));
  }
  GoToByKey(
      static_cast<int16_t>(SendMessage(Owner(), WM_CHARTOITEM, static_cast<uint8_t>(character),
                                       Point(window_.value, caret_).Pack())));
}

void ListBox::GoToByKey(int index) {
  // Negative answers of the owner end here, and so does a key that would select the same single
  // item again.
  if (!Has(index) || (!SelectsMany() && index == Selection())) return;
  MoveCaret(index, IsKeyDown(VK_SHIFT));
  if (HasStyle(LBS_NOTIFY)) Report(LBN_SELCHANGE);
}

}  // namespace zem::user
