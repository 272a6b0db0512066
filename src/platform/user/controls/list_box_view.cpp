/*
 * Places the items, scrolls them and paints them. The layout is worked out anew from top_,
 * scrollX_, the item heights and the client area: RectOf turns an index into a rectangle,
 * NearestItem a point into an index, and TopThatEndsWith finds how far to scroll. Code that
 * changes one of these inputs calls ShowChange afterwards, which limits the scrolling, asks for a
 * repaint and sets the bars. Setting a bar or the height can bring a WM_SIZE, which
 * isAdjustingSize_ keeps from being taken as a new wish.
 */
#include "platform/base/scoped_value.h"
#include "platform/user/controls/control_look.h"
#include "platform/user/controls/label.h"
#include "platform/user/controls/list_box.h"
#include "platform/user/controls/scroll_bar.h"
#include "platform/user/controls/scroll_request.h"

namespace zem::user {
namespace {

constexpr int kTextIndent = 3;
constexpr int kTallestItem = 255;
constexpr int kUsualColumnCharacters = 15;

/// Items that lie farther out of sight than this are all given the same place.
constexpr int kFarthest = 16000;

}  // namespace

std::optional<int32_t> ListBox::HandleViewMessage(const Message& message) {
  const int number = static_cast<int16_t>(message.wParam);
  switch (message.message) {
    case WM_SIZE:
      OnSize();
      return 0;
    case WM_SETREDRAW:
      Control::Handle(message);
      // Changes made while redrawing was off never reached the scroll bars or the screen, so they
      // are caught up with here.
      ShowChange();
      return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
      OnScroll(message);
      return 0;
    case LB_GETTOPINDEX:
      return top_;
    case LB_SETTOPINDEX:
      if (!Has(number)) return LB_ERR;
      SetTop(number);
      return LB_OKAY;
    case LB_GETITEMRECT:
      return Has(number) && CheckedWrite(message.lParam, RectOf(number)) ? LB_OKAY : LB_ERR;
    case LB_SETTABSTOPS: {
      std::optional<std::vector<int16_t>> stops = WordsAt(message.lParam, number);
      if (!stops) return false;
      tabStops_ = std::move(*stops);
      Invalidate();
      // The stops are kept in any case; the answer tells whether the style makes use of them.
      return HasStyle(LBS_USETABSTOPS);
    }
    case LB_GETHORIZONTALEXTENT:
      return extent_;
    case LB_SETHORIZONTALEXTENT:
      extent_ = std::max(number, 0);
      ShowChange();
      return 0;
    case LB_SETCOLUMNWIDTH:
      columnWidth_ = std::max(number, 0);
      ShowChange();
      return 0;
    default:
      return std::nullopt;
  }
}

void ListBox::OnFontChanged() {
  const TextMeasurer measurer(font_);
  averageWidth_ = measurer.AverageWidth();
  // With LBS_OWNERDRAWFIXED the height is the owner's answer from OnCreate, which a new font must
  // not replace.
  if (!HasStyle(LBS_OWNERDRAWFIXED)) itemHeight_ = measurer.LineHeight();
  KeepHeightIntegral();
  ShowChange();
}

int ListBox::MeasureHeight(int index, uint32_t data) {
  auto question = NewRecord<MeasureItem>();
  question.itemId = static_cast<uint16_t>(index);
  // The record starts with the font's line height, which stands if the owner leaves it alone.
  question.height = static_cast<uint16_t>(TextMeasurer(font_).LineHeight());
  question.data = data;
  SendRecord(Owner(), WM_MEASUREITEM, question);
  if (HasColumns() && question.width != 0) columnWidth_ = std::min<int>(question.width, kFarthest);
  // The lower limit matters: itemHeight_ is a divisor, and the loop in NearestItem ends only
  // because heights are above 0.
  return std::clamp<int>(question.height, 1, kTallestItem);
}

int ListBox::HeightOf(int index) const {
  return HasStyle(LBS_OWNERDRAWVARIABLE) && !HasColumns() && Has(index) ? items_[index].height
                                                                        : itemHeight_;
}

int ListBox::ContentHeight() const {
  int height = 0;
  // An empty list counts as one item high. The sum stops growing once it reaches kFarthest, so a
  // long list is not walked to its end.
  for (int index = 0; index < std::max(Count(), 1) && height < kFarthest; ++index) {
    height += HeightOf(index);
  }
  return height;
}

int ListBox::RowsPerColumn() const {
  // A box lower than one item still has one row, as others divide by this.
  return std::max(Area().Height() / itemHeight_, 1);
}

int ListBox::ColumnWidth() const {
  return columnWidth_ != 0 ? columnWidth_ : kUsualColumnCharacters * averageWidth_;
}

int ListBox::ItemsPerPage() const {
  return RowsPerColumn() * (HasColumns() ? std::max(Area().Width() / ColumnWidth(), 1) : 1);
}

/// The first top item with which the given one is wholly in sight.
int ListBox::TopThatEndsWith(int index) const {
  if (index <= 0) return 0;
  if (HasColumns()) {
    const int rows = RowsPerColumn();
    // With 5 rows and 2 columns in sight, item 17 is in the column that ends before 20, so the top
    // is 20 - 10 = 10.
    return std::max((index / rows + 1) * rows - ItemsPerPage(), 0);
  }
  // In a box 50 high with items of 16, index 9 leaves 34, then 18 and 2 for the two before it, so
  // the top is 7. An item taller than the box is its own top.
  int room = Area().Height() - HeightOf(index);
  while (index > 0 && (room -= HeightOf(index - 1)) >= 0) --index;
  return index;
}

Rect ListBox::RectOf(int index) const {
  if (HasColumns()) {
    const int rows = RowsPerColumn();
    // With 5 rows and the top at 10, item 17 is one column to the right, in row 2. Columns left of
    // the top get a negative x.
    const int x = std::clamp((index / rows - top_ / rows) * ColumnWidth(), -kFarthest, kFarthest);
    return Rect::At(x, index % rows * itemHeight_, ColumnWidth(), itemHeight_);
  }
  int y = 0;
  // At most one of these loops runs: the first adds up the heights from the top down to the item,
  // the second goes up from the top to an item scrolled out above.
  for (int i = top_; i < index && y < kFarthest; ++i) y += HeightOf(i);
  for (int i = top_ - 1; i >= index && y > -kFarthest; --i) y -= HeightOf(i);
  // The rectangle covers both the box and the scrolled extent: 300 wide and scrolled by 100 in a
  // box of 120, it runs from -100 to 200.
  return {-scrollX_, y, std::max(Area().Width(), extent_ - scrollX_), y + HeightOf(index)};
}

/// Outside the box it is the next item that way, so that dragging scrolls.
int ListBox::NearestItem(Point point) const {
  int index = top_;
  if (HasColumns()) {
    const int rows = RowsPerColumn();
    // A point far to the right counts as lying at the edge, so a drag moves on by a column at a
    // time instead of leaping.
    const int x = std::min<int>(point.x, Area().right);
    index +=
        (x < 0 ? -1 : x / ColumnWidth()) * rows + std::clamp(point.y / itemHeight_, 0, rows - 1);
  } else if (point.y < 0) {
    --index;
  } else {
    // With items of 16, a y of 40 leaves 24, then 8, then falls below 0, which is two items below
    // the top.
    for (int y = std::min(point.y, Area().bottom); (y -= HeightOf(index)) >= 0;) ++index;
  }
  // An empty list gives -1, which is kNone, because the upper bound is applied last.
  return std::min(std::max(index, 0), Count() - 1);
}

int ListBox::ItemAt(Point point) const {
  const int index = NearestItem(point);
  // The nearest item need not contain the point: below the last item there may be blank space,
  // which belongs to none.
  return Has(index) && Area().Contains(point) && RectOf(index).Contains(point) ? index : kNone;
}

void ListBox::OnSize() {
  if (isAdjustingSize_) return;
  // Only sizes set from outside are remembered, so later roundings start from the height asked for
  // and do not add up.
  wantedHeight_ = GetWindowRect(window_).Height();
  KeepHeightIntegral();
  ShowChange();
}

/// Makes the box a little lower than it was asked to be, so that it shows no part of an item.
void ListBox::KeepHeightIntegral() {
  if (HasStyle(LBS_NOINTEGRALHEIGHT | LBS_OWNERDRAWVARIABLE) || isAdjustingSize_) return;
  const Rect window = GetWindowRect(window_);
  const int inner = wantedHeight_ - (window.Height() - Area().Height());
  // Asked for 100 with a frame of 2 and items of 16, the inner 98 holds 6 items and 2 over, so the
  // window becomes 98 high. A box with room for no more than one item is left alone.
  const int height = inner > itemHeight_ ? wantedHeight_ - inner % itemHeight_ : wantedHeight_;
  if (height == window.Height()) return;
  const ScopedValue adjusting(isAdjustingSize_, true);
  SetWindowPos(window_, {}, 0, 0, window.Width(), height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ListBox::SetTop(int index) {
  top_ = index;
  ShowChange();
}

void ListBox::Reveal(int index) {
  // With three items in sight from 2, revealing 9 moves the top to 7, revealing 1 moves it to 1,
  // and revealing 3 changes nothing.
  SetTop(std::min(std::max(top_, TopThatEndsWith(index)), index));
}

void ListBox::OnScroll(const Message& message) {
  if (HasColumns()) {
    const int rows = RowsPerColumn();
    // With columns the position counts columns, and is turned back into the index of the first
    // item in one.
    SetTop(std::min(PositionAfterRequest(message, top_ / rows, 1, ItemsPerPage() / rows), Count()) *
           rows);
  } else if (message.message == WM_VSCROLL) {
    SetTop(PositionAfterRequest(message, top_, 1, std::max(ItemsPerPage() - 1, 1)));
  } else {
    scrollX_ = PositionAfterRequest(message, scrollX_, averageWidth_, Area().Width());
    ShowChange();
  }
}

/// Keeps the scrolling within the items, and shows the bars only if there is something to scroll.
void ListBox::ShowChange() {
  const int rows = HasColumns() ? RowsPerColumn() : 1;
  const int lastTop = TopThatEndsWith(Count() - 1);
  const int lastX = HasColumns() ? 0 : std::max(extent_ - Area().Width(), 0);
  // Dividing and multiplying moves the top back to the start of its column: 13 becomes 10 with 5
  // rows. This happens even while redrawing is off, so top_ stays usable.
  top_ = std::clamp(top_, 0, lastTop) / rows * rows;
  scrollX_ = std::clamp(scrollX_, 0, lastX);
  if (!mayRedraw_) return;
  Invalidate();

  const auto setBar = [this](int bar, int position, int last) {
    // A bar that comes or goes sends WM_SIZE, which is no wish of the program's.
    const ScopedValue adjusting(isAdjustingSize_, true);
    // A range from 0 to 0 hides the bar. Only the position call redraws, so the bar is not drawn
    // twice.
    SetScrollRange(window_, bar, 0, last, false);
    SetScrollPos(window_, bar, position, true);
  };
  if (mayScrollDown_) setBar(SB_VERT, top_, HasColumns() ? 0 : lastTop);
  if (mayScrollSideways_) {
    HasColumns() ? setBar(SB_HORZ, top_ / rows, lastTop / rows) : setBar(SB_HORZ, scrollX_, lastX);
  }
}

void ListBox::AskOwnerToDraw(DcHandle dc, const Rect& area, int index, int action,
                             int state) const {
  auto order = NewRecord<DrawItem>();
  // An index without an item goes out as -1 with data 0, as for the focus in an empty list.
  order.itemId = static_cast<uint16_t>(Has(index) ? index : kNone);
  order.action = static_cast<uint16_t>(action);
  order.state = static_cast<uint16_t>(state | (IsWindowEnabled(Face()) ? 0 : ODS_DISABLED));
  order.item = Face().value;
  order.dc = dc;
  order.area = area;
  order.data = Has(index) ? items_[index].data : 0;
  SendRecord(Owner(), WM_DRAWITEM, order);
}

void ListBox::PaintItem(DcHandle dc, int index, const Rect& area) {
  const Item& item = items_[index];
  if (IsOwnerDrawn()) {
    return AskOwnerToDraw(dc, area, index, ODA_DRAWENTIRE, item.isSelected ? ODS_SELECTED : 0);
  }
  // Clipping, colours and background mode are set for this item alone, and restored so that the
  // next one starts afresh.
  const int saved = SaveDC(dc);
  IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
  SetBkMode(dc, TRANSPARENT);
  if (item.isSelected) DrawSelectionBackground(dc, area);
  if (!IsWindowEnabled(Face())) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  const int x = area.left + kTextIndent;
  if (HasStyle(LBS_USETABSTOPS)) {
    std::vector<int16_t> stops = tabStops_;
    for (int16_t& stop : stops) {
      // Stops are stored in dialog units and converted at each painting, so they follow the font:
      // 32 at an average width of 7 becomes 56 pixels.
      stop = static_cast<int16_t>(stop * averageWidth_ / kUnitsPerCharacter);
    }
    TabbedTextOut(dc, x, area.top, item.text, stops, x);
  } else {
    TextOut(dc, x, area.top, item.text);
  }
  RestoreDC(dc, saved);
}

void ListBox::Paint(DcHandle dc) {
  FillRect(dc, Area(), AskForColors(Owner(), dc, window_, CTLCOLOR_LISTBOX));
  for (int index = top_; Has(index); ++index) {
    const Rect area = RectOf(index);
    // Items follow one another in layout order, so the first one out of sight ends the painting.
    if (area.Intersected(Area()).IsEmpty()) break;
    PaintItem(dc, index, area);
  }
  // The focus comes last, so that no item is painted over it.
  if (!hasFocus_) return;
  if (!IsOwnerDrawn()) return DrawFocusRect(dc, RectOf(caret_));
  const bool isSelected = Has(caret_) && items_[caret_].isSelected;
  AskOwnerToDraw(dc, RectOf(caret_), caret_, ODA_FOCUS,
                 ODS_FOCUS | (isSelected ? ODS_SELECTED : 0));
}

}  // namespace zem::user
