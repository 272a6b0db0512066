#pragma once

// Where windows are, how large, in which order, and whether they show.

#include "platform/base/geometry.h"
#include "platform/base/handles.h"

namespace zem {

/// What the lParam of WM_GETMINMAXINFO points to.
struct MinMaxInfo {
  Point iconSize;
  Point maximizedSize;
  Point maximizedPosition;
  Point minimumTrackSize;
  Point maximumTrackSize;
};
static_assert(sizeof(MinMaxInfo) == 20);

// A window that does not exist has an empty rectangle.
Rect GetWindowRect(WindowHandle window);
Rect GetClientRect(WindowHandle window);

void ClientToScreen(WindowHandle window, Point& point);
void ScreenToClient(WindowHandle window, Point& point);

/// Makes a client rectangle the rectangle of the window around it.
void AdjustWindowRect(Rect& rect, uint32_t style, bool hasMenu);
void AdjustWindowRectEx(Rect& rect, uint32_t style, bool hasMenu, uint32_t extendedStyle);

// In place of the sibling to go behind.
inline constexpr WindowHandle kTopOfSiblings{0};
inline constexpr WindowHandle kBottomOfSiblings{1};

/// SWP_DRAWFRAME also works the client area out anew, for a menu or scroll bar that came or went.
bool SetWindowPos(WindowHandle window, WindowHandle insertAfter, int x, int y, int width,
                  int height, uint16_t flags);
bool MoveWindow(WindowHandle window, int x, int y, int width, int height, bool repaint);
bool BringWindowToTop(WindowHandle window);

using DeferredPositionsHandle = Handle<struct DeferredPositionsTag>;
DeferredPositionsHandle BeginDeferWindowPos(int count);
DeferredPositionsHandle DeferWindowPos(DeferredPositionsHandle positions, WindowHandle window,
                                       WindowHandle insertAfter, int x, int y, int width,
                                       int height, uint16_t flags);
bool EndDeferWindowPos(DeferredPositionsHandle positions);

/// Returns true if the window was visible before.
bool ShowWindow(WindowHandle window, int command);
void ShowOwnedPopups(WindowHandle owner, bool show);
bool IsIconic(WindowHandle window);
bool IsZoomed(WindowHandle window);

/// Minimises the window.
void CloseWindow(WindowHandle window);
bool OpenIcon(WindowHandle window);

/// Returns the height of a row of icons, or 0 if there are none.
int ArrangeIconicWindows(WindowHandle parent);

/// Returns true if the caption looked active before.
bool FlashWindow(WindowHandle window, bool invert);

}  // namespace zem
