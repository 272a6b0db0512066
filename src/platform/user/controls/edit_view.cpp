/*
 * Breaks text into lines, converts between positions and coordinates, and paints the visible rows.
 * LayOut keeps its own copy of the text, which its lines index, so positions fit only the text
 * last laid out. SetFont and SetTabStops change the widths but do not break lines again; LayOut
 * has to follow them. Scroll places are clamped to what the current layout allows.
 */
#include "platform/user/controls/edit_view.h"

#include "platform/base/constants.h"
#include "platform/user/controls/control_look.h"
#include "platform/user/controls/label.h"

namespace zem::user {
namespace {

constexpr int kUsualTabUnits = 32;
// The column kept free for a caret behind the last character.
constexpr int kCaretRoom = 1;

}  // namespace

void EditView::SetFont(FontHandle font) {
  const TextMeasurer measurer(font);
  lineHeight_ = measurer.LineHeight();
  averageWidth_ = measurer.AverageWidth();
  std::array<int16_t, 256> widths{};
  GetCharWidth(measurer.Dc(), 0, widths.size() - 1, widths);
  std::ranges::copy(widths, widths_.widths.begin());
  // The stops are kept in units, so they can be turned into pixels again for the new average
  // width.
  SetTabStops(tabStops_);
}

void EditView::SetTabStops(std::vector<int16_t> stops) {
  tabStops_ = std::move(stops);
  const auto toPixels = [this](int units) { return units * averageWidth_ / kUnitsPerCharacter; };
  // A single stop is repeated as an interval; otherwise the usual interval applies.
  widths_.tabInterval = toPixels(tabStops_.size() == 1 ? tabStops_.front() : kUsualTabUnits);
  widths_.tabStops.clear();
  for (const int stop : tabStops_) widths_.tabStops.push_back(toPixels(stop));
}

void EditView::LayOut(std::string text, const EditFormat& format) {
  // The mask is as long as the text, so positions stay the same.
  if (format.passwordCharacter != 0) text.assign(text.size(), format.passwordCharacter);
  // The breaker may be a program's, which can do anything: the view changes only afterwards.
  std::vector<TextLine> lines{{0, static_cast<int>(text.size())}};
  if (format.isMultiline) {
    // A width of 0 stands for no wrapping, so a very narrow area must still give at least 1.
    const int width = format.wraps ? std::max(format.area.Width() - kCaretRoom, 1) : 0;
    lines = BreakIntoLines(text, widths_, width, format.breaker);
  }
  format_ = format;
  text_ = std::move(text);
  lines_ = std::move(lines);
  widest_ = 0;
  for (const TextLine& line : lines_) widest_ = std::max(widest_, widths_.WidthOf(TextOf(line)));
  // The new layout may be shorter or narrower, so the old scroll place is clamped again.
  ScrollTo(topLine_, scrollX_);
}

std::string_view EditView::TextOf(const TextLine& line) const {
  return std::string_view(text_).substr(line.start, line.length);
}

int EditView::LeftOf(const TextLine& line) const {
  const int left = Area().left - scrollX_;
  if (format_.alignment == ES_LEFT) return left;
  // In an area of 101, a line of 60 leaves 40: centred it moves 20, right-aligned 40. A line that
  // is too wide starts at the left, so scrolling can reach all of it.
  const int spare = std::max(Area().Width() - kCaretRoom - widths_.WidthOf(TextOf(line)), 0);
  return left + (format_.alignment == ES_CENTER ? spare / 2 : spare);
}

int EditView::LastScrollX() const {
  return format_.wraps ? 0 : std::max(widest_ + kCaretRoom - Area().Width(), 0);
}

void EditView::ScrollTo(int topLine, int scrollX) {
  topLine_ = std::clamp(topLine, 0, LastTopLine());
  scrollX_ = std::clamp(scrollX, 0, LastScrollX());
}

void EditView::Reveal(int position) {
  const int line = LineOf(position);
  const int x = XOf(position);
  // Going sideways by a good step spares a scroll at every character.
  const int step = Area().Width() / 4;
  int scrollX = scrollX_;
  if (x < Area().left) scrollX -= Area().left - x + step;
  // With an area from 0 to 100 and the caret at 100, this scrolls by 1 + 25 = 26 and puts the
  // caret at 74.
  if (x >= Area().right) scrollX += x + kCaretRoom - Area().right + step;
  ScrollTo(std::clamp(topLine_, line - VisibleLines() + 1, line), scrollX);
}

int EditView::XOf(int position) const {
  const TextLine& line = lines_[LineOf(position)];
  return LeftOf(line) + widths_.WidthOf(TextOf(line).substr(0, position - line.start));
}

int EditView::PositionIn(int lineNumber, int x) const {
  const TextLine& line = lines_[std::clamp(lineNumber, 0, LineCount() - 1)];
  // The end of a wrapped line is the start of the next.
  const int last = line.isWrapped ? line.length - 1 : line.length;
  // In a wrapped line the caret stops before the last character, or it would appear one row
  // further down.
  return line.start + std::min(widths_.ColumnAt(TextOf(line), x - LeftOf(line)), last);
}

int EditView::PositionAt(Point point) const {
  const int y = point.y - Area().top;
  // Division rounds towards zero, so a point just above the area would count as row 0; -1 lets a
  // drag scroll up.
  return PositionIn(topLine_ + (y < 0 ? -1 : y / lineHeight_), point.x);
}

void EditView::PaintRun(DcHandle dc, const TextLine& line, int y, int from, int to,
                        bool isSelected) const {
  const std::string_view text = TextOf(line);
  // A run may span many lines; clamping leaves this line's share, which can be empty.
  from = std::clamp(from - line.start, 0, line.length);
  to = std::clamp(to - line.start, from, line.length);
  if (from == to) return;
  const int left = LeftOf(line);
  const auto clipped = [this](int x) {
    // clamp needs ordered bounds, which an area with its right edge left of its left edge would
    // not give.
    return std::clamp<int>(x, Area().left, std::max(Area().left, Area().right));
  };
  int x = widths_.WidthOf(text.substr(0, from));
  const ColorRef color = GetTextColor(dc);
  if (isSelected) {
    const int end = widths_.WidthOf(text.substr(0, to));
    DrawSelectionBackground(dc, {clipped(left + x), y, clipped(left + end), y + lineHeight_});
  }
  // Characters are drawn one by one at the widths used for the caret, so the two agree. A tab only
  // moves x.
  for (int column = from; column < to && left + x < Area().right; ++column) {
    const int next = widths_.Advance(x, text[column]);
    if (text[column] != '\t' && left + next > Area().left) {
      TextOut(dc, left + x, y, text.substr(column, 1));
    }
    x = next;
  }
  SetTextColor(dc, color);
}

void EditView::Paint(DcHandle dc, int selectionStart, int selectionEnd) const {
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, Area().left, Area().top, Area().right, Area().bottom);
  SetBkMode(dc, TRANSPARENT);
  for (int row = 0; row < VisibleLines() && topLine_ + row < LineCount(); ++row) {
    const TextLine& line = lines_[topLine_ + row];
    const int y = Area().top + row * lineHeight_;
    // With an empty selection the first two runs cover the whole line and the third draws nothing.
    PaintRun(dc, line, y, line.start, selectionStart, false);
    PaintRun(dc, line, y, selectionEnd, line.End(), false);
    PaintRun(dc, line, y, selectionStart, selectionEnd, true);
  }
  RestoreDC(dc, saved);
}

}  // namespace zem::user
