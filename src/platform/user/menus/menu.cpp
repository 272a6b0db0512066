/*
 * Holds the menus in one handle table and implements the calls that build, change, search and
 * destroy them. Popup items name their submenu by handle, so menus form a tree, or even a loop,
 * joined through the table rather than by pointers. Calls that take an item and flags find it
 * through LocateItem: by position in the given menu alone, or by command through its submenus as
 * well. A pointer to an item holds good only until its list changes, so handles that are needed
 * later are copied first.
 */
#include "platform/user/menus/menu.h"

#include <map>
#include <set>

#include "platform/user/menus/menu_model.h"

namespace zem {
namespace user {
namespace {

constexpr uint16_t kFirstMenuHandle = 0x3000;
constexpr uint16_t kMenuHandleCount = 0x0F00;
constexpr size_t kMostItems = 1000;
constexpr int kDeepestSearch = 32;

// Bits that only tell how to find an item, such as MF_BYPOSITION, are not among these, so MakeItem
// drops them.
constexpr uint16_t kItemFlags = MF_GRAYED | MF_DISABLED | MF_BITMAP | MF_CHECKED | MF_POPUP |
                                MF_MENUBARBREAK | MF_MENUBREAK | MF_HILITE | MF_OWNERDRAW |
                                MF_SEPARATOR | MF_HELP;

std::map<MenuHandle, MenuItems> gMenus;
uint16_t gMenusCreated = 0;

/// A program can hang a menu into itself, hence `seen`.
std::optional<MenuPlace> FindCommand(MenuHandle menu, uint16_t command, std::set<MenuHandle>& seen,
                                     int depth) {
  const MenuItems* items = ItemsOf(menu);
  // The visited set also spares a submenu that hangs in two places a second search.
  if (items == nullptr || depth > kDeepestSearch || !seen.insert(menu).second) return std::nullopt;
  for (int position = 0; position < std::ssize(*items); ++position) {
    const MenuItem& item = (*items)[position];
    // The submenu is searched before the popup's own id is compared, so a command inside it wins
    // over a popup item with the same id.
    if (item.Has(MF_POPUP)) {
      if (auto place = FindCommand(item.Submenu(), command, seen, depth + 1)) return place;
    }
    if (item.id == command) return MenuPlace{menu, position};
  }
  return std::nullopt;
}

MenuItem* FindItem(MenuHandle menu, uint16_t item, uint16_t flags) {
  const auto place = LocateItem(menu, item, flags);
  return place ? ItemAt(place->menu, place->position) : nullptr;
}

MenuItem MakeItem(uint16_t flags, uint16_t id, const MenuContent& content) {
  MenuItem item;
  item.flags = flags & kItemFlags;
  item.id = id;
  if (item.Has(MF_BITMAP | MF_OWNERDRAW)) {
    item.data = content.data;
  } else if (content.isNull && !item.Has(MF_POPUP)) {
    // Null content makes a separator, except that a popup stays a popup.
    item.flags |= MF_SEPARATOR;
  } else if (!item.Has(MF_SEPARATOR)) {
    item.text = content.text;
  }
  // A leading backspace is a marker, not text: it is taken off and becomes MF_HELP.
  if (item.text.starts_with('\b')) {
    item.text.erase(0, 1);
    item.flags |= MF_HELP;
  }
  return item;
}

/// Sets the bits of the mask as they are in `flags`, and returns what they were.
int ExchangeFlags(MenuHandle menu, uint16_t item, uint16_t flags, uint16_t mask) {
  // `flags` both chooses how to look the item up and supplies the new bits. With a mask of
  // MF_GRAYED | MF_DISABLED, flags of MF_GRAYED turn a stored 0x0008 into 0x0009, and the result
  // is 0.
  MenuItem* found = FindItem(menu, item, flags);
  if (found == nullptr) return -1;
  const int earlier = found->flags & mask;
  found->flags = (found->flags & ~mask) | (flags & mask);
  return earlier;
}

}  // namespace

MenuItems* ItemsOf(MenuHandle menu) {
  const auto found = gMenus.find(menu);
  return found == gMenus.end() ? nullptr : &found->second;
}

MenuItem* ItemAt(MenuHandle menu, int position) {
  MenuItems* items = ItemsOf(menu);
  if (items == nullptr || position < 0 || position >= std::ssize(*items)) return nullptr;
  return &(*items)[position];
}

std::optional<MenuPlace> LocateItem(MenuHandle menu, uint16_t item, uint16_t flags) {
  if (flags & MF_BYPOSITION) {
    if (ItemAt(menu, item) == nullptr) return std::nullopt;
    return MenuPlace{menu, item};
  }
  std::set<MenuHandle> seen;
  return FindCommand(menu, item, seen, 0);
}

}  // namespace user

using namespace user;

std::optional<MenuContent> MenuContent::FromFar(uint16_t flags, uint32_t value) {
  MenuContent content;
  content.data = value;
  content.isNull = value == 0;
  if (!(flags & (MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR))) {
    const std::optional<std::string_view> text = CheckedTextOrEmpty(value);
    // Text that fails the check fails the whole conversion, so ChangeMenu stops before it touches
    // the menu.
    if (!text) return std::nullopt;
    content.text = *text;
  }
  return content;
}

MenuHandle CreateMenu() {
  // Without this test the loop below would never end once all handles are in use.
  if (gMenus.size() == kMenuHandleCount) return {};
  // Handles are used in turn, so that a stale one stays stale for as long as possible.
  while (true) {
    const MenuHandle menu(kFirstMenuHandle + gMenusCreated++ % kMenuHandleCount);
    if (gMenus.try_emplace(menu).second) return menu;
  }
}

MenuHandle CreatePopupMenu() {
  return CreateMenu();
}

bool DestroyMenu(MenuHandle menu) {
  if (!IsMenu(menu)) return false;
  std::vector<MenuHandle> doomed{menu};
  while (!doomed.empty()) {
    const auto node = gMenus.extract(doomed.back());
    doomed.pop_back();
    // A handle that names no menu gives an empty node, and so does one already extracted, which
    // ends the walk in menus that contain themselves.
    if (node.empty()) continue;
    for (const MenuItem& item : node.mapped()) doomed.push_back(item.Submenu());
  }
  return true;
}

bool IsMenu(MenuHandle menu) {
  return gMenus.contains(menu);
}

bool AppendMenu(MenuHandle menu, uint16_t flags, uint16_t id, MenuContent content) {
  return InsertMenu(menu, UINT16_MAX, flags | MF_BYPOSITION, id, content);
}

bool InsertMenu(MenuHandle menu, uint16_t item, uint16_t flags, uint16_t id, MenuContent content) {
  const bool mayAppend = item == UINT16_MAX || (flags & MF_BYPOSITION);
  const MenuPlace end{mayAppend ? menu : MenuHandle(), GetMenuItemCount(menu)};
  // A position past the end appends, but an unknown command fails: in a menu of three items,
  // position 7 inserts at 3, while command 7 leaves `end` with a null menu, for which ItemsOf
  // finds nothing.
  const MenuPlace place = item == UINT16_MAX ? end : LocateItem(menu, item, flags).value_or(end);
  MenuItems* items = ItemsOf(place.menu);
  if (items == nullptr || items->size() == kMostItems) return false;
  // For a popup, `id` carries the handle of the submenu, which must already exist.
  if ((flags & MF_POPUP) && !IsMenu(MenuHandle(id))) return false;
  items->insert(items->begin() + place.position, MakeItem(flags, id, content));
  return true;
}

bool ModifyMenu(MenuHandle menu, uint16_t item, uint16_t flags, uint16_t id, MenuContent content) {
  MenuItem* found = FindItem(menu, item, flags);
  if (found == nullptr) return false;
  MenuItem changed = MakeItem(flags, id, content);
  // MakeItem starts from a blank item, so the check mark bitmaps have to be carried over.
  changed.uncheckedMark = found->uncheckedMark;
  changed.checkedMark = found->checkedMark;
  // Giving the item the submenu that it already has must not destroy that submenu.
  const MenuHandle dropped =
      found->Submenu() == changed.Submenu() ? MenuHandle() : found->Submenu();
  *found = std::move(changed);
  // Destroyed last: if the old submenu leads back to this menu, `found` dangles from here on.
  DestroyMenu(dropped);
  return true;
}

bool DeleteMenu(MenuHandle menu, uint16_t item, uint16_t flags) {
  const MenuItem* found = FindItem(menu, item, flags);
  if (found == nullptr) return false;
  const MenuHandle submenu = found->Submenu();
  // Erases the item that `found` points to, hence the copied handle. RemoveMenu by itself leaves
  // the submenu alive.
  RemoveMenu(menu, item, flags);
  DestroyMenu(submenu);
  return true;
}

bool RemoveMenu(MenuHandle menu, uint16_t item, uint16_t flags) {
  const auto place = LocateItem(menu, item, flags);
  if (!place) return false;
  MenuItems& items = *ItemsOf(place->menu);
  items.erase(items.begin() + place->position);
  return true;
}

bool ChangeMenu(MenuHandle menu, uint16_t item, uint32_t content, uint16_t id, uint16_t flags) {
  // MF_REMOVE takes `item` as a position whatever the other flags say.
  if (flags & MF_REMOVE) return RemoveMenu(menu, item, MF_BYPOSITION);
  if (flags & MF_DELETE) return DeleteMenu(menu, item, flags);

  // These two share their bits with MF_OWNERDRAW and MF_HILITE.
  const uint16_t itemFlags = flags & ~(MF_APPEND | MF_CHANGE);
  const std::optional<MenuContent> shown = MenuContent::FromFar(itemFlags, content);
  if (!shown) return false;
  if (flags & MF_CHANGE) return ModifyMenu(menu, item, itemFlags, id, *shown);
  // A separator for item 0, not given by position, goes to the end as well instead of being looked
  // up as command 0.
  const bool appends = (flags & MF_APPEND) ||
                       (item == 0 && (itemFlags & MF_SEPARATOR) && !(itemFlags & MF_BYPOSITION));
  return appends ? AppendMenu(menu, itemFlags, id, *shown)
                 : InsertMenu(menu, item, itemFlags, id, *shown);
}

int CheckMenuItem(MenuHandle menu, uint16_t item, uint16_t flags) {
  return ExchangeFlags(menu, item, flags, MF_CHECKED);
}

int EnableMenuItem(MenuHandle menu, uint16_t item, uint16_t flags) {
  // Both bits are replaced together, so flags with neither of them enable the item again.
  return ExchangeFlags(menu, item, flags, MF_GRAYED | MF_DISABLED);
}

bool SetMenuItemBitmaps(MenuHandle menu, uint16_t item, uint16_t flags, BitmapHandle unchecked,
                        BitmapHandle checked) {
  MenuItem* found = FindItem(menu, item, flags);
  if (found == nullptr) return false;
  found->uncheckedMark = unchecked;
  found->checkedMark = checked;
  return true;
}

int GetMenuItemCount(MenuHandle menu) {
  const MenuItems* items = ItemsOf(menu);
  return items == nullptr ? -1 : static_cast<int>(items->size());
}

int GetMenuItemID(MenuHandle menu, int position) {
  const MenuItem* item = ItemAt(menu, position);
  if (item == nullptr || item->Has(MF_POPUP)) return -1;
  return item->Has(MF_SEPARATOR) ? 0 : item->id;
}

int GetMenuState(MenuHandle menu, uint16_t item, uint16_t flags) {
  const MenuItem* found = FindItem(menu, item, flags);
  if (found == nullptr) return -1;
  if (!found->Has(MF_POPUP)) return found->flags;
  // The submenu's item count goes above the low byte of flags: five items and flags of 0x0010 give
  // 0x0510. A submenu that no longer exists counts as zero items.
  return std::max(GetMenuItemCount(found->Submenu()), 0) << 8 | (found->flags & 0xFF);
}

int GetMenuString(MenuHandle menu, uint16_t item, FarAddress buffer, int size, uint16_t flags) {
  return static_cast<int>(
      CheckedWriteText(buffer, std::max(size, 0), MenuItemText(menu, item, flags)));
}

std::string MenuItemText(MenuHandle menu, uint16_t item, uint16_t flags) {
  const MenuItem* found = FindItem(menu, item, flags);
  return found == nullptr ? "" : found->text;
}

MenuHandle GetSubMenu(MenuHandle menu, int position) {
  const MenuItem* item = ItemAt(menu, position);
  return item == nullptr ? MenuHandle() : item->Submenu();
}

}  // namespace zem
