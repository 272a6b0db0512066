#pragma once

// Entering windows into the tree and taking them out. None of this sends a message.

#include "platform/user/windows/window_record.h"

namespace zem::user {

/// A record with a handle, not yet in the tree; null if there are too many windows.
WindowRef NewWindow();

/// Takes the window and all within it out of the tree, and ends their handles.
void RemoveWindow(Window& window);

/// False if the window would lie within itself, or the tree would grow too deep.
bool CanAdopt(const Window& parent, const Window& window);

/// Makes it the top or the bottom child of the parent.
void Attach(Window& window, Window& parent, bool onTop);

/// Moves it behind that sibling, or to kTopOfSiblings or kBottomOfSiblings. The windows that it
/// owns stay above it. Returns true if the order has changed.
bool Restack(Window& window, WindowHandle insertAfter);

/// The end of the chain of its owners.
Window& RootOwnerOf(Window& window);

/// From the top down.
std::vector<WindowRef> WindowsOwnedBy(const Window& owner);

/// All within the window, each before its own children.
std::vector<WindowRef> DescendantsOf(const Window& window);

/// WindowOf, but null for the desktop too, which cannot be moved, hidden or destroyed.
WindowRef OrdinaryWindowOf(WindowHandle handle);

Rect ScreenRectOf(const Window& window);

}  // namespace zem::user
