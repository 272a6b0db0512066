#pragma once

// Who gets the keyboard and the mouse, and what state they are in.

#include "platform/base/geometry.h"
#include "platform/base/handles.h"
#include "platform/keyboard/key_layout.h"

namespace zem {

// Each Set function returns the window that had the role before.
WindowHandle GetFocus();
WindowHandle SetFocus(WindowHandle window);
WindowHandle GetActiveWindow();
WindowHandle SetActiveWindow(WindowHandle window);
WindowHandle GetCapture();
WindowHandle SetCapture(WindowHandle window);
void ReleaseCapture();
WindowHandle GetSysModalWindow();
WindowHandle SetSysModalWindow(WindowHandle window);

/// As of the message that was taken last: negative while the key is down, odd while it is toggled.
int GetKeyState(int virtualKey);
void GetKeyboardState(KeyboardState& state);
void SetKeyboardState(const KeyboardState& state);

/// As of now: negative while the key is down, odd if it was pressed since the last call. This is
/// the Break poll: it serves a frame that is due and is cheap otherwise, and a press of Break,
/// however brief, is reported once, as both.
int GetAsyncKeyState(int virtualKey);

/// True if a key or a mouse button is waiting.
bool GetInputState();

/// True if the left button went down on the window's close box, and that press was in the queue at
/// the last call already, untaken. A program that runs without reading its messages leaves it
/// there, and nothing else would close the window. The press and its release are taken.
bool TakeWaitingCloseClick(WindowHandle window);

// Both return the former setting.
bool EnableHardwareInput(bool enable);
bool SwapMouseButton(bool swap);

int GetDoubleClickTime();
void SetDoubleClickTime(int milliseconds);

}  // namespace zem
