/*
 * Keeps the items of a list box and answers the messages that add, remove, find, copy and select
 * them. Handle offers a message to the item, selection, view and input handlers in turn, and what
 * none of them answers goes on to the base class. Changes to the number of items end in
 * ShowChange, which brings the scrolling back into range. The owner may be asked or told something
 * in the middle of an operation and may send messages back, so an index is checked again after
 * such a call.
 */
#include "platform/user/controls/list_box.h"

#include "platform/user/ansi_strings.h"
#include "platform/user/controls/directory_entries.h"
#include "platform/user/controls/message_buffers.h"
#include "platform/user/window_class.h"

namespace zem::user {
namespace {

// Indexes travel as signed 16-bit words, where -1 means none, so the count must fit in one too.
constexpr int kMostItems = INT16_MAX;

/// Directories are sorted behind the files, and drives behind those.
int RankOf(std::string_view text) {
  // The longer prefix is tested first because "[-c-]" also starts with '['. It gets 2, "[windows]"
  // gets 1 and "readme.txt" gets 0.
  return text.starts_with("[-") ? 2 : text.starts_with('[') ? 1 : 0;
}

bool StartsWithInAnyCase(std::string_view text, std::string_view prefix) {
  // A text shorter than the prefix fails because the lengths differ, and an empty prefix matches
  // any text.
  return std::ranges::equal(text.substr(0, prefix.size()), prefix, {}, AnsiUpperChar,
                            AnsiUpperChar);
}

}  // namespace

int32_t ListBox::Handle(const Message& message) {
  // This precedes the handlers, so a refused message changes nothing in the list. Without strings,
  // the parameter of an added item is plain data and not the address of a text.
  if (const auto refused = RefuseBrokenBuffer(BufferOwner::ListBox, message, HasStrings())) {
    return *refused;
  }
  if (const auto result = HandleItemMessage(message)) return *result;
  if (const auto result = HandleSelectionMessage(message)) return *result;
  if (const auto result = HandleViewMessage(message)) return *result;
  if (const auto result = HandleInput(message)) return *result;
  if (message.message == WM_CREATE) {
    OnCreate(CheckedRead<CreateStruct>(message.lParam).value_or(CreateStruct()));
  }
  // Items still in the list are reported as deleted before the base class sees the message, so
  // that an owner can free what their data refers to.
  if (message.message == WM_DESTROY) Clear();
  return Control::Handle(message);
}

void ListBox::OnCreate(const CreateStruct& creation) {
  // This must come before MeasureHeight, because Face, Owner and the control type in the records
  // all depend on combo_.
  if (GetClassName(window_) == kComboListClass) combo_ = WindowHandle(LowWord(creation.parameter));
  mayScrollDown_ = HasStyle(WS_VSCROLL);
  mayScrollSideways_ = HasStyle(WS_HSCROLL);
  mayRedraw_ = !HasStyle(LBS_NOREDRAW);
  wantedHeight_ = creation.height;
  if (HasStyle(LBS_OWNERDRAWFIXED)) itemHeight_ = MeasureHeight(0, 0);
  OnFontChanged();
}

void ListBox::Report(int notification) const {
  if (!combo_) return Notify(notification);
  // The combo box gets 0 as the identifier, and tells its list by the window handle in the low
  // word.
  SendMessage(combo_, WM_COMMAND, 0, MakeLong(window_.value, static_cast<uint16_t>(notification)));
}

std::optional<int32_t> ListBox::HandleItemMessage(const Message& message) {
  const int index = static_cast<int16_t>(message.wParam);
  switch (message.message) {
    case LB_ADDSTRING: {
      std::optional<Item> item = ItemFrom(message.lParam);
      return item ? Add(std::move(*item)) : LB_ERR;
    }
    case LB_INSERTSTRING: {
      std::optional<Item> item = ItemFrom(message.lParam);
      // An index of -1 appends, and even in a sorted list the item is put where the caller says,
      // without a comparison.
      return item ? Insert(index == kNone ? Count() : index, std::move(*item)) : LB_ERR;
    }
    case LB_DIR: {
      const std::optional<std::string> pattern = TextAt(message.lParam);
      return pattern ? AddDirectory(*pattern, message.wParam) : LB_ERR;
    }
    case LB_DELETESTRING:
      return Delete(index);
    case LB_RESETCONTENT:
      Clear();
      return 0;
    case LB_GETCOUNT:
      return Count();
    case LB_GETTEXT:
      return CopyItem(index, message.lParam);
    case LB_GETTEXTLEN:
      if (!Has(index)) return LB_ERR;
      return HasStrings() ? items_[index].text.size() : sizeof(uint32_t);
    case LB_GETITEMDATA:
      return Has(index) ? static_cast<int32_t>(items_[index].data) : LB_ERR;
    case LB_SETITEMDATA:
      if (!Has(index)) return LB_ERR;
      items_[index].data = message.lParam;
      return LB_OKAY;
    case LB_FINDSTRING: {
      const std::optional<Item> item = ItemFrom(message.lParam);
      return item ? Find(index, *item) : LB_ERR;
    }
    default:
      return std::nullopt;
  }
}

std::optional<int32_t> ListBox::HandleSelectionMessage(const Message& message) {
  int index = static_cast<int16_t>(message.wParam);
  const Point range = Point::Unpack(message.lParam);
  switch (message.message) {
    case LB_GETCURSEL:
      // With multiple selection this is the caret's item, whether or not it is selected.
      return SelectsMany() && Has(caret_) ? caret_ : Selection();
    case LB_SELECTSTRING: {
      const std::optional<Item> item = ItemFrom(message.lParam);
      index = item ? Find(index, *item) : kNone;
      // From here a found item is treated as in LB_SETCURSEL, so a list with multiple selection
      // answers LB_ERR even after a match.
      if (index == kNone) return LB_ERR;
    }
      [[fallthrough]];
    case LB_SETCURSEL:
      if (SelectsMany() || (!Has(index) && index != kNone)) return LB_ERR;
      SelectOnly(index);
      return index;
    case LB_GETSEL:
      return Has(index) ? items_[index].isSelected : LB_ERR;
    case LB_SETSEL:
      if (!SelectsMany() || (!Has(range.x) && range.x != kNone)) return LB_ERR;
      if (range.x != kNone) anchor_ = caret_ = range.x;
      // For -1 the range runs from -1 to Count(), which SelectRange cuts down to all the items.
      // The caret and the anchor then stay where they are.
      SelectRange(range.x, range.x == kNone ? Count() : range.x, index != 0);
      return LB_OKAY;
    case LB_SELITEMRANGE:
      if (!SelectsMany()) return LB_ERR;
      SelectRange(LowWord(message.lParam), HighWord(message.lParam), index != 0);
      return LB_OKAY;
    case LB_GETSELCOUNT:
      return SelectsMany() ? std::ranges::count(items_, true, &Item::isSelected) : LB_ERR;
    case LB_GETSELITEMS:
      return SelectsMany() ? CopySelection(message.lParam, index) : LB_ERR;
    default:
      return std::nullopt;
  }
}

std::optional<ListBox::Item> ListBox::ItemFrom(uint32_t parameter) const {
  if (!HasStrings()) return Item{.data = parameter};
  std::optional<std::string> text = TextAt(parameter);
  if (!text) return std::nullopt;
  return Item{.text = std::move(*text)};
}

// A negative result puts the item before the one at the index. Rank outweighs spelling: "[abc]"
// against "zoo.txt" gives 1 - 0, so the directory goes behind. An index that no longer exists
// counts as lying behind the item, which makes the search in Add move towards the front.
int ListBox::Compare(const Item& item, int index) const {
  if (!Has(index)) return -1;
  const Item& other = items_[index];
  if (HasStrings()) {
    const int rank = RankOf(item.text) - RankOf(other.text);
    return rank != 0 ? rank : lstrcmpi(item.text, other.text);
  }
  auto question = NewRecord<CompareItem>();
  question.control = Face();
  // The item to compare need not be in the list, so it has no index to give.
  question.firstId = UINT16_MAX;
  question.firstData = item.data;
  question.secondId = static_cast<uint16_t>(index);
  question.secondData = other.data;
  return static_cast<int16_t>(SendRecord(Owner(), WM_COMPAREITEM, question));
}

int ListBox::Add(Item item) {
  int first = HasStyle(LBS_SORT) ? 0 : Count();
  // A binary search for the place behind all equal items. Adding "c" to "a", "c", "c" tries index
  // 1, then 2, and ends at 3. Without LBS_SORT both bounds start at Count(), and nothing is
  // compared.
  for (int behind = Count(); first < behind;) {
    const int middle = (first + behind) / 2;
    if (Compare(item, middle) < 0) {
      behind = middle;
    } else {
      first = middle + 1;
    }
  }
  // The owner may have removed items while it answered WM_COMPAREITEM, which would leave the place
  // found beyond the end.
  return Insert(std::min(first, Count()), std::move(item));
}

int ListBox::Insert(int index, Item item) {
  if (index < 0 || index > Count()) return LB_ERR;
  if (Count() == kMostItems) {
    Report(LBN_ERRSPACE);
    return LB_ERRSPACE;
  }
  const uint32_t data = item.data;
  // A selected caret stays with its item: at 2, it becomes 3 when something is inserted at 0, 1 or
  // 2. The anchor follows it.
  if (index <= caret_ && Has(caret_) && items_[caret_].isSelected) anchor_ = ++caret_;
  items_.insert(items_.begin() + index, std::move(item));
  if (HasStyle(LBS_OWNERDRAWVARIABLE)) {
    const int height = MeasureHeight(index, data);
    // The item has to be in the list before the owner is asked, and may be gone again after the
    // answer.
    if (Has(index)) items_[index].height = height;
  }
  ShowChange();
  return index;
}

int ListBox::AddDirectory(const std::string& pattern, uint16_t kinds) {
  for (std::string& line : DirectoryEntries(pattern, kinds)) {
    // Lines added before the list was full stay in it. If nothing was ever added, the result below
    // is -1, the same as LB_ERR.
    if (Add({.text = std::move(line)}) == LB_ERRSPACE) return LB_ERRSPACE;
  }
  return Count() - 1;
}

int ListBox::Delete(int index) {
  if (!Has(index)) return LB_ERR;
  const uint32_t data = items_[index].data;
  items_.erase(items_.begin() + index);
  // Removing item 1 moves a caret at 3 to 2. Removing the caret's own item leaves the caret on the
  // one that follows, or on the new last one if there is none.
  if (index < caret_ || caret_ == Count()) anchor_ = caret_ = std::max(caret_ - 1, 0);
  ShowChange();
  TellOwnerOfDeletion(index, data);
  return Count();
}

void ListBox::Clear() {
  // The list is already empty when the owner hears of the first deletion, so a message it sends
  // back finds no half-cleared items.
  const std::vector<Item> items = std::exchange(items_, {});
  caret_ = anchor_ = top_ = scrollX_ = 0;
  ShowChange();
  for (int index = 0; index < std::ssize(items); ++index) {
    TellOwnerOfDeletion(index, items[index].data);
  }
}

void ListBox::TellOwnerOfDeletion(int index, uint32_t data) const {
  if (!IsOwnerDrawn()) return;
  auto news = NewRecord<DeleteItem>();
  news.itemId = static_cast<uint16_t>(index);
  news.control = Face();
  news.data = data;
  SendRecord(Owner(), WM_DELETEITEM, news);
}

/// Looks at the items behind `after`, and then from the top.
int ListBox::Find(int after, const Item& wanted) const {
  const int count = Count();
  const int first = Has(after) ? after + 1 : 0;
  for (int step = 0; step < count; ++step) {
    // With 5 items and `after` at 3 the order is 4, 0, 1, 2, 3, so the starting item itself is
    // tried last. An `after` that is no item starts at 0.
    const int index = (first + step) % count;
    if (!Has(index)) continue;
    // Texts match by their beginning. Without texts, the owner decides in a sorted list, and
    // otherwise the data must be equal.
    const bool matches = HasStrings()         ? StartsWithInAnyCase(items_[index].text, wanted.text)
                         : HasStyle(LBS_SORT) ? Compare(wanted, index) == 0
                                              : items_[index].data == wanted.data;
    if (matches) return index;
  }
  return kNone;
}

int ListBox::CopyItem(int index, FarAddress buffer) const {
  if (!Has(index)) return LB_ERR;
  const Item& item = items_[index];
  if (!HasStrings()) return CheckedWrite(buffer, item.data) ? int{sizeof item.data} : LB_ERR;
  // LB_GETTEXT brings no buffer size, so the room claimed is just the text and its terminating
  // zero.
  return static_cast<int>(
      CheckedWriteText(buffer, static_cast<uint32_t>(item.text.size() + 1), item.text));
}

int ListBox::CopySelection(FarAddress buffer, int room) const {
  int copied = 0;
  for (int index = 0; index < Count() && copied < room; ++index) {
    if (!items_[index].isSelected) continue;
    // The indexes are packed as 16-bit words, the third at offset 4. A failed write ends the
    // copying, and the result counts only those written.
    if (!CheckedWrite(buffer + copied * sizeof(int16_t), static_cast<int16_t>(index))) break;
    ++copied;
  }
  return copied;
}

/// The ends may come in either order.
void ListBox::SelectRange(int first, int last, bool selected) {
  if (first > last) std::swap(first, last);
  // Both ends are included and cut to the list, which is why callers may pass Count() as the last
  // one.
  for (int index = std::max(first, 0); index <= last && index < Count(); ++index) {
    items_[index].isSelected = selected;
  }
  Invalidate();
}

void ListBox::SelectOnly(int index) {
  SelectRange(0, Count(), false);
  // With kNone everything is deselected by now, but the caret and the scrolling stay.
  if (!Has(index)) return;
  items_[index].isSelected = true;
  anchor_ = caret_ = index;
  Reveal(index);
}

int32_t ListBoxProcedure(WindowHandle window, uint16_t message, uint16_t wParam, uint32_t lParam) {
  return Control::Procedure<ListBox>(window, message, wParam, lParam);
}

}  // namespace zem::user
