// Finding one's way among windows.

#include "platform/base/ansi_text.h"
#include "platform/kernel/task.h"
#include "platform/user/painting/layers.h"
#include "platform/user/window.h"
#include "platform/user/windows/placement.h"
#include "platform/user/windows/window_tree.h"

namespace zem {

using namespace user;

namespace {

// The place is signed so that GetWindow can pass place + 1 or place - 1 unchecked; a step past
// either end gives a null handle.
WindowHandle HandleAt(const std::vector<WindowRef>& windows, ptrdiff_t place) {
  return place >= 0 && place < std::ssize(windows) ? windows[place]->handle : WindowHandle();
}

// Takes the list by value because a visit may create, destroy or restack windows: the copy keeps
// the iteration valid and the records alive for the look at isDestroyed. Destroyed windows are
// passed over as if visited. The first visit that returns false stops the walk and makes the
// result false; an empty list gives true.
bool VisitEach(std::vector<WindowRef> windows, const WindowVisitor& visit, uint32_t parameter) {
  return std::all_of(windows.begin(), windows.end(), [&](const WindowRef& window) {
    return window->isDestroyed || visit(window->handle, parameter);
  });
}

// Goes down one level per call. A child's rect is in its parent's client coordinates, so the point
// is converted afresh at each level while screenPoint is handed on unchanged.
const Window& DeepestWindowAt(const Window& window, Point screenPoint) {
  const Point point = screenPoint - ClientOrigin(window);
  // A disabled or minimised window answers for all that lies in it, and so does one that is hit
  // outside its client area.
  if ((window.style & (WS_DISABLED | WS_MINIMIZE)) || !window.ClientArea().Contains(point)) {
    return window;
  }
  for (const WindowRef& child : window.children) {
    // A disabled inner window is skipped, so the point falls through to a sibling beneath or to
    // the parent. A disabled top-level window still counts and, by the check above, is itself the
    // answer.
    const bool isCandidate = child->IsTopLevel() || !child->Has(WS_DISABLED);
    if (isCandidate && child->Has(WS_VISIBLE) && child->rect.Contains(point)) {
      return DeepestWindowAt(*child, screenPoint);
    }
  }
  return window;
}

}  // namespace

WindowHandle GetDesktopWindow() {
  return Desktop().handle;
}

WindowHandle GetDesktopHwnd() {
  return Desktop().handle;
}

WindowHandle GetParent(WindowHandle handle) {
  const WindowRef window = OrdinaryWindowOf(handle);
  if (!window) return {};
  if (!window->IsTopLevel()) return window->parent->handle;
  // An owner is reported only for popups; an overlapped window gives null even if JoinFamily gave
  // it an owner.
  return window->Has(WS_POPUP) ? window->owner : WindowHandle();
}

// Returns the former parent, or null if nothing was moved. A null parentHandle stands for the
// desktop.
WindowHandle SetParent(WindowHandle child, WindowHandle parentHandle) {
  const WindowRef window = OrdinaryWindowOf(child);
  const WindowRef parent = WindowOf(parentHandle ? parentHandle : Desktop().handle);
  if (!window || !parent || !CanAdopt(*parent, *window)) return {};
  const WindowHandle former = window->parent->handle;
  const bool wasVisible = window->Has(WS_VISIBLE);
  // The window is hidden while it still hangs in its old parent, so that what it covered there can
  // be uncovered before the tree changes.
  ShowWindow(child, SW_HIDE);
  // The messages of hiding may have changed anything.
  if (window->isDestroyed || !CanAdopt(*parent, *window)) return {};

  Attach(*window, *parent, true);
  window->isMdiChild = false;
  if (!window->IsTopLevel()) {
    // Ownership exists only between top-level windows, so one that becomes an inner window loses
    // both its owner and the windows it owned.
    for (const WindowRef& owned : WindowsOwnedBy(*window)) owned->owner = {};
    window->owner = {};
  }
  window->paint->surface = window->paint->keptSurface = nullptr;
  if (IsLayer(*window)) RefitSurface(*window, {});
  AimDcsAround(*window);
  // Does nothing if the window was hidden from the start, since its visibility then already
  // matches.
  SetVisible(*window, wasVisible);
  return former;
}

bool IsChild(WindowHandle parentHandle, WindowHandle handle) {
  const WindowRef parent = OrdinaryWindowOf(parentHandle);
  const WindowRef window = WindowOf(handle);
  // A window is not its own child, and the desktop as parentHandle gives false because
  // OrdinaryWindowOf refuses it.
  return parent && window && parent != window && IsWithin(*window, *parent);
}

WindowHandle GetWindow(WindowHandle handle, int relation) {
  const WindowRef window = WindowOf(handle);
  if (!window) return {};
  if (relation == GW_CHILD) return HandleAt(window->children, 0);
  if (relation == GW_OWNER) return window->owner;
  // The desktop has no siblings. Any window with a parent stands in that parent's list, so front()
  // and back() below have something to return.
  if (window->parent == nullptr) return {};
  const std::vector<WindowRef>& siblings = window->parent->children;
  const ptrdiff_t place = std::find(siblings.begin(), siblings.end(), window) - siblings.begin();
  switch (relation) {
    case GW_HWNDFIRST:
      return siblings.front()->handle;
    case GW_HWNDLAST:
      return siblings.back()->handle;
    case GW_HWNDNEXT:
      return HandleAt(siblings, place + 1);
    case GW_HWNDPREV:
      return HandleAt(siblings, place - 1);
    default:
      return {};
  }
}

WindowHandle GetNextWindow(WindowHandle window, int relation) {
  // Only the two steps are let through; GW_CHILD, GW_OWNER and the rest give null here although
  // GetWindow knows them.
  const bool isStep = relation == GW_HWNDNEXT || relation == GW_HWNDPREV;
  return isStep ? GetWindow(window, relation) : WindowHandle();
}

WindowHandle GetTopWindow(WindowHandle parent) {
  return GetWindow(parent ? parent : Desktop().handle, GW_CHILD);
}

WindowHandle GetLastActivePopup(WindowHandle handle) {
  const WindowRef owner = WindowOf(handle);
  if (!owner) return {};
  // The remembered popup may have been destroyed since, in which case the window itself is the
  // answer.
  return IsWindow(owner->lastActivePopup) ? owner->lastActivePopup : handle;
}

bool AnyPopup() {
  const std::vector<WindowRef>& windows = Desktop().children;
  return std::any_of(windows.begin(), windows.end(), [](const WindowRef& window) {
    return window->Has(WS_VISIBLE) && (window->owner || window->Has(WS_POPUP));
  });
}

WindowHandle FindWindow(std::optional<std::string_view> className,
                        std::optional<std::string_view> text) {
  // The desktop's children run from the top down, so of several matches the topmost wins. A name
  // or text that is not given matches every window.
  for (const WindowRef& window : Desktop().children) {
    if (className && !EqualsIgnoringCase(*className, window->windowClass->name)) continue;
    if (!text || EqualsIgnoringCase(*text, window->text)) return window->handle;
  }
  return {};
}

WindowHandle WindowFromPoint(Point screenPoint) {
  if (!Desktop().rect.Contains(screenPoint)) return {};
  return DeepestWindowAt(Desktop(), screenPoint).handle;
}

WindowHandle ChildWindowFromPoint(WindowHandle handle, Point clientPoint) {
  const WindowRef parent = WindowOf(handle);
  if (!parent || !parent->ClientArea().Contains(clientPoint)) return {};
  // Looks one level down only and, unlike WindowFromPoint, also finds hidden and disabled
  // children. A point that hits no child gives the window itself; one outside its client area
  // gives null.
  for (const WindowRef& child : parent->children) {
    if (child->rect.Contains(clientPoint)) return child->handle;
  }
  return handle;
}

bool EnumWindows(const WindowVisitor& visit, uint32_t parameter) {
  return VisitEach(Desktop().children, visit, parameter);
}

bool EnumChildWindows(WindowHandle handle, const WindowVisitor& visit, uint32_t parameter) {
  const WindowRef parent = WindowOf(handle);
  // Without children the result is false, where EnumWindows would give true for an empty list. The
  // descendants are collected before the first visit.
  return parent && !parent->children.empty() && VisitEach(DescendantsOf(*parent), visit, parameter);
}

bool EnumTaskWindows(uint16_t task, const WindowVisitor& visit, uint32_t parameter) {
  // For another task's number no window is visited and the result is false.
  return task == GetCurrentTask().value && EnumWindows(visit, parameter);
}

}  // namespace zem
