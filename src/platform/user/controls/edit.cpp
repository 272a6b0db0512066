/*
 * Changes the text of an edit control and brings the screen, the caret, the scroll bars and the
 * parent in line with it. Handle offers a message in turn to the buffer check, the combo box, the
 * input code and the EM_ code, and the first answer ends the search. A change goes to text_ first;
 * the view is then laid out again from text_ and Format(), since lines and coordinates come from
 * that layout. Changed text goes through ShowChangedText, which also notifies the parent, while a
 * new size, font or format needs only LayOut.
 */
#include "platform/user/controls/edit.h"

#include "platform/base/far_procedure.h"
#include "platform/kernel/local_heap.h"
#include "platform/keyboard/code_page.h"
#include "platform/user/ansi_strings.h"
#include "platform/user/caret.h"
#include "platform/user/clipboard.h"
#include "platform/user/controls/combo_box.h"
#include "platform/user/controls/message_buffers.h"
#include "platform/user/controls/scroll_bar.h"
#include "platform/user/desktop.h"

namespace zem::user {
namespace {

constexpr int kSideMargin = 3;
constexpr int kTopMargin = 2;
// A coordinate far outside the window hides the caret without destroying it.
constexpr int kOutOfSight = -2000;

/// A program's procedure (text, index, length) returns the address of the word behind the index.
int AskWordBreaker(FarAddress procedure, std::string_view rest, int fitting) {
  const FarBuffer text = FarBuffer::OfText(rest);
  int start = 0;
  while (true) {
    // The text goes out as a selector with offset 0, so the offset that comes back is itself an
    // index into `rest`.
    const uint16_t arguments[] = {SelectorOf(text.Address()), 0, static_cast<uint16_t>(start),
                                  static_cast<uint16_t>(rest.size())};
    const int next = OffsetOf(CallFarProcedure(procedure, arguments));
    // Takes breaks as long as they move forward and still fit. With `fitting` 10, the answers 4,
    // 9, 15 give 9, while a first answer of 15 gives 10 and splits the word. An answer that does
    // not advance ends the loop, which could otherwise run forever.
    if (next <= start || next > fitting) return start == 0 ? fitting : start;
    start = next;
  }
}

}  // namespace

int32_t Edit::Handle(const Message& message) {
  if (const auto refused = RefuseBrokenBuffer(BufferOwner::Edit, message)) return *refused;
  if (const auto result = OfferToComboBox(message)) return *result;
  if (const auto result = HandleInput(message)) return *result;
  if (const auto result = HandleEditMessage(message)) return *result;
  switch (message.message) {
    case WM_CREATE:
      OnCreate(CheckedRead<CreateStruct>(message.lParam).value_or(CreateStruct()));
      return 0;
    case WM_NCDESTROY:
      // The handle is cleared as it is freed, so a second WM_NCDESTROY cannot free it again.
      if (localMemory_ != 0) LocalFree(std::exchange(localMemory_, 0));
      return Control::Handle(message);
    case WM_SIZE:
      // A rectangle set by the program belongs to the old size, so the usual area applies again.
      ownArea_.reset();
      LayOut();
      return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      OnFocus(message.message == WM_SETFOCUS);
      return 0;
    case WM_SETTEXT: {
      const std::optional<std::string> text = TextAt(message.lParam);
      if (text) SetText(*text);
      return text.has_value();
    }
    case WM_GETTEXT:
      return static_cast<int32_t>(
          CheckedWriteText(message.lParam, message.wParam, TextWithSoftBreaks()));
    case WM_GETTEXTLENGTH:
      return static_cast<int32_t>(TextWithSoftBreaks().size());
    case WM_COPY:
      Copy();
      return 0;
    case WM_CUT:
      Copy();
      [[fallthrough]];
    case WM_CLEAR:
      Erase(text_.SelectionStart(), text_.SelectionEnd());
      return 0;
    case WM_PASTE:
      Paste();
      return 0;
    case WM_UNDO:
      return Undo();
    default:
      return Control::Handle(message);
  }
}

void Edit::OnCreate(const CreateStruct& creation) {
  // The bars are recorded before the first layout, because Format() decides on wrapping from them.
  hasHorizontalBar_ = HasStyle(WS_HSCROLL);
  hasVerticalBar_ = HasStyle(WS_VSCROLL);
  if (HasStyle(ES_PASSWORD)) passwordCharacter_ = '*';
  text_.Reset(Converted(TextAt(creation.text).value_or("")));
  OnFontChanged();
}

void Edit::OnFontChanged() {
  view_.SetFont(font_);
  if (hasCaret_) {
    // The caret is as high as a line, so a new font needs a new caret. A created caret stays
    // hidden until ShowCaret.
    CreateCaret(window_, {}, 1, view_.LineHeight());
    ShowCaret(window_);
  }
  LayOut();
}

void Edit::OnFocus(bool hasFocus) {
  // The flag takes its new value before ShowView and Paint read it; the old value tells whether
  // there is a caret to destroy.
  if (std::exchange(hasCaret_, hasFocus)) DestroyCaret();
  if (hasFocus) {
    CreateCaret(window_, {}, 1, view_.LineHeight());
    ShowCaret(window_);
  } else {
    EndDrag();
  }
  ShowView();
  Notify(hasFocus ? EN_SETFOCUS : EN_KILLFOCUS);
}

// Centres a single row in a low control and otherwise starts at most kTopMargin down. With lines
// of 16, a height of 22 leaves 6 to spare: the top is 3 for a single-line control and 2 for a
// multiline one. At a height of 60 both start at 2.
Rect Edit::UsualArea() const {
  const Rect area = Area().Inflated(-kSideMargin, 0);
  const int spare = std::max(area.Height() - view_.LineHeight(), 0);
  const bool isOneRow = !IsMultiline() && spare < view_.LineHeight();
  return {area.left, isOneRow ? spare / 2 : std::min(spare, kTopMargin), area.right, area.bottom};
}

EditFormat Edit::Format() const {
  EditFormat format{.area = ownArea_.value_or(UsualArea()),
                    .isMultiline = IsMultiline(),
                    .wraps = IsMultiline() && !ScrollsSideways(),
                    .alignment = static_cast<int>(Style() & (ES_CENTER | ES_RIGHT)),
                    .passwordCharacter = IsMultiline() ? '\0' : passwordCharacter_};
  // Without a procedure the breaker stays empty, and BreakIntoLines gets it that way.
  if (wordBreakProcedure_ != 0) {
    format.breaker = std::bind_front(AskWordBreaker, wordBreakProcedure_);
  }
  return format;
}

std::string Edit::Converted(std::string_view text) const {
  std::string converted(text);
  // The trip through the OEM character set and back replaces what that set cannot hold. It comes
  // before the case changes, so that they work on the characters that remain.
  if (HasStyle(ES_OEMCONVERT)) converted = OemToAnsi(AnsiToOem(converted));
  if (HasStyle(ES_UPPERCASE)) std::ranges::transform(converted, converted.begin(), AnsiUpperChar);
  if (HasStyle(ES_LOWERCASE)) std::ranges::transform(converted, converted.begin(), AnsiLowerChar);
  return converted;
}

// Puts CR CR LF at the end of each wrapped line, in a copy only. If "one two" wraps at 4, the
// result is "one ", CR CR LF, "two".
std::string Edit::TextWithSoftBreaks() const {
  if (!marksSoftBreaks_) return text_.Text();
  std::string marked;
  int copied = 0;
  for (const TextLine& line : view_.Lines()) {
    // While a word breaker runs inside a layout, the view still has the lines of the earlier text.
    // Lines that end beyond the present text are skipped, because append throws for a start past
    // the end.
    if (!line.isWrapped || line.End() > text_.Length()) continue;
    marked.append(text_.Text(), copied, line.End() - copied).append("\r\r\n");
    copied = line.End();
  }
  return marked.append(text_.Text(), copied);
}

/// A control that does not scroll takes no more than it can show.
bool Edit::WouldFit(std::string_view inserted) const {
  if (IsMultiline() ? ScrollsDown() : ScrollsSideways()) return true;
  // Tries the change on copies of the text and the view, so a refusal leaves no trace in the
  // control, its undo step or its scroll place.
  EditText changed = text_;
  changed.ReplaceSelection(inserted);
  EditView view = view_;
  view.LayOut(changed.Text(), Format());
  return IsMultiline() ? view.LastTopLine() == 0 : view.LastScrollX() == 0;
}

void Edit::SetText(std::string_view text) {
  text_.Reset(Converted(text));
  ShowChangedText();
}

void Edit::Insert(std::string_view text) {
  // The selection is about to go, so its length counts as room. With a limit of 10, 8 characters
  // and 3 of them selected, 5 are kept and 5 may come in.
  const int kept = text_.Length() - (text_.SelectionEnd() - text_.SelectionStart());
  std::string inserted = Converted(text.substr(0, std::max(limit_ - kept, 0)));
  // If the limit cuts between CR and LF, the lone CR goes too.
  if (inserted.size() < text.size() && inserted.ends_with('\r')) inserted.pop_back();
  if (!inserted.empty() && !WouldFit(inserted)) inserted.clear();
  // An empty `text` is a request to delete the selection. A text that was refused is not, and
  // leaves the selection as it is.
  if (!inserted.empty() || (text.empty() && text_.HasSelection())) {
    text_.ReplaceSelection(inserted);
    ShowChangedText();
  }
  if (inserted.size() < text.size()) {
    MessageBeep(0);
    Notify(EN_MAXTEXT);
  }
}

void Edit::Erase(int from, int to) {
  // An empty range must not use up the undo step or send notifications.
  if (from == to) return;
  text_.Erase(from, to);
  ShowChangedText();
}

bool Edit::Undo() {
  if (!text_.Undo()) return false;
  ShowChangedText();
  return true;
}

void Edit::Copy() const {
  if (text_.HasSelection() && passwordCharacter_ == 0) {
    CopyTextToClipboard(window_, text_.SelectedText());
  }
}

void Edit::Paste() {
  std::string text = TextOnClipboard();
  if (!IsMultiline()) text = text.substr(0, text.find_first_of("\r\n"));
  // Insert would take an empty text as an order to delete the selection.
  if (!text.empty()) Insert(text);
}

void Edit::Select(int anchor, int caret) {
  text_.Select(anchor, caret);
  // text_ has clamped the caret, so its value is used and not the argument.
  view_.Reveal(text_.Caret());
  ShowView();
}

void Edit::ScrollTo(int topLine, int scrollX) {
  const int earlierTop = view_.TopLine();
  const int earlierX = view_.ScrollX();
  view_.ScrollTo(topLine, scrollX);
  // The view clamps the request, so the parent hears only of a real move.
  if (view_.TopLine() != earlierTop) Notify(EN_VSCROLL);
  if (view_.ScrollX() != earlierX) Notify(EN_HSCROLL);
  ShowView();
}

void Edit::LayOut() {
  view_.LayOut(text_.Text(), Format());
  ShowView();
}

void Edit::ShowChangedText() {
  view_.LayOut(text_.Text(), Format());
  // Reveal needs the lines of the new layout. EN_UPDATE goes out before the new text is drawn and
  // EN_CHANGE after it.
  view_.Reveal(text_.Caret());
  Notify(EN_UPDATE);
  ShowView();
  Redraw();
  Notify(EN_CHANGE);
}

/// Brings the caret and the scroll bars in line with the view.
void Edit::ShowView() {
  Invalidate();
  if (hasCaret_) {
    const int x = view_.XOf(text_.Caret());
    const int row = view_.LineOf(text_.Caret()) - view_.TopLine();
    const Rect& area = view_.Area();
    // A caret at or past the right edge counts as in sight when nothing can scroll sideways. It is
    // then drawn in the last column: with a right edge of 100 and x 104, at 99.
    const bool isInSight = row >= 0 && row < view_.VisibleLines() && x >= area.left &&
                           (x < area.right || view_.LastScrollX() == 0);
    SetCaretPos(std::clamp<int>(x, kOutOfSight, std::max(area.right - 1, 0)),
                isInSight ? view_.YOf(text_.Caret()) : kOutOfSight);
  }
  // The bars stay, even with nothing to scroll.
  if (hasVerticalBar_) {
    // Equal bounds would hide the bar, hence at least 1. Only the call that sets the position
    // redraws it.
    SetScrollRange(window_, SB_VERT, 0, std::max(view_.LastTopLine(), 1), false);
    SetScrollPos(window_, SB_VERT, view_.TopLine(), true);
  }
  if (hasHorizontalBar_) {
    SetScrollRange(window_, SB_HORZ, 0, std::max(view_.LastScrollX(), 1), false);
    SetScrollPos(window_, SB_HORZ, view_.ScrollX(), true);
  }
}

void Edit::Paint(DcHandle dc) {
  FillRect(dc, Area(), AskForColors(GetParent(window_), dc, window_, CTLCOLOR_EDIT));
  // Comes after AskForColors, so that grey wins over a text colour chosen by the parent.
  if (!IsEnabled()) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  const bool showsSelection = hasCaret_ || HasStyle(ES_NOHIDESEL);
  view_.Paint(dc, text_.SelectionStart(),
              showsSelection ? text_.SelectionEnd() : text_.SelectionStart());
}

int32_t EditProcedure(WindowHandle window, uint16_t message, uint16_t wParam, uint32_t lParam) {
  return Control::Procedure<Edit>(window, message, wParam, lParam);
}

}  // namespace zem::user
