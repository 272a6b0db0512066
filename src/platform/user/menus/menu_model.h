#pragma once

// What a menu holds. Any message that is sent may change or destroy a menu, so a pointer from here
// is good only until the next one.

#include <optional>
#include <string>
#include <vector>

#include "platform/base/constants.h"
#include "platform/base/geometry.h"
#include "platform/base/handles.h"

namespace zem::user {

inline constexpr int kNoItem = -1;

struct MenuItem {
  uint16_t flags = 0;
  uint16_t id = 0;  ///< With MF_POPUP, the submenu's handle.
  std::string text;
  uint32_t data = 0;  ///< The bitmap, or the owner's data.
  BitmapHandle uncheckedMark;
  BitmapHandle checkedMark;
  std::optional<Point> ownerSize;  ///< The answer to WM_MEASUREITEM, which is asked once.

  bool Has(uint16_t anyOf) const { return (flags & anyOf) != 0; }
  bool IsEnabled() const { return !Has(MF_GRAYED | MF_DISABLED | MF_SEPARATOR); }
  MenuHandle Submenu() const { return MenuHandle(Has(MF_POPUP) ? id : 0); }
};

using MenuItems = std::vector<MenuItem>;

/// Null if the handle is no menu.
MenuItems* ItemsOf(MenuHandle menu);
MenuItem* ItemAt(MenuHandle menu, int position);

struct MenuPlace {
  MenuHandle menu;
  int position;
};

/// By position or by command, as the flags say.
std::optional<MenuPlace> LocateItem(MenuHandle menu, uint16_t item, uint16_t flags);

}  // namespace zem::user
