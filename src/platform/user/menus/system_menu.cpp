/*
 * Makes a window's system menu when it is first asked for and keeps it in gSystemMenus until it is
 * discarded. GetSystemMenu is the way in for the other functions here; CurrentSystemMenu also
 * brings the greyed commands up to date with the window's state.
 */
#include "platform/user/menus/system_menu.h"

#include <map>

#include "platform/base/constants.h"
#include "platform/user/frames/frame_parts.h"
#include "platform/user/menus/menu.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"
#include "platform/user/window_position.h"

namespace zem {
namespace user {
namespace {

std::map<WindowHandle, MenuHandle> gSystemMenus;

MenuHandle BuildSystemMenu(WindowHandle window) {
  const bool isChild = GetWindowLong(window, GWL_STYLE) & WS_CHILD;
  const MenuHandle menu = CreatePopupMenu();
  AppendMenu(menu, MF_STRING, SC_RESTORE, "&Restore");
  AppendMenu(menu, MF_STRING, SC_MOVE, "&Move");
  AppendMenu(menu, MF_STRING, SC_SIZE, "&Size");
  AppendMenu(menu, MF_STRING, SC_MINIMIZE, "Mi&nimize");
  AppendMenu(menu, MF_STRING, SC_MAXIMIZE, "Ma&ximize");
  if (!(GetClassWord(window, GCW_STYLE) & CS_NOCLOSE)) {
    AppendMenu(menu, MF_SEPARATOR, 0, {});
    AppendMenu(menu, MF_STRING, SC_CLOSE, isChild ? "&Close\tCtrl+F4" : "&Close\tAlt+F4");
  }
  if (isChild) {
    AppendMenu(menu, MF_SEPARATOR, 0, {});
    AppendMenu(menu, MF_STRING, SC_NEXTWINDOW, "Nex&t\tCtrl+F6");
  }
  return menu;
}

}  // namespace

MenuHandle CurrentSystemMenu(WindowHandle window) {
  const MenuHandle menu = GetSystemMenu(window, false);
  const uint32_t style = GetWindowLong(window, GWL_STYLE);
  const bool isNormal = !IsIconic(window) && !IsZoomed(window);
  // For a maximized window with both boxes, Restore and Minimize are enabled, while Move, Size and
  // Maximize are grey. SC_CLOSE is left out, so a program's own greying of it survives.
  const std::pair<int, bool> commands[] = {
      {SC_RESTORE, !isNormal},
      {SC_MOVE, !IsZoomed(window)},
      {SC_SIZE, (style & WS_THICKFRAME) && isNormal},
      {SC_MINIMIZE, (style & WS_MINIMIZEBOX) && !IsIconic(window)},
      {SC_MAXIMIZE, (style & WS_MAXIMIZEBOX) && !IsZoomed(window)},
  };
  for (const auto& [command, applies] : commands) {
    EnableMenuItem(menu, static_cast<uint16_t>(command), applies ? MF_ENABLED : MF_GRAYED);
  }
  return menu;
}

bool UserMayClose(WindowHandle window) {
  if (GetClassWord(window, GCW_STYLE) & CS_NOCLOSE) return false;
  // A window without a system menu may be closed, as long as its class does not forbid it.
  const MenuHandle menu = GetSystemMenu(window, false);
  // The state of a missing item has all bits set.
  return !menu || !(GetMenuState(menu, SC_CLOSE, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED));
}

void DiscardSystemMenu(WindowHandle window) {
  // The entry leaves the map before the menu is destroyed, so no lookup finds a dead handle. A
  // window without an entry is ignored.
  if (const auto node = gSystemMenus.extract(window)) DestroyMenu(node.mapped());
}

void DiscardAllSystemMenus() {
  while (!gSystemMenus.empty()) DiscardSystemMenu(gSystemMenus.begin()->first);
}

}  // namespace user

MenuHandle GetSystemMenu(WindowHandle window, bool revert) {
  if (revert) user::DiscardSystemMenu(window);
  // A revert gives null even if the window has WS_SYSMENU; the next plain call builds the fresh
  // menu.
  if (revert || !(GetWindowLong(window, GWL_STYLE) & WS_SYSMENU)) return {};
  // A new entry starts as a null handle and is filled at once. A menu that the program has
  // destroyed is rebuilt the same way.
  MenuHandle& menu = user::gSystemMenus[window];
  if (!IsMenu(menu)) menu = user::BuildSystemMenu(window);
  return menu;
}

}  // namespace zem
