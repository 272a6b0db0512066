#pragma once

// Menu bars, pop-up menus and system menus.
//
// Where a function takes `item` and `flags`, the item is a position with MF_BYPOSITION and
// otherwise a command, which is also looked for in the submenus.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/far_memory.h"
#include "platform/base/geometry.h"
#include "platform/base/handles.h"

namespace zem {

/// What an item shows: a text, or with MF_BITMAP a bitmap, or with MF_OWNERDRAW its owner's data.
/// In a text, '&' marks the mnemonic, a tab starts the second column, and a leading '\b' moves an
/// item of a bar to the right.
struct MenuContent {
  std::string_view text;
  uint32_t data = 0;
  bool isNull = false;  ///< Neither text nor data: makes a separator.

  MenuContent() : isNull(true) {}
  MenuContent(std::string_view itemText) : text(itemText) {}
  MenuContent(const std::string& itemText) : text(itemText) {}
  MenuContent(const char* itemText) : text(itemText) {}
  MenuContent(BitmapHandle bitmap) : data(bitmap.value) {}

  /// From the long that a program passes, whose meaning depends on the flags. Nothing if it stands
  /// for a text that does not end inside its block; 0 is a separator.
  static std::optional<MenuContent> FromFar(uint16_t flags, uint32_t value);
};

MenuHandle CreateMenu();
MenuHandle CreatePopupMenu();

/// Destroys the submenus too.
bool DestroyMenu(MenuHandle menu);
bool IsMenu(MenuHandle menu);

// With MF_POPUP, `id` is the handle of the submenu.
bool AppendMenu(MenuHandle menu, uint16_t flags, uint16_t id, MenuContent content);
bool InsertMenu(MenuHandle menu, uint16_t item, uint16_t flags, uint16_t id, MenuContent content);
bool ModifyMenu(MenuHandle menu, uint16_t item, uint16_t flags, uint16_t id, MenuContent content);

/// DeleteMenu destroys the item's submenu, RemoveMenu keeps it.
bool DeleteMenu(MenuHandle menu, uint16_t item, uint16_t flags);
bool RemoveMenu(MenuHandle menu, uint16_t item, uint16_t flags);

/// The five functions above in one, chosen by MF_APPEND, MF_CHANGE, MF_DELETE or MF_REMOVE.
/// `content` is a program's long, as for MenuContent::FromFar.
bool ChangeMenu(MenuHandle menu, uint16_t item, uint32_t content, uint16_t id, uint16_t flags);

// Both return the earlier state, or -1 if there is no such item.
int CheckMenuItem(MenuHandle menu, uint16_t item, uint16_t flags);
int EnableMenuItem(MenuHandle menu, uint16_t item, uint16_t flags);

bool HiliteMenuItem(WindowHandle window, MenuHandle menu, uint16_t item, uint16_t flags);
bool SetMenuItemBitmaps(MenuHandle menu, uint16_t item, uint16_t flags, BitmapHandle unchecked,
                        BitmapHandle checked);

/// The width in the low word, the height in the high one.
uint32_t GetMenuCheckMarkDimensions();

/// -1 if it is no menu.
int GetMenuItemCount(MenuHandle menu);

/// -1 for a submenu or a position that does not exist, 0 for a separator.
int GetMenuItemID(MenuHandle menu, int position);

/// The item's flags, and for a submenu the number of its items in the high byte; or -1.
int GetMenuState(MenuHandle menu, uint16_t item, uint16_t flags);

/// Copies the zero-terminated text and returns its length.
int GetMenuString(MenuHandle menu, uint16_t item, FarAddress buffer, int size, uint16_t flags);
std::string MenuItemText(MenuHandle menu, uint16_t item, uint16_t flags);
MenuHandle GetSubMenu(MenuHandle menu, int position);

/// The window's own copy of the system menu. `revert` discards the copy and gives null.
MenuHandle GetSystemMenu(WindowHandle window, bool revert);

/// Shows the menu at a point of the screen until it is left. The owner is sent the WM_COMMAND of
/// the chosen item before this returns. A click into `keepOpen`, a program's rectangle on the
/// screen or 0, does not dismiss the menu. False only if the menu could not be shown.
bool TrackPopupMenu(MenuHandle menu, uint16_t flags, int x, int y, int reserved, WindowHandle owner,
                    FarAddress keepOpen = 0);

}  // namespace zem
