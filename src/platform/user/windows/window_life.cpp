// Creating and destroying windows.

#include "platform/user/clipboard_owner.h"
#include "platform/user/input/activation.h"
#include "platform/user/menus/menu.h"
#include "platform/user/messages.h"
#include "platform/user/painting/layers.h"
#include "platform/user/resources/resources.h"
#include "platform/user/window.h"
#include "platform/user/windows/mdi_client.h"
#include "platform/user/windows/placement.h"
#include "platform/user/windows/window_tree.h"

namespace zem {

using namespace user;

namespace {

/// Removes a window that is half made or half destroyed when an exception passes, too.
class RemovalGuard {
 public:
  // The window must outlive the guard. Callers hold a WindowRef declared before it, which is
  // therefore released after the guard has run. RemoveWindow returns at once for a window already
  // removed, so the guard may also run after an ordinary destruction.
  explicit RemovalGuard(Window& window) : window_(&window) {}
  RemovalGuard(const RemovalGuard&) = delete;
  ~RemovalGuard() {
    if (window_ != nullptr) RemoveWindow(*window_);
  }

  void Dismiss() { window_ = nullptr; }

 private:
  Window* window_;
};

bool IsOverlapped(uint32_t style) {
  return (style & (WS_CHILD | WS_POPUP)) == 0;
}

// Only the low 16 bits count, so a value matches whether or not its sign was extended: -32768 and
// 32768 both become 0x8000.
bool IsDefault(int coordinate) {
  return static_cast<uint16_t>(coordinate) == CW_USEDEFAULT;
}

// A default x takes the whole usual position and y is ignored; a default width likewise takes the
// whole usual size. A default y or height alone replaces just itself. Windows that are neither
// overlapped nor MDI children have an empty usual rectangle. Needs window.parent and isMdiChild,
// so JoinFamily must have run.
Rect FirstRect(const Window& window, int x, int y, int width, int height) {
  const bool hasDefault = IsOverlapped(window.style) || window.isMdiChild;
  const Rect usual = hasDefault ? DefaultRectIn(*window.parent) : Rect();
  const Point position = IsDefault(x) ? usual.TopLeft() : Point(x, IsDefault(y) ? usual.top : y);
  if (IsDefault(width)) return PlacedRect(position.x, position.y, usual.Width(), usual.Height());
  return PlacedRect(position.x, position.y, width, IsDefault(height) ? usual.Height() : height);
}

/// Puts the window into the tree. False if it cannot have that parent.
bool JoinFamily(Window& window, WindowHandle parentHandle, MenuHandle menu) {
  const WindowRef parent = WindowOf(parentHandle);
  // No parent at all is acceptable for a top-level window, but a handle that names none, or one
  // being destroyed, is a failure.
  if (parentHandle && (!parent || parent->isBeingDestroyed)) return false;
  if (window.Has(WS_CHILD)) {
    if (!parent || !CanAdopt(*parent, window)) return false;
    // For a child the menu argument carries its id, not a menu.
    window.id = menu.value;
    window.isMdiChild = IsMdiClient(*parent) && window.Has(WS_CAPTION);
    // An MDI child starts on top of its siblings, any other child beneath those already there.
    Attach(window, *parent, window.isMdiChild);
    return true;
  }
  // Owners are top-level windows: if the given parent is an inner window, its ancestor on the
  // desktop becomes the owner. The desktop itself owns nothing.
  if (parent && parent.get() != &Desktop()) window.owner = TopLevelOf(*parent).handle;
  window.style |= WS_CLIPSIBLINGS | (IsOverlapped(window.style) ? WS_CAPTION : 0);
  const std::string& classMenu = window.windowClass->menuName;
  if (IsMenu(menu)) {
    window.menu = menu;
  } else if (!classMenu.empty()) {
    window.menu = LoadMenu(window.windowClass->instance, std::string_view(classMenu));
  }
  Attach(window, Desktop(), true);
  return true;
}

void NotifyParent(const Window& window, uint16_t event) {
  if (!window.Has(WS_CHILD) || window.parent == nullptr ||
      (window.extendedStyle & WS_EX_NOPARENTNOTIFY)) {
    return;
  }
  SendMessage(window.parent->handle, WM_PARENTNOTIFY, event,
              MakeLong(window.handle.value, window.id));
}

// Works on its own copy of the creation data, to which it adds the far addresses. The buffers live
// until the function returns, so the addresses hold through both messages. False means a buffer
// could not be made, WM_NCCREATE returned 0 or WM_CREATE returned -1.
bool SendCreationMessages(Window& window, CreateStruct creation, std::string_view text) {
  const FarBuffer farText = FarBuffer::OfText(text);
  const FarBuffer farClassName = FarBuffer::OfText(window.windowClass->name);
  creation.text = farText.Address();
  creation.className = farClassName.Address();
  const FarBuffer farCreation = FarBuffer::Of(creation);
  if (!farText || !farClassName || !farCreation) return false;

  if (SendMessage(window.handle, WM_NCCREATE, 0, farCreation.Address()) == 0) return false;
  // The client area, the surface and the DCs are set up between the two messages, so that they are
  // in place when the program handles WM_CREATE.
  window.client = AskClientRect(window, window.rect);
  if (IsLayer(window)) RefitSurface(window, {});
  AimDcsAround(window);
  return SendMessage(window.handle, WM_CREATE, 0, farCreation.Address()) != -1;
}

// Takes the style the program asked for, because the window's own had its show, minimise and
// maximise bits withheld by CreateWindowEx.
void MakeFirstAppearance(Window& window, uint32_t style) {
  if (IsOverlapped(style)) {
    // While this is set, Reposition sends neither WM_MOVE nor WM_SIZE.
    window.owesSizeMessages = true;
  } else {
    SendSizeMessage(window);
    SendMoveMessage(window);
  }
  if (style & (WS_MINIMIZE | WS_MAXIMIZE)) {
    // If both bits were asked for, minimising wins.
    SetSizeState(window, style & WS_MINIMIZE ? SizeState::Minimized : SizeState::Maximized);
  }
  NotifyParent(window, WM_CREATE);
  if (style & WS_VISIBLE) ShowWindow(window.handle, SW_SHOW);
}

// Goes from the top down, so a parent hears WM_DESTROY before its children. The mark makes
// DestroyWindow and CanAdopt refuse the window from here on.
void SendDestroy(Window& window) {
  window.isBeingDestroyed = true;
  ReleaseClipboardOf(window.handle);
  SendMessage(window.handle, WM_DESTROY, 0, 0);
  // Copied, since the messages may change the list of children.
  for (const WindowRef& child : std::vector(window.children)) {
    // A child whose own DestroyWindow is still under way is passed over, so it does not hear
    // WM_DESTROY twice.
    if (!child->isBeingDestroyed) SendDestroy(*child);
  }
}

// Goes from the bottom up: each child hears WM_NCDESTROY and loses its record before its parent
// does.
void SendLastMessage(Window& window) {
  for (const WindowRef& child : std::vector(window.children)) SendLastMessage(*child);
  // A message to a child may have led to the removal of this window.
  if (window.isDestroyed) return;
  SendMessage(window.handle, WM_NCDESTROY, 0, 0);
  RemoveWindow(window);
}

}  // namespace

WindowHandle CreateWindowEx(uint32_t extendedStyle, std::string_view className,
                            std::string_view text, uint32_t style, int x, int y, int width,
                            int height, WindowHandle parent, MenuHandle menu, ModuleHandle instance,
                            uint32_t parameter) {
  const auto windowClass = FindClass(className);
  const WindowRef window = windowClass ? NewWindow() : nullptr;
  // Either the class is unknown or the table of windows is full.
  if (!window) return {};
  RemovalGuard guard(*window);
  window->windowClass = windowClass;
  window->procedure = windowClass->procedure;
  window->instance = instance;
  // The three bits are held back until MakeFirstAppearance, so the window is hidden and of normal
  // size while it handles WM_NCCREATE and WM_CREATE.
  window->style = style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
  window->extendedStyle = extendedStyle;
  window->text = text;
  window->extraBytes.resize(windowClass->windowExtraBytes);
  if (!JoinFamily(*window, parent, menu)) return {};
  const Rect rect = window->rect = FirstRect(*window, x, y, width, height);
  // Until WM_NCCALCSIZE has been answered, the whole window counts as client area.
  window->client = window->WholeArea();

  // The program sees the style it asked for, not the reduced one, and for a top-level window the
  // menu in use, which may come from the class.
  const CreateStruct creation{.parameter = parameter,
                              .instance = instance,
                              .menu = window->Has(WS_CHILD) ? menu : window->menu,
                              .parent = parent,
                              .height = static_cast<int16_t>(rect.Height()),
                              .width = static_cast<int16_t>(rect.Width()),
                              .y = rect.top,
                              .x = rect.left,
                              .style = style,
                              .extendedStyle = extendedStyle};
  if (!SendCreationMessages(*window, creation, text)) {
    // A refused window still goes the ordinary way out, so its procedure hears WM_DESTROY and
    // WM_NCDESTROY and can free what it made.
    if (!window->isDestroyed) DestroyWindow(window->handle);
    return {};
  }
  if (!window->isDestroyed) MakeFirstAppearance(*window, style);
  // Dismissed only now, so that an exception during the first appearance also removes the window.
  guard.Dismiss();
  return window->isDestroyed ? WindowHandle() : window->handle;
}

WindowHandle CreateWindow(std::string_view className, std::string_view text, uint32_t style, int x,
                          int y, int width, int height, WindowHandle parent, MenuHandle menu,
                          ModuleHandle instance, uint32_t parameter) {
  return CreateWindowEx(0, className, text, style, x, y, width, height, parent, menu, instance,
                        parameter);
}

bool DestroyWindow(WindowHandle handle) {
  const WindowRef window = OrdinaryWindowOf(handle);
  // A call made from within the window's own destruction messages ends here.
  if (!window || window->isBeingDestroyed) return false;
  window->isBeingDestroyed = true;
  const RemovalGuard guard(*window);
  NotifyParent(*window, WM_DESTROY);
  // Owned windows go first, and theirs before them by recursion. WindowsOwnedBy returns a list of
  // its own, so removals do not disturb the loop; one that is already gone is simply not found.
  for (const WindowRef& owned : WindowsOwnedBy(*window)) DestroyWindow(owned->handle);
  SetVisible(*window, false);
  // SetVisible passes activation on only when it really hides the window; this covers one that was
  // hidden already.
  PassActivationOn(*window);
  if (window->isMdiChild) RetireMdiChild(*window);
  // Two passes over the tree: every WM_DESTROY is sent here, before SendLastMessage removes the
  // first record, so parents can still reach their children while handling it.
  SendDestroy(*window);
  SendLastMessage(*window);
  return true;
}

}  // namespace zem
