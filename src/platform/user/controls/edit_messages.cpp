/*
 * Answers the EM_ messages by translating their parameters into calls on text_, view_ and the
 * shared methods of Edit. An empty result hands the message back to Handle. Settings that shape
 * the layout, such as the area, the tab stops and the word breaker, end in LayOut, while the text
 * limit and the soft break mark wait for their next use. Memory named by a program goes through
 * checked reads and writes, which can fail.
 */
#include "platform/kernel/local_heap.h"
#include "platform/user/controls/edit.h"

namespace zem::user {
namespace {

/// In place of a line or a position: that of the selection.
constexpr int kCurrent = -1;

}  // namespace

std::optional<int32_t> Edit::HandleEditMessage(const Message& message) {
  // Read as signed, so that 0xFFFF becomes -1 and matches kCurrent.
  const int number = static_cast<int16_t>(message.wParam);
  const Point pair = Point::Unpack(message.lParam);
  switch (message.message) {
    case EM_GETSEL:
      return Point(text_.SelectionStart(), text_.SelectionEnd()).Pack();
    case EM_SETSEL:
      if (pair.x == kCurrent) {
        // A start of -1 drops the selection and leaves the caret in place.
        Select(text_.Caret(), text_.Caret());
      } else {
        // Select clamps both ends, so an end beyond the text means the end of the text.
        Select(LowWord(message.lParam), HighWord(message.lParam));
      }
      return 1;
    case EM_REPLACESEL:
      if (const std::optional<std::string> text = TextAt(message.lParam)) Insert(*text);
      return 0;
    case EM_GETRECT:
      return CheckedWrite(message.lParam, view_.Area());
    case EM_SETRECT:
    case EM_SETRECTNP: {
      // 0 gives the area back to the control.
      const std::optional<Rect> area = CheckedRead<Rect>(message.lParam);
      // An address that cannot be read changes nothing, unlike 0.
      if (!area && message.lParam != 0) return 0;
      if (IsMultiline()) ownArea_ = area;
      LayOut();
      return 0;
    }
    case EM_SCROLL: {
      const int before = view_.TopLine();
      OnScroll({window_, WM_VSCROLL, message.wParam, message.lParam});
      // Reports the lines really moved, after clamping: a page down near the end may give 2 rather
      // than 10.
      return Point(view_.TopLine() - before, 1).Pack();
    }
    case EM_LINESCROLL:
      // The first number counts lines, the second characters, which the average width turns into
      // pixels.
      ScrollTo(view_.TopLine() + pair.x, view_.ScrollX() + pair.y * view_.AverageWidth());
      return IsMultiline();
    case EM_GETTHUMB:
      return view_.TopLine();
    case EM_GETMODIFY:
      return text_.IsModified();
    case EM_SETMODIFY:
      text_.SetModified(number != 0);
      return 0;
    case EM_GETLINECOUNT:
      return view_.LineCount();
    case EM_LINEINDEX:
      return LineStart(number);
    case EM_LINELENGTH:
      return LineLength(number);
    case EM_LINEFROMCHAR:
      return view_.LineOf(number == kCurrent ? text_.SelectionStart() : message.wParam);
    case EM_GETLINE:
      return CopyLine(IsMultiline() ? number : 0, message.lParam);
    case EM_GETHANDLE:
      return TextInLocalMemory();
    case EM_SETHANDLE:
      AdoptLocalMemory(message.wParam);
      return 0;
    case EM_SETFONT:
      return Control::Handle({window_, WM_SETFONT, message.wParam, 1});
    case EM_LIMITTEXT:
      // Zero or less brings back the longest text. A signed word cannot exceed 32767, so the limit
      // stays within kLongestText.
      limit_ = number > 0 ? number : EditText::kLongestText;
      return 0;
    case EM_CANUNDO:
      return text_.CanUndo();
    case EM_UNDO:
      return Undo();
    case EM_EMPTYUNDOBUFFER:
      text_.ForgetUndo();
      return 0;
    case EM_FMTLINES:
      return marksSoftBreaks_ = number != 0;
    case EM_SETWORDBREAK:
      wordBreakProcedure_ = message.lParam;
      LayOut();
      return 0;
    case EM_SETTABSTOPS: {
      const std::optional<std::vector<int16_t>> stops = WordsAt(message.lParam, number);
      // A list that cannot be read leaves the earlier stops in force.
      if (!stops) return false;
      view_.SetTabStops(*stops);
      LayOut();
      return IsMultiline();
    }
    case EM_SETPASSWORDCHAR:
      passwordCharacter_ = static_cast<char>(number);
      LayOut();
      return 0;
    default:
      return std::nullopt;
  }
}

int Edit::LineStart(int line) const {
  // Must come before the range check, which would reject -1 as a line. A line that does not exist
  // gives -1.
  if (line == kCurrent) line = view_.LineOf(text_.Caret());
  return line >= 0 && line < view_.LineCount() ? view_.Lines()[line].start : -1;
}

/// For kCurrent, what the selection leaves of its lines.
int Edit::LineLength(int position) const {
  const auto lineAt = [this](int at) { return view_.Lines()[view_.LineOf(at)]; };
  if (position != kCurrent) {
    // Takes a character position, not a line number, and gives the length of the line around it.
    return position < 0 || position > text_.Length() ? 0 : lineAt(position).length;
  }
  const int start = text_.SelectionStart();
  const int end = text_.SelectionEnd();
  // Adds what stands before the selection to what stands behind it. In a line of 11 from 0 with 2
  // to 5 selected, that is 2 + 6 = 8. An end behind the line's own end counts as nothing left.
  return start - lineAt(start).start + std::max(lineAt(end).End() - end, 0);
}

/// The buffer starts with its size. No zero is put behind the line.
int Edit::CopyLine(int line, FarAddress buffer) const {
  // The size is read first, because the text overwrites the same bytes.
  const auto room = CheckedRead<uint16_t>(buffer);
  if (!room || line < 0 || line >= view_.LineCount()) return 0;
  const TextLine& found = view_.Lines()[line];
  const std::string_view whole = text_.Text();
  const std::string_view text =
      whole.substr(std::min(found.start, text_.Length()), std::min<int>(found.length, *room));
  const auto target = CheckedBytes(buffer, static_cast<uint32_t>(text.size()));
  if (!target) return 0;
  std::ranges::copy(text, target->begin());
  return static_cast<int>(text.size());
}

/// The block is a copy, brought up to date each time that it is asked for.
uint16_t Edit::TextInLocalMemory() {
  // One more for the closing zero; the longest text makes 32768, which still fits the word.
  const auto size = static_cast<uint16_t>(text_.Length() + 1);
  const LocalMemory memory = localMemory_ == 0 ? LocalAlloc(LMEM_MOVEABLE, size)
                                               : LocalReAlloc(localMemory_, size, LMEM_MOVEABLE);
  const std::span<uint8_t> bytes = LocalBytes(memory);
  // localMemory_ is set only after the copy, so a failure here leaves the earlier handle in it.
  if (bytes.size() < size) return 0;
  std::memcpy(bytes.data(), text_.Text().c_str(), size);
  return localMemory_ = memory;
}

/// The earlier block is the program's to free.
void Edit::AdoptLocalMemory(uint16_t memory) {
  // From now on this block is the one that EM_GETHANDLE resizes and that goes with the window.
  localMemory_ = memory;
  const std::string_view bytes = AsText(LocalBytes(memory));
  // The text ends at the first zero, or with the block if there is none. SetText also clears the
  // undo step.
  SetText(bytes.substr(0, bytes.find('\0')));
}

}  // namespace zem::user
