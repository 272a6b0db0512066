/*
 * Turns keys, characters, mouse moves and scroll requests into calls of Insert, Erase, Select,
 * Undo and ScrollTo, which show and report the result. Clipboard keys become WM_COPY, WM_CUT and
 * WM_PASTE messages to the control's own window, so they take the same path as a program's
 * requests. For the mouse, a button press sets the anchor and begins a drag, and moves or timer
 * ticks then carry only the caret along.
 */
#include "platform/user/controls/edit.h"
#include "platform/user/controls/scroll_request.h"

namespace zem::user {
namespace {

// Ctrl with a letter arrives as the letter's place in the alphabet: 'C' gives 3.
constexpr char ControlCharacter(char letter) {
  return static_cast<char>(letter - 'A' + 1);
}

}  // namespace

std::optional<int32_t> Edit::HandleInput(const Message& message) {
  switch (message.message) {
    case WM_GETDLGCODE:
      return DialogCode(message.wParam);
    case WM_CHAR:
      OnCharacter(static_cast<char>(message.wParam));
      return 0;
    case WM_KEYDOWN:
      OnKey(message.wParam);
      return 0;
    case WM_SYSKEYDOWN:
      if (message.wParam == VK_BACK) Undo();
      return std::nullopt;
    case WM_SYSCHAR:
      // Alt+Backspace was answered as a key, so its character stops here and does not reach the
      // default handling.
      if (message.wParam == '\b') return 0;
      return std::nullopt;
    case WM_LBUTTONDOWN:
      OnButtonDown(message);
      return 0;
    case WM_LBUTTONDBLCLK:
      SelectWordAt(view_.PositionAt(Point::Unpack(message.lParam)));
      return 0;
    case WM_MOUSEMOVE:
      OnDrag(Point::Unpack(message.lParam));
      return 0;
    case WM_TIMER:
      // Lets a drag go on scrolling while the mouse rests beyond the edge and sends no moves.
      if (const auto mouse = MouseBeyondEdge(message)) OnDrag(*mouse);
      return 0;
    case WM_LBUTTONUP:
    case WM_CANCELMODE:
      EndDrag();
      return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
      OnScroll(message);
      return 0;
    default:
      return std::nullopt;
  }
}

/// In a dialog, a control of many lines keeps Enter and Ctrl+Tab for itself.
int Edit::DialogCode(int key) const {
  constexpr int kUsual = DLGC_WANTCHARS | DLGC_WANTARROWS;
  // DLGC_HASSETSEL lets the dialog select the whole text when the focus arrives, here only for a
  // single line.
  if (!IsMultiline()) return kUsual | DLGC_HASSETSEL;
  const bool wantsKey = key == VK_RETURN || (key == VK_TAB && IsKeyDown(VK_CONTROL));
  return kUsual | (wantsKey ? DLGC_WANTMESSAGE : 0);
}

void Edit::OnCharacter(char character) {
  switch (character) {
    case '\b':
      // Inserting nothing deletes the selection.
      if (text_.HasSelection()) return Insert("");
      return Erase(text_.Before(text_.Caret()), text_.Caret());
    case '\r':
    case '\n':
      if (IsMultiline()) Insert("\r\n");
      return;
    case '\t':
      if (IsMultiline()) Insert("\t");
      return;
    case ControlCharacter('A'):
      return Select(0, text_.Length());
    case ControlCharacter('C'):
      SendMessage(window_, WM_COPY, 0, 0);
      return;
    case ControlCharacter('V'):
      SendMessage(window_, WM_PASTE, 0, 0);
      return;
    case ControlCharacter('X'):
      SendMessage(window_, WM_CUT, 0, 0);
      return;
    case ControlCharacter('Z'):
      Undo();
      return;
    default:
      // The cast matters where char is signed: letters above 127 would be negative and fall below
      // the space.
      if (static_cast<uint8_t>(character) >= ' ' && character != '\x7F') Insert({&character, 1});
  }
}

void Edit::OnKey(int key) {
  if (key == VK_DELETE) return OnDeleteKey();
  if (key == VK_TAB && IsKeyDown(VK_CONTROL) && IsMultiline()) return Insert("\t");
  // Exactly one of the two keys must be down: Shift+Insert pastes and Ctrl+Insert copies.
  if (key == VK_INSERT && IsKeyDown(VK_SHIFT) != IsKeyDown(VK_CONTROL)) {
    SendMessage(window_, IsKeyDown(VK_SHIFT) ? WM_PASTE : WM_COPY, 0, 0);
  } else if (const auto caret = CaretAfterKey(key)) {
    // Without Shift the anchor moves along with the caret, which drops the selection.
    Select(IsKeyDown(VK_SHIFT) ? text_.Anchor() : *caret, *caret);
  }
}

std::optional<int> Edit::CaretAfterKey(int key) {
  if (!IsMultiline() && key == VK_UP) key = VK_LEFT;
  if (!IsMultiline() && key == VK_DOWN) key = VK_RIGHT;
  const bool control = IsKeyDown(VK_CONTROL);
  // Left and Right then only step to an edge of the selection: from 3 to 7, Left goes to 3 and
  // Right to 7.
  const bool dropsSelection = text_.HasSelection() && !IsKeyDown(VK_SHIFT);
  const int caret = text_.Caret();
  const int line = view_.LineOf(caret);
  const int x = view_.XOf(caret);
  switch (key) {
    case VK_LEFT:
      if (control) return text_.WordBefore(caret);
      return dropsSelection ? text_.SelectionStart() : text_.Before(caret);
    case VK_RIGHT:
      if (control) return text_.WordAfter(caret);
      return dropsSelection ? text_.SelectionEnd() : text_.After(caret);
    case VK_HOME:
      return control ? 0 : view_.Lines()[line].start;
    case VK_END:
      // An x far to the right finds the end of the line. It is halved because PositionIn subtracts
      // the line's left edge, which is negative in a scrolled view and could overflow the full
      // value.
      return control ? text_.Length() : view_.PositionIn(line, INT32_MAX / 2);
    case VK_UP:
      // PositionIn clamps the line number, so Up on the first line stays there.
      return view_.PositionIn(line - 1, x);
    case VK_DOWN:
      return view_.PositionIn(line + 1, x);
    case VK_PRIOR:
    case VK_NEXT: {
      const int lines = key == VK_NEXT ? view_.VisibleLines() : -view_.VisibleLines();
      ScrollTo(view_.TopLine() + lines, view_.ScrollX());
      // x was measured before the scroll and still holds, as only the top line was asked to move.
      // The caret moves on even when the view can scroll no further.
      return view_.PositionIn(line + lines, x);
    }
    default:
      return std::nullopt;
  }
}

void Edit::OnDeleteKey() {
  if (text_.HasSelection()) {
    SendMessage(window_, IsKeyDown(VK_SHIFT) ? WM_CUT : WM_CLEAR, 0, 0);
  } else {
    // After() steps over CR LF as one, so both go together.
    Erase(text_.Caret(), text_.After(text_.Caret()));
  }
}

void Edit::OnButtonDown(const Message& message) {
  if (!HasFocus()) SetFocus(window_);
  BeginDrag();
  const int position = view_.PositionAt(Point::Unpack(message.lParam));
  // With Shift the old anchor stays and the selection stretches to the click.
  Select(message.wParam & MK_SHIFT ? text_.Anchor() : position, position);
}

void Edit::OnDrag(Point point) {
  // If another window has taken the capture, the drag is over and this move must not change the
  // selection.
  if (!HasCapture()) EndDrag();
  if (isDragging_) Select(text_.Anchor(), view_.PositionAt(point));
}

void Edit::SelectWordAt(int position) {
  // Stepping forward first keeps a click on a word's first letter in that word. In "one two",
  // position 4 goes to 5 and back to 4, and the selection is 4 to 7. Position 1 gives 0 to 4, with
  // the blank behind the word.
  const int start = text_.WordBefore(text_.After(std::min(position, text_.Length())));
  Select(start, text_.WordAfter(start));
}

void Edit::OnScroll(const Message& message) {
  if (message.message == WM_HSCROLL) {
    // Sideways a step is an average character and a page the width of the area; downwards they are
    // one line and the visible lines.
    ScrollTo(view_.TopLine(), PositionAfterRequest(message, view_.ScrollX(), view_.AverageWidth(),
                                                   view_.Area().Width()));
  } else {
    ScrollTo(PositionAfterRequest(message, view_.TopLine(), 1, view_.VisibleLines()),
             view_.ScrollX());
  }
}

}  // namespace zem::user
