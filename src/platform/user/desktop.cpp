/*
 * Ties the window system to one host: it sets up and clears the shared state, turns host events
 * into input, closing or resizing, and presents the screen. Idle and ServeFrame are the two ways
 * through, both showing the screen and reading events, but only Idle waits. gHost is null while
 * the desktop is stopped, and Idle and ReadHostEvents need it set. Handlers run inside the reading
 * of events, so any caller of ReadHostEvents must expect program code to run.
 */
#include "platform/user/desktop.h"

#include "platform/gdi/window_dc.h"
#include "platform/user/cursor.h"
#include "platform/user/frames/frame.h"
#include "platform/user/frames/frame_parts.h"
#include "platform/user/host_link.h"
#include "platform/user/housekeeping.h"
#include "platform/user/icons.h"
#include "platform/user/input.h"
#include "platform/user/input/input_queue.h"
#include "platform/user/painting/compositor.h"
#include "platform/user/painting/exposure.h"
#include "platform/user/painting/layers.h"
#include "platform/user/windows/mdi_client.h"
#include "platform/user/windows/placement.h"
#include "platform/user/windows/window_tree.h"

namespace zem {

using namespace user;

namespace {

std::function<void()> gCloseHandler;
std::function<void(Point)> gResizeHandler;
uint32_t gPaintedPalette = 0;

void HandleClose() {
  // A copy is called, so the handler may replace or clear itself with SetCloseHandler while it
  // runs.
  if (gCloseHandler) return std::function(gCloseHandler)();
  if (const WindowRef active = WindowOf(GetActiveWindow())) {
    PostMessage(RootOwnerOf(*active).handle, WM_SYSCOMMAND, SC_CLOSE, 0);
  }
}

void HandleResize() {
  // A menu would be left where it was, perhaps out of sight now, so it goes as a click elsewhere
  // would take it. The tracking loop holds the capture for its owner.
  CancelMenuTracking(GetCapture());
  // The size must be taken before ResizeScreen. The program's handler comes ahead of
  // KeepWindowsInReach, so the windows are brought within reach from wherever the handler has put
  // them.
  const Point formerSize(Desktop().rect.Width(), Desktop().rect.Height());
  ResizeScreen(gHost->ScreenSize());
  RefitChildren(Desktop());
  if (gResizeHandler) gResizeHandler(formerSize);
  KeepWindowsInReach(formerSize);
}

void AnnouncePalette(DcHandle dc) {
  SendMessage(kBroadcast, WM_PALETTECHANGED, WindowOfDc(dc).value, 0);
}

/// A program's palette may have taken over colours of the desktop's own. Frames and controls are
/// drawn again with the nearest that are left.
void FollowPalette() {
  // The exchange notes the new version at once, so each palette change is looked at only once,
  // even if no system colour has moved.
  if (std::exchange(gPaintedPalette, SystemPaletteVersion()) == SystemPaletteVersion()) return;
  if (!HaveSystemColorsMoved()) return;
  DamageScreen(Desktop().rect);
  for (const WindowRef& window : DescendantsOf(Desktop())) {
    PaintFrame(*window);
    if (window->windowClass->isBuiltIn) Invalidate(*window, window->ClientArea(), true);
  }
}

void ShowScreen() {
  FollowPalette();
  PresentScreen();
}

}  // namespace

namespace user {

bool ReadHostEvents() {
  bool hadEvents = false;
  while (const std::optional<HostEvent> event = gHost->PollEvent()) {
    hadEvents = true;
    if (event->kind == HostEvent::Kind::Close) {
      // Should the handler throw, what is left is read by the next call.
      gFrameDue = true;
      HandleClose();
    } else if (event->kind == HostEvent::Kind::Resize) {
      HandleResize();
    } else {
      QueueInput(*event);
    }
  }
  return hadEvents;
}

// Keys are asked for only when some window could receive them. True means that events were really
// read, not just that the host offered some.
bool AskHostForKeys() {
  const bool hasReceiver = GetFocus() || GetActiveWindow();
  return hasReceiver && gHost->OfferKeys() && ReadHostEvents();
}

void Idle(std::optional<uint32_t> milliseconds) {
  // Events that are already there end the call without a wait, so the caller can look at what they
  // brought. A caller that wants a full delay must therefore loop, as SleepUnlessBreak does.
  if (ReadHostEvents()) return;
  gFrameDue = false;
  ShowScreen();
  gHost->Wait(milliseconds);
  ReadHostEvents();
}

}  // namespace user

void StartDesktop(Host& host) {
  static const FarAddress procedure = MakeWindowProcedure(DefWindowProc);
  // Starting again first clears what an earlier start left behind.
  StopDesktop();
  gHost = &host;
  Desktop().procedure = procedure;
  ResizeScreen(host.ScreenSize());
  SetPaletteListener(AnnouncePalette);
  RegisterControlClasses();
  RegisterMdiClientClass();
  // Must follow the registrations, and come before the program registers classes of its own:
  // FollowPalette repaints the contents of built-in classes only.
  MarkClassesBuiltIn();
  SetCursor(LoadCursor({}, IDC_ARROW));
}

void StopDesktop() {
  // Makes a second stop, or one before any start, do nothing.
  if (gHost == nullptr) return;
  ResetWindows();
  ResetCaret();
  ResetClasses();
  ResetClipboard();
  ResetCursor();
  ResetDcs();
  ResetFocus();
  ResetHooks();
  ResetIcons();
  ResetInputQueue();
  ResetMessageQueue();
  ResetSystemColors();
  ResetTimers();
  SetPaletteListener(nullptr);
  gCloseHandler = nullptr;
  gResizeHandler = nullptr;
  gHost = nullptr;
}

void SetCloseHandler(std::function<void()> handler) {
  gCloseHandler = std::move(handler);
}

void SetResizeHandler(std::function<void(Point formerSize)> handler) {
  gResizeHandler = std::move(handler);
}

void ServeFrame() {
  gFrameDue = false;
  if (gHost == nullptr) return;
  ShowScreen();
  ReadHostEvents();
}

bool SleepUnlessBreak(uint32_t milliseconds) {
  if (gHost == nullptr) return true;
  // The end is fixed once in 64 bits, so early returns of Idle add no delay. If an event ends a
  // wait of 500 after 200 milliseconds, the next Idle is given 300.
  const uint64_t end = gHost->Milliseconds() + milliseconds;
  ServeFrameIfDue();
  for (uint64_t now; !IsBreakPending() && (now = gHost->Milliseconds()) < end;) {
    Idle(static_cast<uint32_t>(end - now));
  }
  return !IsBreakPending();
}

uint32_t GetTickCount() {
  // The cast wraps to 0 after 2^32 milliseconds, about 49.7 days; unsigned differences stay right
  // across the wrap.
  return gHost ? static_cast<uint32_t>(gHost->Milliseconds()) : 0;
}

uint32_t GetCurrentTime() {
  return GetTickCount();
}

void MessageBeep(int) {
  if (gHost != nullptr) gHost->Beep();
}

bool ExitWindows(uint32_t, int) {
  // The enumeration ends at the first window that answers 0, so those behind it are not asked.
  // WM_ENDSESSION goes out in either case, with 0 after a refusal.
  const bool allAgree = EnumWindows(
      [](WindowHandle window, uint32_t) { return SendMessage(window, WM_QUERYENDSESSION, 0, 0); },
      0);
  SendMessage(kBroadcast, WM_ENDSESSION, allAgree, 0);
  if (allAgree) HandleClose();
  return allAgree;
}

}  // namespace zem
