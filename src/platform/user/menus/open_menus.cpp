/*
 * Keeps the chain of open menus as a stack, levels_, with the bar or first pop-up at the bottom.
 * Select moves the highlight within a level and closes what is deeper; OpenSubmenu then pushes the
 * menu of the selected item. Rectangles and layouts are worked out anew at each question, since
 * the owner may change its menus whenever it gets a message. The highlight lives twice, as
 * Level::selected and as MF_HILITE in the menu's own item, and MoveHighlight keeps the two in
 * step.
 */
#include "platform/user/menus/open_menus.h"

#include "platform/user/controls/control.h"
#include "platform/user/frames/frame_parts.h"
#include "platform/user/menus/menu.h"
#include "platform/user/menus/system_menu.h"
#include "platform/user/windows/window_tree.h"

namespace zem::user {
namespace {

/// A submenu's first item stands level with the item that opened it.
constexpr Point kSubmenuOffset(0, -3);

}  // namespace

OpenMenus::~OpenMenus() {
  for (const Level& level : levels_) {
    // MF_HILITE sits in the menu itself, which outlives this object, so it has to be cleared here.
    if (MenuItem* item = ItemAt(level.menu, level.selected)) item->flags &= ~MF_HILITE;
    if (const WindowRef window = WindowOf(level.window)) RemoveWindow(*window);
  }
}

void OpenMenus::StartAtBar() {
  startsAtBar_ = true;
  // An owner without a visible bar still gets a level 0, with a null menu, so that kSystemItem can
  // be selected there.
  levels_.push_back({MenuBarRect(owner_).IsEmpty() ? MenuHandle() : GetMenu(owner_)});
}

void OpenMenus::StartAtPopup(MenuHandle menu, Point corner) {
  // The owner may fill or change the menu in reply, so this goes out before OpenPopup counts and
  // measures the items.
  SendMessage(owner_, WM_INITMENUPOPUP, menu.value, 0);
  OpenPopup(menu, Rect::At(corner.x, corner.y, 0, 0), MenuSide::Below);
}

MenuItem OpenMenus::Item(int level, int position) const {
  if (IsBar(level) && position == kSystemItem) {
    return {.flags = MF_POPUP, .id = GetSystemMenu(owner_, false).value};
  }
  const MenuItem* item = ItemAt(MenuAt(level), position);
  return item ? *item : MenuItem{.flags = MF_SEPARATOR};
}

std::vector<int> OpenMenus::Stops(int level) const {
  std::vector<int> stops;
  const MenuLayout layout = LayoutOf(level);
  for (int position = 0; position < std::ssize(layout.cells); ++position) {
    if (!Item(level, position).Has(MF_SEPARATOR) && !layout.AreaOf(position).IsEmpty()) {
      stops.push_back(position);
    }
  }
  if (IsBar(level) && GetSystemMenu(owner_, false)) stops.push_back(kSystemItem);
  return stops;
}

Rect OpenMenus::ScreenRectOf(int level) const {
  if (IsBar(level)) return MenuBarRect(owner_).Moved(GetWindowRect(owner_).TopLeft());
  return Has(level) ? GetWindowRect(levels_[level].window) : Rect();
}

MenuLayout OpenMenus::LayoutOf(int level) const {
  if (IsBar(level)) return LayOutBar(MenuAt(level), owner_, MenuBarRect(owner_).Width());
  return LayOutPopup(MenuAt(level), owner_);
}

Rect OpenMenus::SystemItemRect() const {
  const Rect window = GetWindowRect(owner_);
  return IsIconic(owner_) ? window : SystemMenuBoxRect(owner_).Moved(window.TopLeft());
}

Rect OpenMenus::SelectedRect(int level) const {
  if (Selected(level) == kSystemItem) return SystemItemRect();
  return LayoutOf(level).AreaOf(Selected(level)).Moved(ScreenRectOf(level).TopLeft());
}

std::optional<MenuHit> OpenMenus::HitTest(Point screenPoint) const {
  // The deepest level comes first, because a submenu may cover part of the menus it came from.
  for (int level = Last(); level >= 0; --level) {
    const Rect area = ScreenRectOf(level);
    if (!area.Contains(screenPoint)) continue;
    const int position = LayoutOf(level).ItemAt(screenPoint - area.TopLeft());
    return MenuHit{level, Item(level, position).Has(MF_SEPARATOR) ? kNoItem : position};
  }
  if (startsAtBar_ && SystemItemRect().Contains(screenPoint)) return MenuHit{0, kSystemItem};
  return std::nullopt;
}

// The level must exist, which the callers check. A position without an item, such as kNoItem, only
// clears the earlier highlight.
void OpenMenus::MoveHighlight(int level, int position) {
  const MenuHandle menu = MenuAt(level);
  const int earlier = std::exchange(levels_[level].selected, position);
  if (MenuItem* item = ItemAt(menu, earlier)) item->flags &= ~MF_HILITE;
  if (MenuItem* item = ItemAt(menu, position)) item->flags |= MF_HILITE;
  if (IsBar(level)) {
    PaintMenuBar(owner_, ScopedDc(owner_, ScopedDc::Area::WholeWindow));
  } else if (IsWindow(levels_[level].window)) {
    InvalidateRect(levels_[level].window, std::nullopt, false);
  }
}

void OpenMenus::Select(int level, int position) {
  if (!Has(level) || Selected(level) == position) return;
  CloseBelow(level);
  MoveHighlight(level, position);
  if (position == kNoItem) return;
  const MenuItem item = Item(level, position);
  // IsInSystemMenu looks at level 0 after the highlight has moved, so selecting the system item
  // itself already sets MF_SYSMENU.
  const uint16_t flags = item.flags | (IsInSystemMenu() ? MF_SYSMENU : 0);
  SendMessage(owner_, WM_MENUSELECT, item.id, MakeLong(flags, MenuAt(level).value));
}

bool OpenMenus::OpenSubmenu(int level) {
  // A deeper level that is already open counts as success, and nothing is sent or opened twice.
  if (level < Last()) return true;
  const int position = Selected(level);
  const MenuItem item = Item(level, position);
  const MenuHandle submenu = position == kSystemItem ? CurrentSystemMenu(owner_) : item.Submenu();
  // A menu that is already in the chain is refused, or one that contains itself could be opened
  // without end.
  const bool isOpen = std::ranges::find(levels_, submenu, &Level::menu) != levels_.end();
  if (!item.IsEnabled() || !IsMenu(submenu) || isOpen) return false;

  // The low word is the item's position, the high word tells whether it is the system menu. The
  // system item's -2 is sent as 0.
  SendMessage(owner_, WM_INITMENUPOPUP, submenu.value,
              MakeLong(static_cast<uint16_t>(std::max(position, 0)), IsInSystemMenu()));
  if (IsBar(level)) {
    OpenPopup(submenu, SelectedRect(level), MenuSide::Below);
  } else {
    OpenPopup(submenu, SelectedRect(level).Moved(kSubmenuOffset), MenuSide::Beside);
  }
  // OpenPopup adds no level for an empty menu or a failed window, so success is read from the
  // depth of the chain.
  return level < Last();
}

void OpenMenus::OpenPopup(MenuHandle menu, const Rect& anchor, MenuSide side) {
  if (GetMenuItemCount(menu) <= 0) return;
  if (const WindowHandle window = CreateMenuWindow(menu, owner_, anchor, side)) {
    levels_.push_back({menu, window});
    ShowWindow(window, SW_SHOWNA);
  }
}

void OpenMenus::Hide() {
  for (int level = 0; level <= Last(); ++level) ShowWindow(levels_[level].window, SW_HIDE);
}

void OpenMenus::CloseBelow(int level) {
  while (Last() > level) {
    // The highlight is cleared while the level is still in the chain, but the level is popped
    // before its window is destroyed. Whatever runs during the destruction then finds no level
    // with a dying window.
    MoveHighlight(Last(), kNoItem);
    const WindowHandle window = levels_.back().window;
    levels_.pop_back();
    DestroyWindow(window);
  }
}

}  // namespace zem::user
