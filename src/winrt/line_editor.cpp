#include "winrt/line_editor.h"

#include "core/line_start.h"
#include "platform/base/constants.h"
#include "platform/user/caret.h"
#include "platform/user/input.h"
#include "platform/user/window_position.h"
#include "winrt/key_input.h"
#include "winrt/program_windows.h"
#include "winrt/text_output.h"

namespace zem::winrt {
namespace {

/// It stays as it was left from one INPUT to the next.
bool gInputInsert = true;

class LineEditor {
 public:
  LineEditor(std::string_view text, size_t maxLength)
      : text_(text.substr(0, maxLength)),
        maxLength_(maxLength),
        cursor_(text_.size()),
        origin_(CurrentWindow().textCursor) {}
  LineEditor(const LineEditor&) = delete;
  ~LineEditor() { ShowInputCaret(false); }

  TypedLine Run() {
    Redraw();
    int key = 0;
    while ((key = NextKey()) != VK_RETURN && key != -VK_CANCEL) {
      Apply(key);
      Redraw("    ");  // The blanks erase what a deletion has left.
    }
    if (key != VK_RETURN) RequestBreakPoll();
    return {text_, key == VK_RETURN};
  }

 private:
  int NextKey() {
    while (!IsBreakRequested()) {
      // A window that regains the focus has a new caret, which is hidden.
      ShowInputCaret(true);
      if (const std::optional<TypedKey> key = AwaitKey()) return key->character;
      if (!gCurrentHwnd) break;
    }
    return VK_RETURN;
  }

  void Apply(int key) {
    switch (key) {
      case -VK_HOME:
        cursor_ = 0;
        break;
      case -VK_END:
        cursor_ = text_.size();
        break;
      case -VK_LEFT:
        if (cursor_ > 0) --cursor_;
        break;
      case -VK_RIGHT:
        if (cursor_ < text_.size()) ++cursor_;
        break;
      case -VK_INSERT:
        gInputInsert = !gInputInsert;
        break;
      case -VK_DELETE:
        text_.erase(cursor_, 1);
        break;
      case VK_BACK:
        if (cursor_ > 0) text_.erase(--cursor_, 1);
        break;
      default:
        if (key >= ' ') Type(static_cast<char>(key));
    }
  }

  void Type(char character) {
    text_.replace(cursor_, gInputInsert ? 0 : 1, 1, character);
    text_.resize(std::min(text_.size(), maxLength_));
    cursor_ = std::min(cursor_ + 1, maxLength_);
  }

  /// Leaves the text cursor behind the text.
  void Redraw(std::string_view padding = "") {
    CurrentWindow().textCursor = origin_;
    caret_ = Write(text_.substr(0, cursor_));
    Point end = Write(text_.substr(cursor_));
    const int before = origin_.y;
    Write(padding);
    CurrentWindow().textCursor = {end.x, end.y + origin_.y - before};
  }

  /// A long line wraps, and may scroll the window under the positions that are kept here.
  Point Write(std::string_view text) {
    const Point scrolled(0, WriteTextToWindow(text));
    origin_ = origin_ - scrolled;
    caret_ = caret_ - scrolled;
    return CurrentWindow().textCursor;
  }

  void ShowInputCaret(bool show) const {
    if (!gCurrentHwnd || GetFocus() != gCurrentHwnd) return;
    if (!show) return HideCaret(gCurrentHwnd);
    if (GetCaretPos() != caret_) SetCaretPos(caret_.x, caret_.y);
    ShowCaret(gCurrentHwnd);
  }

  std::string text_;
  const size_t maxLength_;
  size_t cursor_;
  Point origin_;
  Point caret_;
};

/// Gives the keyboard to the current window, which is opened if need be.
void FocusWindowForInput() {
  OpenWindowForText();
  if (GetFocus() == gCurrentHwnd) return;
  ShowWindow(gCurrentHwnd, SW_SHOW);
  SetFocus(gCurrentHwnd);
}

}  // namespace

TypedLine EditInputLine(std::string_view initialText, size_t maxLength) {
  FocusWindowForInput();
  return LineEditor(initialText, maxLength).Run();
}

}  // namespace zem::winrt
