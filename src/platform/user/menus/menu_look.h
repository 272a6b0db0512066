#pragma once

// Where the items of a menu stand, and how they are drawn. The owner is the window that measures
// and draws the items with MF_OWNERDRAW.

#include <vector>

#include "platform/user/menus/menu_model.h"

namespace zem::user {

struct MenuCell {
  Rect area;
  int secondColumn = 0;  ///< Where the text behind a tab starts.
};

struct MenuLayout {
  bool isBar = false;
  Point size;
  std::vector<MenuCell> cells;  ///< By position, from the menu's top left corner.

  int ItemAt(Point point) const;
  Rect AreaOf(int position) const;
};

MenuLayout LayOutBar(MenuHandle menu, WindowHandle owner, int width);

/// What would leave the screen at the bottom goes into a further column.
MenuLayout LayOutPopup(MenuHandle menu, WindowHandle owner);

void DrawMenu(DcHandle dc, Point corner, MenuHandle menu, const MenuLayout& layout,
              WindowHandle owner);

}  // namespace zem::user
