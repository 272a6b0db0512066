// MENU and POPUP.

#include <utility>
#include <vector>

#include "core/line_start.h"
#include "platform/base/constants.h"
#include "platform/user/dialogs/dialog.h"
#include "platform/user/dialogs/modal_loop.h"
#include "platform/user/menus/menu.h"
#include "platform/user/system_look.h"
#include "platform/user/window.h"
#include "strings/array.h"
#include "strings/string_stack.h"
#include "winrt/editor_link.h"
#include "winrt/event_record.h"
#include "winrt/handler_groups.h"
#include "winrt/program_windows.h"

namespace zem::winrt {
namespace {

/// Bars that another has replaced. The program may still hold them, so they last until the reset.
std::vector<MenuHandle> gReplacedBars;

// Turns "_File" into "&File", the form in which Windows marks a mnemonic. Looking at text[i + 1]
// is valid even at the last character, where std::string gives a zero.
std::string WithMnemonics(std::string text) {
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '_' && text[i + 1] != '_') text[i] = '&';
  }
  return text;
}

// A lone "-" must be tested before the prefix, since it also starts with one. "-_Save" becomes a
// greyed "&Save".
void AppendItem(MenuHandle menu, uint32_t number, const std::string& item) {
  const uint16_t id = LowWord(number);
  if (item == "-") {
    AppendMenu(menu, MF_SEPARATOR, id, {});
  } else if (item == "|") {
    AppendMenu(menu, MF_MENUBARBREAK, id, {});
  } else if (item.starts_with('-')) {
    AppendMenu(menu, MF_GRAYED, id, WithMnemonics(item.substr(1)));
  } else {
    AppendMenu(menu, MF_STRING, id, WithMnemonics(item));
  }
}

/// A title, its items and an empty text make a drop-down, and an item's id is its index.
MenuHandle BuildBar(const ArrayView& texts) {
  // Every index from the last element on reads as empty, which is what ends both loops below
  // without a bounds check of their own.
  const auto textAt = [&](uint32_t index) {
    // The last element counts as empty, whatever it holds.
    if (index + 1 >= texts.Count()) return std::string();
    const std::string_view text = TextOf(texts.String(index)).substr(0, kStringArgumentLimit);
    return std::string(text.substr(0, text.find('\0')));
  };
  const MenuHandle bar = CreateMenu();
  // With "File", "Open", "Quit", "", "Edit", "Copy", "", "" the first drop-down gets the ids 1 and
  // 2. The inner loop stops at index 3, the outer one goes on to "Edit" at 4, and "Copy" gets 5.
  // The empty text at 7, where a title would stand, ends the bar.
  for (uint32_t index = 0; !textAt(index).empty(); ++index) {
    const MenuHandle dropDown = CreatePopupMenu();
    AppendMenu(bar, MF_POPUP, dropDown.value, WithMnemonics(textAt(index)));
    while (!textAt(++index).empty()) AppendItem(dropDown, index, textAt(index));
  }
  return bar;
}

// MENU m$()
void SetMenuBar(Cursors& cursors) {
  const ArrayView texts = PopArray(cursors);
  if (texts.Dimensions() != 1) RaiseError(ERR_NOT_ONE_DIMENSIONAL);
  if (texts.IsChunked()) RaiseError(ERR_ARRAY_TOO_LARGE);
  // The array is checked first, so that an error leaves no bar behind. The former bar is fetched
  // before SetMenu replaces it, because SetMenu does not destroy it. A new bar that no window
  // takes is still ours to destroy.
  const MenuHandle bar = BuildBar(texts);
  const MenuHandle former = GetMenu(gCurrentHwnd);
  if (gCurrentWindow == 0 || !SetMenu(gCurrentHwnd, bar)) {
    DestroyMenu(bar);
  } else if (former) {
    gReplacedBars.push_back(former);
  }
  DrawMenuBar(gCurrentHwnd);
  gLastMenuCommand = 0;
}

// MENU KILL
void RemoveMenuBar(Cursors&) {
  const MenuHandle bar = GetMenu(gCurrentHwnd);
  // The bar is destroyed only once it is detached, as a window must not be left with a dead menu.
  if (SetMenu(gCurrentHwnd, {})) DestroyMenu(bar);
}

// MENU id, flags, text or bitmap
void ModifyMenuItem(Cursors& cursors) {
  constexpr uint16_t kAllowedFlags = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_MENUBARBREAK |
                                     MF_MENUBREAK | MF_HILITE | MF_SEPARATOR;
  const uint32_t value = cursors.PopLong();
  const auto [id, wanted] = cursors.PopArguments<2, uint16_t>();
  // A child window has no menu bar, so the search climbs to the outermost window.
  WindowHandle window = gCurrentHwnd;
  while (const WindowHandle parent = GetParent(window)) window = parent;
  const MenuHandle bar = GetMenu(window);
  if (!bar) return;
  const bool isBitmap = (wanted & MF_BITMAP) != 0;
  if (isBitmap && HighWord(value) != 0) RaiseError(ERR_BAD_ADDRESS);
  // MF_BITMAP stands alone, and value is then a bitmap handle, which fits in a word. Otherwise the
  // mask keeps out flags such as MF_POPUP and MF_BYPOSITION, which would give id another meaning.
  const uint16_t flags = isBitmap ? MF_BITMAP : wanted & kAllowedFlags;
  const std::optional<MenuContent> shown = MenuContent::FromFar(flags, value);
  if (!shown) RaiseError(ERR_BAD_ADDRESS);
  ModifyMenu(bar, id, flags, id, *shown);
}

/// Items are numbered from 1. Returns about half the menu's size.
Point FillPopup(MenuHandle menu, std::string_view items) {
  constexpr size_t kItemLimit = 399;
  // "Cut|Copy" gets the ids 1 and 2, leaving longest at 5 and nextId at 3. With base units of 8 by
  // 16 pixels the result is (20, 24). Both counts are one more than the text needs, which allows
  // for the border. The item limit shortens only the text shown; the rest is skipped up to the
  // next bar.
  uint32_t nextId = 1;
  uint32_t longest = 0;
  while (!items.empty()) {
    const size_t end = std::min(items.find('|'), items.size());
    const std::string item(items.substr(0, std::min(end, kItemLimit)));
    AppendItem(menu, nextId++, item);
    longest = std::max<uint32_t>(longest, item.size() + 1);
    items.remove_prefix(std::min(end + 1, items.size()));
  }
  const uint32_t units = GetDialogBaseUnits();
  return {LowWord(LowWord(units) * longest) / 2, LowWord(HighWord(units) * nextId) / 2};
}

Point PopupPosition(int type, Point wanted, Point halfSize) {
  enum Placing { kAtCorner, kCentred, kCentredOnScreen, kPlacings };
  if (type < 0 || type >= 2 * kPlacings) return halfSize;
  const Point middle(GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2);
  // Types 3 to 5 place the menu as 0 to 2 do. For type 1, a wanted point of (100, 80) and a half
  // size of (20, 24) give (80, 56).
  const int placing = type % kPlacings;
  return placing == kAtCorner ? wanted : (placing == kCentred ? wanted : middle) - halfSize;
}

// POPUP(items$, x, y, type). A menu that is dismissed gives 0, like its first item.
void FnPopup(Cursors& cursors) {
  const auto [x, y, type] = cursors.PopArguments<3, int16_t>();
  const std::string items = PopStringArgument(cursors, std::string::npos);
  const MenuHandle menu = CreatePopupMenu();
  const Point position = PopupPosition(type, {x, y}, FillPopup(menu, items));
  const WindowHandle owner = gCurrentHwnd ? gCurrentHwnd : gEditorLink.window;
  // Set beforehand, for a menu that is dismissed sends no command. Ids start at 1, so the third
  // item leaves 3 here and the function gives 2; -1 is kept for a menu that could not be shown.
  gLastMenuCommand = 1;
  bool wasShown = false;
  // The menu is attached to no window, so nothing else would destroy it.
  user::RunThenCleanUp(
      [&] { wasShown = TrackPopupMenu(menu, 0, position.x, position.y, 0, owner); },
      [&] { DestroyMenu(menu); });
  cursors.PushLong(wasShown ? gLastMenuCommand - 1 : -1);
  NoticeBreak();
}

}  // namespace

void ResetMenus() {
  // The exchange empties the list, so a second reset cannot destroy a bar twice.
  for (const MenuHandle bar : std::exchange(gReplacedBars, {})) DestroyMenu(bar);
}

void InstallMenuStatements(HandlerTable& table) {
  table.Add({
      {TK_MENU_ARRAY, SetMenuBar},
      {TK_MENU_KILL, RemoveMenuBar},
      {TK_MENU_MODIFY, ModifyMenuItem},
      {TK_POPUP, FnPopup},
  });
}

}  // namespace zem::winrt
