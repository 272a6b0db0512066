#include "ide/screen/editor_view.h"

#include "ide/editing/marks.h"
#include "ide/screen/visible_lines.h"
#include "platform/base/constants.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/gdi/text.h"
#include "platform/user/caret.h"
#include "platform/user/controls/scroll_bar.h"
#include "platform/user/painting.h"
#include "platform/user/window_position.h"
#include "program/program_store.h"

namespace zem::ide {
namespace {

constexpr int kLeftMargin = 4;
/// The rows at the bottom, under and near the status bar, that the cursor keeps out of.
constexpr int kSpareRows = 3;
constexpr int kRowAfterJump = 10;
constexpr int kColumnsRightOfCursor = 5;
constexpr int kColumnsLeftOfCursor = 8;
constexpr int kThinCaretWidth = 2;
constexpr int kCaretBlinkMilliseconds = 300;

FontHandle MakeFont(EditorFont font) {
  const auto create = [](int height, int family, std::string_view face) {
    return CreateFont(height, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, PROOF_QUALITY,
                      family, face);
  };
  switch (font) {
    case EditorFont::Courier:
      return create(16, FF_MODERN, "Courier");
    case EditorFont::Helvetica:
      return create(18, FF_SWISS, "Helv");
    case EditorFont::TimesRoman:
      return create(16, FF_ROMAN, "Tms Rmn");
    case EditorFont::System:
      return GetStockObject(SYSTEM_FONT);
    default:
      return GetStockObject(SYSTEM_FIXED_FONT);
  }
}

bool HasFixedPitch(EditorFont font) {
  return font == EditorFont::Courier || font == EditorFont::Fixed;
}

/// A scroll bar counts to 32,767 only.
int LinesPerScrollStep() {
  return LineCount() > INT16_MAX ? 2 : 1;
}

}  // namespace

EditorView::EditorView(WindowHandle window) : window_(window), dc_(GetDC(window)) {
  ApplySettings();
}

void EditorView::ApplySettings() {
  OwnedObject font(MakeFont(gSettings.font));
  SelectObject(dc_, font);
  font_ = std::move(font);

  TextMetrics metrics;
  GetTextMetrics(dc_, metrics);
  lineHeight_ = std::max(metrics.height + metrics.externalLeading, 1);
  charWidth_ = std::max<int>(metrics.aveCharWidth, 1);
  Invalidate();
}

void EditorView::Invalidate() {
  if (IsIconic(window_)) return shownRows_.clear();
  client_ = GetClientRect(window_);
  const int wholeRows = client_.Height() / lineHeight_;
  pageRows_ = std::max(wholeRows - kSpareRows, 1);
  shownRows_.assign(wholeRows + 1, std::nullopt);
}

void EditorView::Show(const EditLine& current, bool withCaret) {
  // This comes first: a scroll bar that comes or goes changes the size of the page.
  UpdateScrollBar();
  FollowCursor(current);
  DrawRows(current);
  PlaceCaret(current, withCaret);
}

std::optional<int> EditorView::RowOfLine(int line) const {
  for (int row = 0, shown = topLine_; row <= pageRows_; ++row, shown = LineBelow(shown)) {
    if (shown == line) return row;
  }
  return std::nullopt;
}

void EditorView::BringIntoView(int line) {
  if (RowOfLine(line)) return;
  topLine_ = LineAbove(line, pageRows_ > kRowAfterJump ? kRowAfterJump : pageRows_ / 2);
}

int EditorView::LineAt(int y) const {
  return LineBelow(topLine_, std::min(y / lineHeight_, pageRows_ + 1));
}

size_t EditorView::ColumnAt(int x, const EditLine& current) const {
  const std::string_view text = current.Text();
  size_t column = std::min(scrollColumn_, text.size());
  for (int right = kLeftMargin; column < text.size(); ++column) {
    right += TextWidth(text.substr(column, 1));
    if (right > x) break;
  }
  return column;
}

int EditorView::LineAtScrollPosition(int position) const {
  return std::min(position * LinesPerScrollStep(), LineCount());
}

int EditorView::TextWidth(std::string_view text) const {
  return GetTextExtent(dc_, text).x;
}

int EditorView::CaretX(const EditLine& current) const {
  return kLeftMargin + TextWidth(current.Text().substr(0, current.Column()).substr(scrollColumn_));
}

void EditorView::FollowCursor(const EditLine& current) {
  const int line = VisibleLineOf(gCurrentLine);
  // A window that has grown may hold the whole program again, and then no line stays above it.
  topLine_ = HoldsEveryLine() ? 0 : VisibleLineOf(std::min(topLine_, line));
  if (!RowOfLine(line)) topLine_ = LineAbove(line, pageRows_);

  const int column = static_cast<int>(current.Column());
  const int lastColumn = std::max(client_.Width() / charWidth_ - kColumnsRightOfCursor, 1);
  int scroll = std::max(static_cast<int>(scrollColumn_), column - lastColumn);
  if (column < lastColumn) scroll = 0;
  if (scroll > column) scroll = std::max(column - kColumnsLeftOfCursor, 0);
  scrollColumn_ = scroll;

  // Columns are counted in average widths, and a line of capitals is wider than that.
  while (scrollColumn_ < current.Column() && CaretX(current) + charWidth_ > client_.Width()) {
    ++scrollColumn_;
  }
}

void EditorView::DrawRows(const EditLine& current) {
  const std::optional<LineRange> block = MarkedBlock();
  int line = topLine_;
  for (size_t index = 0; index < shownRows_.size(); ++index) {
    Row row = {.isInBlock = block && block->Contains(line)};
    row.text = line == gCurrentLine ? current.Text().substr(scrollColumn_) : ShownLine(line);
    if (row != shownRows_[index]) {
      DrawRow(static_cast<int>(index), row);
      shownRows_[index] = std::move(row);
    }
    line = line < LineCount() ? LineBelow(line) : line + 1;
  }
}

void EditorView::DrawRow(int index, const Row& row) const {
  SetTextColor(dc_, gSettings.colors[row.isInBlock ? kBlockColor : kTextColor]);
  SetBkColor(dc_, gSettings.colors[row.isInBlock ? kBlockBackColor : kBackColor]);
  const Rect area = Rect::At(0, index * lineHeight_, client_.Width(), lineHeight_);
  ExtTextOut(dc_, kLeftMargin, area.top, ETO_OPAQUE | ETO_CLIPPED, area, row.text);
}

void EditorView::PlaceCaret(const EditLine& current, bool withCaret) {
  if (!withCaret) {
    if (std::exchange(caretSize_, std::nullopt)) DestroyCaret();
    return;
  }
  const Point size(HasFixedPitch(gSettings.font) ? charWidth_ : kThinCaretWidth,
                   current.IsInserting() ? lineHeight_ : lineHeight_ / 2);
  if (std::exchange(caretSize_, size) != size) {
    CreateCaret(window_, {}, size.x, size.y);
    SetCaretBlinkTime(kCaretBlinkMilliseconds);
    ShowCaret(window_);
  }
  const Point position(CaretX(current),
                       (RowOfLine(gCurrentLine).value_or(0) + 1) * lineHeight_ - size.y);
  if (position != GetCaretPos()) SetCaretPos(position.x, position.y);
}

bool EditorView::HoldsEveryLine() const {
  return LineCount() <= pageRows_ || LineBelow(0, pageRows_) == LineCount();
}

void EditorView::UpdateScrollBar() {
  // The cursor keeps out of the rows at the bottom, so a program that would just fit the window
  // can still have lines scrolled away above, and the bar has to say so.
  const bool isNeeded = LineCount() >= pageRows_ + kSpareRows || !HoldsEveryLine();
  const int range = isNeeded ? LineCount() / LinesPerScrollStep() : 0;
  const int position = std::min(gCurrentLine / LinesPerScrollStep(), range);
  const bool isNewRange = std::exchange(scrollRange_, range) != range;
  if (isNewRange) SetScrollRange(window_, SB_VERT, 0, range, false);
  if (isNewRange || position != GetScrollPos(window_, SB_VERT)) {
    SetScrollPos(window_, SB_VERT, position, true);
  }
}

}  // namespace zem::ide
