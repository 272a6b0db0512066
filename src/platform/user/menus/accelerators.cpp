/*
 * Turns key messages into commands by way of an accelerator table. The first entry that matches
 * decides; its command is looked up in the system menu, then in the window's own menu, and sent
 * only if window and item are enabled. A match counts as handled even when no command is sent.
 */
#include "platform/user/menus/accelerators.h"

#include "platform/user/controls/control.h"
#include "platform/user/menus/menu.h"
#include "platform/user/menus/menu_model.h"
#include "platform/user/menus/system_menu.h"
#include "platform/user/resources/resource_text.h"

namespace zem {
namespace {

using namespace user;

/// The lParam of a command that comes from an accelerator.
constexpr uint32_t kFromAccelerator = MakeLong(0, 1);

bool Matches(const Accelerator& accelerator, const Message& message) {
  if (accelerator.key != message.wParam) return false;
  if (accelerator.isCharacter) return message.message == WM_CHAR;
  // All three modifiers must agree, up as well as down: an entry for Ctrl+S does not match
  // Ctrl+Shift+S.
  return (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) &&
         accelerator.control == IsKeyDown(VK_CONTROL) && accelerator.shift == IsKeyDown(VK_SHIFT) &&
         accelerator.alt == IsKeyDown(VK_MENU);
}

/// Gives the window the chance to enable or disable the item, as if its menu had been opened.
bool IsCommandEnabled(WindowHandle window, MenuHandle menu, uint16_t command, bool isSystem) {
  const auto place = LocateItem(menu, command, MF_BYCOMMAND);
  // A command that stands in no menu has nothing to disable it.
  if (!place) return true;
  SendMessage(window, WM_INITMENU, menu.value, 0);
  if (isSystem || place->menu != menu) {
    int title = 0;
    while (title < GetMenuItemCount(menu) && GetSubMenu(menu, title) != place->menu) ++title;
    // The loop looks at direct submenus only; a popup nested deeper is reported with index 0.
    if (title == GetMenuItemCount(menu)) title = 0;
    SendMessage(window, WM_INITMENUPOPUP, place->menu.value,
                MakeLong(static_cast<uint16_t>(title), isSystem));
  }
  // Read only after the messages above, so that changes made by their handlers count. If a handler
  // removed the item, GetMenuState gives -1, whose set bits make it count as disabled.
  return !(GetMenuState(menu, command, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED));
}

void SendCommand(WindowHandle window, uint16_t command) {
  const MenuHandle systemMenu = CurrentSystemMenu(window);
  const bool isSystem = LocateItem(systemMenu, command, MF_BYCOMMAND).has_value();
  const MenuHandle menu = isSystem ? systemMenu : GetMenu(window);
  // A minimized window ignores commands from its own menu, while those of the system menu or of no
  // menu can still go through.
  if (!isSystem && IsIconic(window) && LocateItem(menu, command, MF_BYCOMMAND)) return;
  if (IsWindowEnabled(window) && IsCommandEnabled(window, menu, command, isSystem)) {
    SendMessage(window, isSystem ? WM_SYSCOMMAND : WM_COMMAND, command, kFromAccelerator);
  }
}

}  // namespace

bool TranslateAccelerator(WindowHandle window, AcceleratorHandle table, const Message& message) {
  const AcceleratorTable* accelerators = FindAcceleratorTable(table);
  if (accelerators == nullptr || !IsWindow(window)) return false;
  for (const Accelerator& accelerator : *accelerators) {
    if (!Matches(accelerator, message)) continue;
    SendCommand(window, accelerator.command);
    return true;
  }
  return false;
}

}  // namespace zem
