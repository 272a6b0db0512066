#pragma once

// The chain of menus that is open while the user chooses: a bar or a pop-up, and its submenus.
//
// The owner hears of every step and may do anything in reply, so a level or a position that does
// not exist is taken calmly everywhere.

#include <vector>

#include "platform/user/menus/menu_look.h"
#include "platform/user/menus/menu_window.h"

namespace zem::user {

/// The position of the system menu, which counts as an item of the bar.
inline constexpr int kSystemItem = -2;

struct MenuHit {
  int level;
  int position;  ///< kNoItem between the items.
};

class OpenMenus {
 public:
  explicit OpenMenus(WindowHandle owner) : owner_(owner) {}
  OpenMenus(const OpenMenus&) = delete;
  /// Takes away, without a message, whatever an exception has kept from being closed.
  ~OpenMenus();

  // One of these two makes level 0.
  void StartAtBar();
  void StartAtPopup(MenuHandle menu, Point corner);

  /// The deepest level; -1 if nothing is open.
  int Last() const { return static_cast<int>(levels_.size()) - 1; }
  bool IsBar(int level) const { return level == 0 && startsAtBar_; }
  bool IsInSystemMenu() const { return Selected(0) == kSystemItem; }
  MenuHandle MenuAt(int level) const { return Has(level) ? levels_[level].menu : MenuHandle(); }
  int Selected(int level) const { return Has(level) ? levels_[level].selected : kNoItem; }

  /// A copy of the item; a separator if there is none.
  MenuItem Item(int level, int position) const;

  /// The positions that the arrow keys stop at, in their order.
  std::vector<int> Stops(int level) const;
  std::optional<MenuHit> HitTest(Point screenPoint) const;

  /// Closes the deeper levels, unless the item is selected already.
  void Select(int level, int position);

  /// Opens the submenu of the level's selected item. False if it has none, or is disabled.
  bool OpenSubmenu(int level);
  void CloseBelow(int level);
  /// Takes the pop-ups off the screen. They stay open.
  void Hide();

 private:
  struct Level {
    MenuHandle menu;
    WindowHandle window;  ///< Null for the bar.
    int selected = kNoItem;
  };

  bool Has(int level) const { return level >= 0 && level <= Last(); }
  Rect ScreenRectOf(int level) const;
  MenuLayout LayoutOf(int level) const;
  Rect SystemItemRect() const;
  Rect SelectedRect(int level) const;
  void OpenPopup(MenuHandle menu, const Rect& anchor, MenuSide side);
  void MoveHighlight(int level, int position);

  WindowHandle owner_;
  bool startsAtBar_ = false;
  std::vector<Level> levels_;
};

}  // namespace zem::user
