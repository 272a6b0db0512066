// A window's text, words, menu and properties.

#include "platform/base/ansi_text.h"
#include "platform/kernel/task.h"
#include "platform/user/input.h"
#include "platform/user/menus/menu.h"
#include "platform/user/messages.h"
#include "platform/user/painting/layers.h"
#include "platform/user/window.h"
#include "platform/user/windows/extra_bytes.h"
#include "platform/user/windows/placement.h"
#include "platform/user/windows/window_tree.h"

namespace zem {

using namespace user;

namespace {

// Limits new names only: SetProp can still change an existing property when the list is full.
constexpr size_t kMostProperties = 1024;

// Names that differ only in case are the same property. Gives the end of the list if there is
// none, which callers must test before using the result.
auto FindProperty(Window& window, std::string_view name) {
  return std::find_if(
      window.properties.begin(), window.properties.end(),
      [&](const WindowProperty& property) { return EqualsIgnoringCase(property.name, name); });
}

/// Where a window lies in the tree and whether it is an icon are not to be changed by a mere bit.
uint32_t ChangeStyle(Window& window, uint32_t style) {
  constexpr uint32_t kFixed = WS_CHILD | WS_MINIMIZE;
  const uint32_t former = window.style;
  // The screen is marked under the old style and again under the new one, because a bit such as
  // WS_VISIBLE can change what the window covers.
  DamageScreenUnder(window);
  // A window with WS_CHILD keeps it even if the new style lacks it, and one without it cannot gain
  // it. The other bits are taken as given.
  window.style = (style & ~kFixed) | (former & kFixed);
  // The frame is not laid out here; the flag only notes that this is due, as the border or caption
  // may have changed.
  window.owesFrameLayout = true;
  DamageScreenUnder(window);
  AimDcsAround(window);
  return former;
}

void SetOwner(Window& window, WindowHandle ownerHandle) {
  const WindowRef owner = OrdinaryWindowOf(ownerHandle);
  // The old owner must go before the test below. Say C owns A and A owns B, and B is to own A:
  // with C cleared, B's root owner is A itself, so the ring is found and A is left without an
  // owner. With C still there, the root would be C and the ring would be missed.
  window.owner = {};
  if (owner && &RootOwnerOf(TopLevelOf(*owner)) != &window) {
    // An inner window cannot own another; its top-level window is taken instead.
    window.owner = TopLevelOf(*owner).handle;
  }
}

}  // namespace

bool IsWindow(WindowHandle window) {
  return WindowOf(window) != nullptr;
}

bool IsWindowVisible(WindowHandle handle) {
  const WindowRef window = WindowOf(handle);
  // One hidden ancestor is enough to make a window invisible, whatever its own bit says. Being
  // covered by other windows does not count.
  for (const Window* each = window.get(); each != nullptr; each = each->parent) {
    if (!each->Has(WS_VISIBLE)) return false;
  }
  return window != nullptr;
}

bool IsWindowEnabled(WindowHandle handle) {
  const WindowRef window = WindowOf(handle);
  return window && !window->Has(WS_DISABLED);
}

bool EnableWindow(WindowHandle handle, bool enable) {
  const WindowRef window = OrdinaryWindowOf(handle);
  if (!window) return false;
  const bool wasDisabled = window->Has(WS_DISABLED);
  // Being disabled and being asked to enable are both true exactly when there is something to
  // change. If they differ, the window is already as wanted and hears nothing.
  if (wasDisabled != enable) return wasDisabled;
  window->SetStyle(WS_DISABLED, !enable);
  if (!enable) {
    // A window being disabled first gives up what it is in the middle of, such as a capture, and
    // then the focus, since it can no longer take input.
    SendMessage(handle, WM_CANCELMODE, 0, 0);
    if (GetFocus() == handle) SetFocus({});
  }
  SendMessage(handle, WM_ENABLE, enable, 0);
  return wasDisabled;
}

int GetWindowTextLength(WindowHandle window) {
  return IsWindow(window) ? static_cast<uint16_t>(SendMessage(window, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

std::string GetWindowText(WindowHandle window) {
  if (!IsWindow(window)) return {};
  // One more for the terminating zero, capped at what a 16-bit size can hold: a length of 65535
  // would need 65536 and gets 65535, so the last character is lost.
  const uint16_t size = std::min(GetWindowTextLength(window) + 1, int{UINT16_MAX});
  const FarBuffer buffer(size);
  SendMessage(window, WM_GETTEXT, size, buffer.Address());
  return std::string(buffer.Text());
}

void SetWindowText(WindowHandle window, std::string_view text) {
  // The temporary buffer lives until the end of the full expression, so its address holds while
  // the message is handled, but not afterwards.
  if (IsWindow(window)) SendMessage(window, WM_SETTEXT, 0, FarBuffer::OfText(text).Address());
}

uint16_t GetWindowWord(WindowHandle handle, int index) {
  const WindowRef window = OrdinaryWindowOf(handle);
  if (!window) return 0;
  // Cut to 16 bits so that an index passed as 65530 means the same as -6. Indexes that match no
  // name below are offsets into the window's extra bytes.
  switch (static_cast<int16_t>(index)) {
    case GWW_HINSTANCE:
      return window->instance.value;
    case GWW_HWNDPARENT:
      return window->IsInnerWindow() ? window->parent->handle.value : window->owner.value;
    case GWW_ID:
      // Child windows have an id where others have a menu, so the same index reads one or the
      // other.
      return window->Has(WS_CHILD) ? window->id : window->menu.value;
    default:
      return ReadExtra<uint16_t>(window->extraBytes, index);
  }
}

uint16_t SetWindowWord(WindowHandle handle, int index, uint16_t value) {
  const WindowRef window = OrdinaryWindowOf(handle);
  if (!window) return 0;
  const uint16_t former = GetWindowWord(handle, index);
  switch (static_cast<int16_t>(index)) {
    case GWW_HINSTANCE:
      window->instance = ModuleHandle(value);
      break;
    case GWW_HWNDPARENT:
      // For a top-level window this changes the owner and leaves the tree alone; an inner one is
      // really moved to another parent.
      if (window->IsTopLevel()) {
        SetOwner(*window, WindowHandle(value));
      } else {
        SetParent(handle, WindowHandle(value));
      }
      break;
    case GWW_ID:
      window->id = value;
      break;
    default:
      ExchangeExtra(window->extraBytes, index, value);
  }
  return former;
}

uint32_t GetWindowLong(WindowHandle handle, int index) {
  const WindowRef window = WindowOf(handle);
  if (!window) return 0;
  switch (static_cast<int16_t>(index)) {
    case GWL_WNDPROC:
      return window->procedure;
    case GWL_STYLE:
      return window->style;
    case GWL_EXSTYLE:
      return window->extendedStyle;
    default:
      return ReadExtra<uint32_t>(window->extraBytes, index);
  }
}

uint32_t SetWindowLong(WindowHandle handle, int index, uint32_t value) {
  const WindowRef window = OrdinaryWindowOf(handle);
  if (!window) return 0;
  switch (static_cast<int16_t>(index)) {
    case GWL_WNDPROC:
      // The former procedure is returned so that a program which puts its own in front can pass
      // messages on to it.
      return std::exchange(window->procedure, value);
    case GWL_STYLE:
      return ChangeStyle(*window, value);
    case GWL_EXSTYLE:
      window->owesFrameLayout = true;
      return std::exchange(window->extendedStyle, value);
    default:
      return ExchangeExtra(window->extraBytes, index, value);
  }
}

MenuHandle GetMenu(WindowHandle handle) {
  const WindowRef window = WindowOf(handle);
  return window ? window->menu : MenuHandle();
}

bool SetMenu(WindowHandle handle, MenuHandle menu) {
  const WindowRef window = OrdinaryWindowOf(handle);
  // A null menu is allowed and takes the menu away. The former menu is not destroyed here, so it
  // stays with the caller.
  if (!window || window->Has(WS_CHILD) || (menu && !IsMenu(menu))) return false;
  window->menu = menu;
  DrawMenuBar(handle);
  return true;
}

void DrawMenuBar(WindowHandle handle) {
  const WindowRef window = OrdinaryWindowOf(handle);
  // The rectangle stays the same; SWP_DRAWFRAME makes the frame be worked out again, since a menu
  // bar takes room from the client area.
  if (window) Place(*window, window->rect, SWP_DRAWFRAME);
}

uint16_t GetWindowTask(WindowHandle window) {
  return IsWindow(window) ? GetCurrentTask().value : 0;
}

bool SetProp(WindowHandle handle, std::string_view name, uint16_t data) {
  const WindowRef window = WindowOf(handle);
  if (!window || name.empty()) return false;
  if (const auto found = FindProperty(*window, name); found != window->properties.end()) {
    // The value is replaced in place: the property keeps its position and the spelling it was
    // first given.
    found->data = data;
    return true;
  }
  if (window->properties.size() == kMostProperties) return false;
  window->properties.push_back({std::string(name), data});
  return true;
}

uint16_t GetProp(WindowHandle handle, std::string_view name) {
  const WindowRef window = WindowOf(handle);
  if (!window) return 0;
  const auto found = FindProperty(*window, name);
  // A missing property and one that holds 0 give the same answer.
  return found == window->properties.end() ? 0 : found->data;
}

uint16_t RemoveProp(WindowHandle handle, std::string_view name) {
  const WindowRef window = WindowOf(handle);
  if (!window) return 0;
  const auto found = FindProperty(*window, name);
  if (found == window->properties.end()) return 0;
  // Read before the erase, which makes the iterator invalid.
  const uint16_t data = found->data;
  window->properties.erase(found);
  return data;
}

int EnumProps(WindowHandle handle, const PropertyVisitor& visit) {
  const WindowRef window = WindowOf(handle);
  int result = -1;
  if (!window) return result;
  // Visits a copy, so the visitor may add or remove properties. One removed on the way is still
  // visited, and a new one is not.
  for (const WindowProperty& property : std::vector(window->properties)) {
    result = visit(handle, property.name, property.data);
    if (result == 0) break;
  }
  // The last visitor's answer, or -1 if there was no window or no property to visit.
  return result;
}

bool WinHelp(WindowHandle, std::string_view, int command, uint32_t) {
  return command == HELP_QUIT;
}

}  // namespace zem
