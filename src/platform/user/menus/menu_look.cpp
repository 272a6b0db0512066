/*
 * Turns the items of a menu into rectangles and paints them, for bars and pop-ups alike. Layout
 * and drawing both start from a measured copy of the items, so that a message to the owner cannot
 * leave them with a stale pointer. The layout adds a row or a column at a time until there is a
 * cell for each item, in the same order, so a position indexes both lists. Cells are relative to
 * the menu's corner, and drawing moves them to where the menu stands in the DC.
 */
#include "platform/user/menus/menu_look.h"

#include "platform/user/controls/control.h"
#include "platform/user/controls/control_look.h"
#include "platform/user/controls/label.h"
#include "platform/user/controls/owner_draw.h"
#include "platform/user/frames/frame_parts.h"
#include "platform/user/menus/menu.h"

namespace zem {
namespace user {
namespace {

constexpr int kMarkSize = 14;
constexpr int kBarPadding = 8;
constexpr int kPopupPadding = 3;  ///< With the outline.
// Wider than the mark, which is centred in it: (22 - 14) / 2 leaves 4 pixels on either side.
constexpr int kMarkColumn = 22;
constexpr int kArrowColumn = 18;
constexpr int kTabGap = 18;
constexpr int kRowPadding = 2;
constexpr int kSeparatorHeight = 7;
constexpr int kLargestItem = 2000;
constexpr int kOneLine = DT_SINGLELINE | DT_VCENTER;

struct ItemText {
  std::string_view label;
  std::string_view second;
};

// Cuts at the first tab or '\b' and drops that character: "Open\tCtrl+O" gives "Open" and
// "Ctrl+O". Both parts point into the given text, which must outlive them.
ItemText SplitAtTab(std::string_view text) {
  const size_t tab = text.find_first_of("\t\b");
  if (tab == std::string_view::npos) return {text, {}};
  return {text.substr(0, tab), text.substr(tab + 1)};
}

Point SizeOfBitmap(BitmapHandle bitmap) {
  const BitmapRecord record = GetObjectAs<BitmapRecord>(bitmap).value_or(BitmapRecord());
  return {record.width, record.height};
}

/// A copy of the items, of which the owner has measured his.
MenuItems MeasuredItems(MenuHandle menu, WindowHandle owner) {
  // The pointer is fetched anew for each position, and the loop ends when there is none.
  for (int position = 0; MenuItem* item = ItemAt(menu, position); ++position) {
    if (!item->Has(MF_OWNERDRAW) || item->ownerSize) continue;
    MeasureItem measure{.controlType = ODT_MENU,
                        .itemId = item->id,
                        .height = static_cast<uint16_t>(GetSystemMetrics(SM_CYMENU)),
                        .data = item->data};
    // Stored before the question is sent, so that a layout made while the owner answers finds a
    // size and does not ask again.
    item->ownerSize = Point(measure.width, measure.height);
    SendRecord(owner, WM_MEASUREITEM, measure);
    // The owner may have changed or destroyed the menu while answering, so the old pointer must
    // not be used.
    item = ItemAt(menu, position);
    if (item != nullptr) item->ownerSize = Point(measure.width, measure.height);
  }
  // An empty list if the menu did not survive the messages.
  return IsMenu(menu) ? *ItemsOf(menu) : MenuItems();
}

/// Of the picture, or of the text up to its tab.
Point ContentSize(const TextMeasurer& measurer, const MenuItem& item) {
  // Later cases override earlier ones: an owner's size goes before a bitmap's, and that before the
  // text's.
  Point size(LabelWidth(measurer.Dc(), SplitAtTab(item.text).label), measurer.LineHeight());
  if (item.Has(MF_BITMAP)) size = SizeOfBitmap(BitmapHandle(LowWord(item.data)));
  if (item.Has(MF_OWNERDRAW)) size = item.ownerSize.value_or(Point());
  // Keeps odd sizes out of the 16-bit coordinates: 5000 becomes 2000, and a negative size 0.
  return {std::clamp<int>(size.x, 0, kLargestItem), std::clamp<int>(size.y, 0, kLargestItem)};
}

// The order of the tests matters: a separator that its owner draws keeps the measured height. A
// text line of 16 pixels makes a row of 20.
int PopupRowHeight(const MenuItem& item, Point content) {
  if (item.Has(MF_OWNERDRAW)) return content.y;
  if (item.Has(MF_SEPARATOR)) return kSeparatorHeight;
  // A break without a text only starts its column.
  if (item.Has(MF_MENUBREAK | MF_MENUBARBREAK) && content.x == 0 && item.text.empty()) return 0;
  return content.y + 2 * kRowPadding;
}

/// Lays out the column that starts with the first item that has no cell yet.
void AddPopupColumn(MenuLayout& layout, const MenuItems& items, const TextMeasurer& measurer) {
  const size_t first = layout.cells.size();
  // If the first column leaves size.x at 106, the next starts at 108. The dividing line, drawn 3
  // pixels to the left of a cell, then falls on pixel 105, the last one of the earlier width.
  const int left = layout.size.x + kPopupPadding - (first == 0 ? 0 : 1);
  const int lowest = GetSystemMetrics(SM_CYSCREEN) - kPopupPadding;
  int y = kPopupPadding;
  int labelWidth = 0;
  int secondWidth = 0;
  for (size_t i = first; i < items.size(); ++i) {
    const MenuItem& item = items[i];
    const Point content = ContentSize(measurer, item);
    const int height = PopupRowHeight(item, content);
    // The first item is taken whatever its height or flags. Without that, an item taller than the
    // screen would never get a cell and the caller's loop would not end.
    if (i != first && (item.Has(MF_MENUBREAK | MF_MENUBARBREAK) || y + height > lowest)) break;
    // The width stays 0 until the widest item of the column is known.
    layout.cells.push_back({Rect::At(left, y, 0, height)});
    y += height;
    labelWidth = std::max<int>(labelWidth, content.x);
    const int second = LabelWidth(measurer.Dc(), SplitAtTab(item.text).second);
    secondWidth = std::max(secondWidth, second == 0 ? 0 : second + kTabGap);
  }

  // A label of 80 and a second text of 40 give 22 + 80 + (40 + 18) + 18 = 178 pixels. The cap
  // leaves room for the padding that is added to the right edge below.
  const int right = std::min(left + kMarkColumn + labelWidth + secondWidth + kArrowColumn,
                             INT16_MAX - 2 * kPopupPadding);
  for (size_t i = first; i < layout.cells.size(); ++i) {
    layout.cells[i].area.right = static_cast<int16_t>(right);
    // Measured from the cell's left edge and equal for the whole column, so that the second texts
    // line up.
    layout.cells[i].secondColumn = kMarkColumn + labelWidth + kTabGap;
  }
  layout.size = {right + kPopupPadding, std::max<int>(layout.size.y, y + kPopupPadding)};
}

/// Lays out the row that starts with the first item that has no cell yet.
void AddBarRow(MenuLayout& layout, const MenuItems& items, const TextMeasurer& measurer) {
  const size_t first = layout.cells.size();
  int x = 0;
  int height = GetSystemMetrics(SM_CYMENU);
  for (size_t i = first; i < items.size(); ++i) {
    const MenuItem& item = items[i];
    const Point content = ContentSize(measurer, item);
    const int width = content.x + (item.Has(MF_BITMAP | MF_OWNERDRAW) ? 0 : 2 * kBarPadding);
    // As in a pop-up's column, the first item is always taken, so that the row makes progress even
    // if the item is wider than the bar.
    if (i != first && (item.Has(MF_MENUBREAK | MF_MENUBARBREAK) || x + width > layout.size.x)) {
      break;
    }
    // Top and bottom coincide for now, as a later item may still make the row higher.
    layout.cells.push_back({Rect::At(x, layout.size.y, width, 0)});
    x += width;
    height = std::max<int>(height, content.y);
  }

  // One below the largest value, because LayOutBar adds another pixel.
  layout.size.y = static_cast<int16_t>(std::min(layout.size.y + height, INT16_MAX - 1));
  int shift = 0;
  for (size_t i = first; i < layout.cells.size(); ++i) {
    // Moves this item and those after it to the right edge: items that take 400 of 600 pixels are
    // shifted by 200. In a row that is already too wide nothing moves.
    if (items[i].Has(MF_HELP)) shift = std::max(layout.size.x - x, 0);
    layout.cells[i].area = layout.cells[i].area.Moved({shift, 0});
    layout.cells[i].area.bottom = layout.size.y;
  }
}

/// At the left of the area, halfway down.
void DrawBitmap(DcHandle dc, const Rect& area, BitmapHandle bitmap) {
  const Point size = SizeOfBitmap(bitmap);
  if (size == Point()) return;
  const DcHandle source = CreateCompatibleDC(dc);
  SelectObject(source, bitmap);
  // A bitmap higher than the area loses its lower part; a lower one is centred, so 16 pixels in 40
  // start at 12.
  const int height = std::min<int>(size.y, area.Height());
  BitBlt(dc, area.left, area.top + (area.Height() - height) / 2,
         std::min<int>(size.x, area.Width()), height, source, 0, 0, SRCCOPY);
  DeleteDC(source);
}

/// Fills the item's area and sets the DC's colours for what goes on it.
void DrawItemBackground(DcHandle dc, const Rect& area, const MenuItem& item) {
  const bool isGray = item.Has(MF_GRAYED);
  const bool isLit = item.Has(MF_HILITE);
  const int background = !isLit ? COLOR_MENU : isGray ? COLOR_BTNFACE : COLOR_HIGHLIGHT;
  const int text = isGray ? COLOR_GRAYTEXT : isLit ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT;
  FillSolidRect(dc, area, GetSysColor(background));
  if (isLit && isGray) DrawOutline(dc, area, COLOR_BTNSHADOW);
  SetBkColor(dc, GetSysColor(background));
  SetTextColor(dc, GetSysColor(text));
}

void DrawContent(DcHandle dc, const Rect& area, const MenuItem& item, int alignment) {
  if (item.Has(MF_BITMAP)) return DrawBitmap(dc, area, BitmapHandle(LowWord(item.data)));
  DrawLabel(dc, area, SplitAtTab(item.text).label, kOneLine | alignment, !item.Has(MF_GRAYED));
}

void DrawPopupItem(DcHandle dc, const MenuCell& cell, const MenuItem& item) {
  const Rect& area = cell.area;
  if (item.Has(MF_SEPARATOR)) {
    // One pixel high, halfway down: in a height of 7 it is row 3. Nothing else of a separator is
    // drawn.
    FillSolidRect(dc, Rect::At(area.left, area.top + area.Height() / 2, area.Width(), 1),
                  GetSysColor(COLOR_BTNSHADOW));
    return;
  }
  const auto from = [&](int x) { return Rect(area.left + x, area.top, area.right, area.bottom); };
  const Rect mark =
      Rect::At(area.left + (kMarkColumn - kMarkSize) / 2, area.top, kMarkSize, area.Height());
  // The program's own mark for the current state goes before the built-in check; an unchecked item
  // without one leaves the column empty.
  if (const BitmapHandle own = item.Has(MF_CHECKED) ? item.checkedMark : item.uncheckedMark) {
    DrawBitmap(dc, mark, own);
  } else if (item.Has(MF_CHECKED)) {
    DrawSymbol(dc, mark, Symbol::Check, GetTextColor(dc));
  }
  DrawContent(dc, from(kMarkColumn), item, DT_LEFT);
  DrawLabel(dc, from(cell.secondColumn), SplitAtTab(item.text).second, kOneLine,
            !item.Has(MF_GRAYED));
  if (item.Has(MF_POPUP)) {
    DrawSymbol(dc, from(area.Width() - kArrowColumn), Symbol::ArrowRight, GetTextColor(dc));
  }
}

void AskOwnerToDraw(DcHandle dc, const Rect& area, const MenuItem& item, MenuHandle menu,
                    WindowHandle owner) {
  const int state =
      (item.Has(MF_HILITE) ? ODS_SELECTED : 0) | (item.Has(MF_GRAYED) ? ODS_GRAYED : 0) |
      (item.Has(MF_DISABLED) ? ODS_DISABLED : 0) | (item.Has(MF_CHECKED) ? ODS_CHECKED : 0);
  DrawItem record{.controlType = ODT_MENU,
                  .itemId = item.id,
                  .action = ODA_DRAWENTIRE,
                  .state = static_cast<uint16_t>(state),
                  .item = menu.value,
                  .dc = dc,
                  .area = area,
                  .data = item.data};
  // The DC may still have the colours of the item drawn before, so the owner gets the plain ones,
  // even for a lit item.
  SetBkColor(dc, GetSysColor(COLOR_MENU));
  SetTextColor(dc, GetSysColor(COLOR_MENUTEXT));
  SendRecord(owner, WM_DRAWITEM, record);
}

}  // namespace

// The point counts from the menu's corner. On the padding, or beside the last title of a bar,
// there is no item.
int MenuLayout::ItemAt(Point point) const {
  for (int position = 0; position < std::ssize(cells); ++position) {
    if (cells[position].area.Contains(point)) return position;
  }
  return kNoItem;
}

Rect MenuLayout::AreaOf(int position) const {
  return position >= 0 && position < std::ssize(cells) ? cells[position].area : Rect();
}

MenuLayout LayOutBar(MenuHandle menu, WindowHandle owner, int width) {
  const MenuItems items = MeasuredItems(menu, owner);
  const TextMeasurer measurer;
  MenuLayout layout{.isBar = true, .size = {width, 0}};
  // Runs once even for a menu without items, so that an empty bar still has the height of a row.
  do {
    AddBarRow(layout, items, measurer);
  } while (layout.cells.size() < items.size());
  // Room for the line that DrawMenu puts along the bottom, so that it does not cross the items.
  ++layout.size.y;
  return layout;
}

MenuLayout LayOutPopup(MenuHandle menu, WindowHandle owner) {
  const MenuItems items = MeasuredItems(menu, owner);
  const TextMeasurer measurer;
  MenuLayout layout;
  do {
    AddPopupColumn(layout, items, measurer);
  } while (layout.cells.size() < items.size());
  return layout;
}

void DrawMenu(DcHandle dc, Point corner, MenuHandle menu, const MenuLayout& layout,
              WindowHandle owner) {
  const Rect whole = Rect::At(corner.x, corner.y, layout.size.x, layout.size.y);
  const ColorRef lineColor = GetSysColor(COLOR_BTNSHADOW);
  FillSolidRect(dc, whole, GetSysColor(COLOR_MENU));
  FillSolidRect(dc, {whole.left, whole.bottom - 1, whole.right, whole.bottom}, lineColor);
  if (!layout.isBar) DrawOutline(dc, whole, COLOR_WINDOWFRAME);

  const MenuItems items = MeasuredItems(menu, owner);
  // The menu may have changed since it was laid out, so items and cells can differ in number.
  for (size_t i = 0; i < std::min(items.size(), layout.cells.size()); ++i) {
    const MenuItem& item = items[i];
    const MenuCell cell{layout.cells[i].area.Moved(corner), layout.cells[i].secondColumn};
    if (!layout.isBar && item.Has(MF_MENUBARBREAK)) {
      FillSolidRect(dc, Rect::At(cell.area.left - kPopupPadding, whole.top, 1, whole.Height()),
                    lineColor);
    }
    if (item.Has(MF_OWNERDRAW)) {
      AskOwnerToDraw(dc, cell.area, item, menu, owner);
      continue;
    }
    DrawItemBackground(dc, cell.area, item);
    layout.isBar ? DrawContent(dc, cell.area, item, DT_CENTER) : DrawPopupItem(dc, cell, item);
  }
}

// Does a full layout, so the owner may be sent WM_MEASUREITEM from here.
int MenuBarHeight(WindowHandle window, MenuHandle menu, int width) {
  return LayOutBar(menu, window, width).size.y;
}

void PaintMenuBar(WindowHandle window, DcHandle windowDc) {
  const Rect bar = MenuBarRect(window);
  if (bar.IsEmpty()) return;
  const MenuHandle menu = GetMenu(window);
  // Keeps the clipping and the colours set for the bar from staying in the caller's DC.
  const int saved = SaveDC(windowDc);
  IntersectClipRect(windowDc, bar.left, bar.top, bar.right, bar.bottom);
  DrawMenu(windowDc, bar.TopLeft(), menu, LayOutBar(menu, window, bar.Width()), window);
  RestoreDC(windowDc, saved);
}

}  // namespace user

uint32_t GetMenuCheckMarkDimensions() {
  return MakeLong(user::kMarkSize, user::kMarkSize);
}

bool HiliteMenuItem(WindowHandle window, MenuHandle menu, uint16_t item, uint16_t flags) {
  const auto place = user::LocateItem(menu, item, flags);
  if (!place) return false;
  // The item may be in a submenu, hence the menu from the place found. The reference is finished
  // with before the bar is redrawn, as drawing can send messages.
  uint16_t& itemFlags = user::ItemAt(place->menu, place->position)->flags;
  // Cleared first, so flags without MF_HILITE take the highlight away.
  itemFlags = (itemFlags & ~MF_HILITE) | (flags & MF_HILITE);
  DrawMenuBar(window);
  return true;
}

}  // namespace zem
