/*
 * Keeps the table that leads from handles to window records, and the tree of parents and children
 * whose root is the desktop. NewWindow enters a record in the table only, Attach gives it a place
 * in the tree, and RemoveWindow takes it out of both. The table and the lists of children hold the
 * records by shared reference, while a parent is a bare pointer and an owner a handle, so these
 * are cleared when a window goes. Children are listed from the top down, and Restack changes that
 * order, lifting owned windows above their owners.
 */
#include "platform/user/windows/window_tree.h"

#include <algorithm>

#include "platform/user/frames/frame_parts.h"
#include "platform/user/housekeeping.h"
#include "platform/user/menus/menu.h"
#include "platform/user/painting/layers.h"
#include "platform/user/window_position.h"

namespace zem::user {
namespace {

// Programs take values below 33 for the numbers of their own windows, and the handles of menus
// begin where these end.
constexpr uint16_t kDesktopHandle = 0x100;
constexpr uint16_t kFirstHandle = 0x101;
// The first value that is not given out, so handles run from 0x101 to 0x2fff.
constexpr uint16_t kHandleLimit = 0x3000;
// Well below the 12031 handles there are, so the search for a free one in NewWindow always ends.
constexpr int kMostWindows = 4096;
// Counts the desktop as a level. It also bounds the functions here that call themselves for each
// level of the tree.
constexpr int kDeepestNesting = 64;

struct WindowTable {
  WindowTable() {
    const WindowRef desktop = std::make_shared<Window>();
    desktop->handle = WindowHandle(kDesktopHandle);
    desktop->style = WS_VISIBLE | WS_CLIPCHILDREN;
    desktop->windowClass = std::make_shared<ClassRecord>();
    desktop->windowClass->name = "#32769";
    desktop->paint = std::make_shared<PaintState>();
    windows[kDesktopHandle] = desktop;
  }

  /// By handle, up to the highest that has been given out.
  std::vector<WindowRef> windows{kFirstHandle};
  /// Handles are given out in turn, so that a stale one stays stale for long.
  uint16_t nextHandle = kFirstHandle;
  // Leaves out the desktop, which is made without NewWindow.
  int count = 0;
};

/// Never destroyed: at exit, what its windows hold of the other layers may be gone already.
WindowTable& Table() {
  static WindowTable* const table = new WindowTable;
  return *table;
}

// Levels in the subtree, the window itself included: 1 for a window without children.
int HeightOf(const Window& window) {
  int height = 0;
  for (const WindowRef& child : window.children) height = std::max(height, HeightOf(*child));
  return height + 1;
}

void Detach(Window& window) {
  if (window.parent == nullptr) return;
  std::erase(std::exchange(window.parent, nullptr)->children, window.shared_from_this());
}

size_t PlaceOf(const Window& window) {
  const auto& siblings = window.parent->children;
  return std::find(siblings.begin(), siblings.end(), window.shared_from_this()) - siblings.begin();
}

/// Puts the window directly above the sibling that is now at that place.
void MoveAbove(Window& window, size_t place) {
  const auto first = window.parent->children.begin();
  const size_t from = PlaceOf(window);
  if (from < place) {
    std::rotate(first + from, first + from + 1, first + place);
  } else {
    std::rotate(first + place, first + from, first + from + 1);
  }
}

void LiftOwnedWindows(const Window& owner) {
  for (const WindowRef& owned : WindowsOwnedBy(owner)) {
    // A larger place is further down, so only owned windows beneath their owner move. Each goes
    // directly above the owner, which keeps the order among those that are lifted.
    if (PlaceOf(*owned) > PlaceOf(owner)) MoveAbove(*owned, PlaceOf(owner));
    LiftOwnedWindows(*owned);
  }
}

void CollectDescendants(const Window& window, std::vector<WindowRef>& all) {
  for (const WindowRef& child : window.children) {
    all.push_back(child);
    CollectDescendants(*child, all);
  }
}

}  // namespace

WindowRef WindowOf(WindowHandle handle) {
  const std::vector<WindowRef>& windows = Table().windows;
  // The slots below the desktop's are never filled, so a null handle finds nothing here.
  return handle.value < windows.size() ? windows[handle.value] : nullptr;
}

// For calls that must not move, reparent or destroy the desktop.
WindowRef OrdinaryWindowOf(WindowHandle handle) {
  return handle.value == kDesktopHandle ? nullptr : WindowOf(handle);
}

Window& Desktop() {
  return *Table().windows[kDesktopHandle];
}

WindowRef NewWindow() {
  WindowTable& table = Table();
  if (table.count == kMostWindows) return nullptr;
  uint16_t handle = 0;
  do {
    handle = table.nextHandle;
    // After 0x2fff the count starts again at 0x101, and the loop passes over handles still in use.
    table.nextHandle = handle + 1 < kHandleLimit ? handle + 1 : kFirstHandle;
  } while (WindowOf(WindowHandle(handle)));
  if (handle >= table.windows.size()) table.windows.resize(handle + 1);

  const WindowRef window = std::make_shared<Window>();
  window->handle = WindowHandle(handle);
  window->paint = std::make_shared<PaintState>();
  ++table.count;
  return table.windows[handle] = window;
}

// Sends no messages, so it can run while an exception passes. A second call for the same window
// does nothing.
void RemoveWindow(Window& window) {
  if (window.isDestroyed) return;
  // The table and the parent's list give up their references below, and the caller may hold none.
  const WindowRef keepAlive = window.shared_from_this();
  while (!window.children.empty()) RemoveWindow(*window.children.back());
  // Handles are used again in time, so one left behind could later name a stranger as the owner.
  for (const WindowRef& owned : WindowsOwnedBy(window)) owned->owner = {};
  // Done while the window still has its parent, on which its place on the screen depends.
  DamageScreenUnder(window);

  ForgetCaretOf(window.handle);
  ForgetDcsOf(window.handle);
  ForgetFocusOf(window.handle);
  ForgetMessagesOf(window.handle);
  ForgetTimersOf(window.handle);
  DiscardSystemMenu(window.handle);
  DiscardWindowScrollBars(window.handle);
  DestroyMenu(std::exchange(window.menu, {}));

  // Detach clears the pointer, and the parent is needed once more at the end.
  Window* const parent = window.parent;
  Detach(window);
  window.isBeingDestroyed = window.isDestroyed = true;
  Table().windows[window.handle.value] = nullptr;
  --Table().count;
  if (parent != nullptr && window.Has(WS_VISIBLE)) AimDcsAround(*parent);
}

// The desktop's own record stays, and so does the next handle, so handles from before the reset
// are not soon given out again.
void ResetWindows() {
  while (!Desktop().children.empty()) RemoveWindow(*Desktop().children.back());
  Desktop().properties.clear();
}

// Adds the levels below to those above: a window with one level of children has height 2, and a
// top-level parent with the desktop adds 2, which makes 4. The last test refuses a parent that is
// the window itself or lies within it, which would close the tree into a ring.
bool CanAdopt(const Window& parent, const Window& window) {
  int depth = HeightOf(window);
  for (const Window* above = &parent; above != nullptr; above = above->parent) ++depth;
  return depth <= kDeepestNesting && !parent.isBeingDestroyed && !IsWithin(parent, window);
}

void Attach(Window& window, Window& parent, bool onTop) {
  // A window may stand in only one list of children at a time.
  Detach(window);
  window.parent = &parent;
  parent.children.insert(onTop ? parent.children.begin() : parent.children.end(),
                         window.shared_from_this());
}

// True only if the order really changed. A sibling that is unknown or has another parent leaves
// everything as it was.
bool Restack(Window& window, WindowHandle insertAfter) {
  if (window.parent == nullptr) return false;
  const std::vector<WindowRef> before = window.parent->children;
  size_t place = insertAfter == kTopOfSiblings ? 0 : before.size();
  if (insertAfter != kTopOfSiblings && insertAfter != kBottomOfSiblings) {
    const WindowRef sibling = WindowOf(insertAfter);
    if (!sibling || sibling->parent != window.parent) return false;
    // Directly beneath the named sibling.
    place = PlaceOf(*sibling) + 1;
  }
  MoveAbove(window, place);
  // Starts from the root owner, so raising an owner brings its windows along and an owned window
  // cannot stay beneath its owner.
  if (window.IsTopLevel()) LiftOwnedWindows(RootOwnerOf(window));
  return window.parent->children != before;
}

Window& RootOwnerOf(Window& window) {
  Window* root = &window;
  while (const WindowRef owner = WindowOf(root->owner)) root = owner.get();
  return *root;
}

// Returns references in a list of its own, in top-down order, so callers may destroy or restack
// windows while they go through it.
std::vector<WindowRef> WindowsOwnedBy(const Window& owner) {
  std::vector<WindowRef> owned;
  for (const WindowRef& window : Desktop().children) {
    if (window->owner == owner.handle) owned.push_back(window);
  }
  return owned;
}

std::vector<WindowRef> DescendantsOf(const Window& window) {
  std::vector<WindowRef> all;
  CollectDescendants(window, all);
  return all;
}

Window& TopLevelOf(Window& window) {
  Window* top = &window;
  while (top->IsInnerWindow()) top = top->parent;
  return *top;
}

bool IsWithin(const Window& window, const Window& ancestor) {
  for (const Window* inner = &window; inner != nullptr; inner = inner->parent) {
    if (inner == &ancestor) return true;
  }
  return false;
}

bool IsShowing(const Window& window) {
  if (window.isDestroyed || !window.Has(WS_VISIBLE)) return false;
  return window.parent == nullptr ||
         (!window.parent->Has(WS_MINIMIZE) && IsShowing(*window.parent));
}

// This and ClientOrigin call each other up to the desktop. A child at (10, 10), in a top-level
// window at (100, 50) whose client area starts at (4, 24), lies at (114, 84) if the desktop starts
// at (0, 0).
Point WindowOrigin(const Window& window) {
  return window.rect.TopLeft() + (window.parent ? ClientOrigin(*window.parent) : Point());
}

Point ClientOrigin(const Window& window) {
  return WindowOrigin(window) + window.client.TopLeft();
}

Rect ScreenRectOf(const Window& window) {
  return window.WholeArea().Moved(WindowOrigin(window));
}

}  // namespace zem::user
