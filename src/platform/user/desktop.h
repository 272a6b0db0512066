#pragma once

// Starting and stopping the window system, and its dealings with the host.

#include <cstdint>
#include <functional>

#include "platform/host/host.h"

namespace zem {

/// Comes before any other function of this folder. The host must live until StopDesktop.
void StartDesktop(Host& host);

/// Forgets all windows, classes, messages and timers, without telling any window procedure.
void StopDesktop();

/// The handler runs when the user closes the host's window: inside whichever message call, wait or
/// Break poll notices it. It may run a modal loop, and it may throw. Without one, the owner of the
/// active window is sent SC_CLOSE.
void SetCloseHandler(std::function<void()> handler);

/// The handler runs when the host's window, and with it the screen, has got another size.
void SetResizeHandler(std::function<void(Point formerSize)> handler);

/// Presents what was drawn and reads the host's input, whether or not a frame is due.
void ServeFrame();

/// Sleeps for that long while the desktop is kept on the screen; no message is taken. Returns false
/// as soon as Break is pressed, which is left for GetAsyncKeyState(VK_CANCEL) to report.
bool SleepUnlessBreak(uint32_t milliseconds);

/// Milliseconds since the host was started.
uint32_t GetTickCount();
uint32_t GetCurrentTime();

void MessageBeep(int type);

/// Asks every top-level window with WM_QUERYENDSESSION; if all agree, tells them with
/// WM_ENDSESSION and runs the close handler. The host's session is never touched.
bool ExitWindows(uint32_t reserved, int returnCode);

}  // namespace zem
