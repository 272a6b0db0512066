/*
 * Gives the standard answer to messages that a window's own procedure does not handle.
 * DefWindowProc sorts out unknown handles, the desktop and messages with broken buffers before it
 * looks at the message; what it does not know goes to HandleFrameMessage, and what that does not
 * know is answered with 0. Questions about the cursor and about activation by mouse go to the
 * parent of an inner window first. Several answers send further messages, so window procedures can
 * run again before the call returns.
 */
#include "platform/gdi/gdi.h"
#include "platform/user/controls/message_buffers.h"
#include "platform/user/desktop.h"
#include "platform/user/drawing.h"
#include "platform/user/frames/frame.h"
#include "platform/user/frames/frame_commands.h"
#include "platform/user/frames/frame_parts.h"
#include "platform/user/icons.h"
#include "platform/user/input.h"
#include "platform/user/input/activation.h"
#include "platform/user/input/mouse_routing.h"
#include "platform/user/messages.h"
#include "platform/user/painting.h"
#include "platform/user/painting/layers.h"
#include "platform/user/system_look.h"
#include "platform/user/window.h"

namespace zem {

using namespace user;

namespace {

// Works in place: the window's rectangle comes in at the address, and its client rectangle goes
// out there. The layout counts from the window's corner, so the result is moved back: a client
// area at (4, 20) in a window at (100, 50) is written as starting at (104, 70). An address that
// cannot be read is left alone.
void CalculateClient(const Window& window, FarAddress rectAddress) {
  if (const std::optional<Rect> rect = CheckedRead<Rect>(rectAddress)) {
    CheckedWrite(rectAddress, LayOutFrame(window, *rect).client.Moved(rect->TopLeft()));
  }
}

bool EraseBackground(const Window& window, DcHandle dc) {
  // The answer tells the sender that the background has not been erased.
  if (!window.windowClass->background) return false;
  Rect area;
  // The clip box is enough, since nothing outside it can be drawn.
  GetClipBox(dc, area);
  FillRect(dc, area, window.windowClass->background);
  return true;
}

BrushHandle SetControlColors(DcHandle dc, int kind) {
  const int ground = kind == CTLCOLOR_SCROLLBAR ? COLOR_SCROLLBAR : COLOR_WINDOW;
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(ground));
  // The same colour as the text background set above, so that no boxes show around the text.
  return GetSysColorBrush(ground);
}

// Opposite edges and corners move along the same line and share a cursor. The grow box counts as
// the bottom right corner.
int CursorIdFor(int hit) {
  switch (hit) {
    case HTLEFT:
    case HTRIGHT:
      return IDC_SIZEWE;
    case HTTOP:
    case HTBOTTOM:
      return IDC_SIZENS;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT:
    case HTGROWBOX:
      return IDC_SIZENWSE;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
      return IDC_SIZENESW;
    default:
      return IDC_ARROW;
  }
}

/// The user has clicked a window that waits for a dialog, which may have got out of sight.
void PointToDialog(Window& disabled) {
  const WindowRef dialog = WindowOf(GetLastActivePopup(disabled.handle));
  // Only a dialog that is visible and enabled can take over; the beep sounds in either case.
  if (dialog && dialog->Has(WS_VISIBLE) && !dialog->Has(WS_DISABLED)) Activate(dialog);
  MessageBeep(0);
}

int32_t AskParent(const Window& window, uint16_t message, uint16_t wParam, uint32_t lParam) {
  // 0 stands both for a parent that leaves the matter to the window and for a window without a
  // parent to ask. A parent that hands the message to DefWindowProc asks its own parent in turn,
  // so the question climbs to the top-level window.
  return window.IsInnerWindow() ? SendMessage(window.parent->handle, message, wParam, lParam) : 0;
}

// Returns true only if a parent has dealt with the cursor. After setting the cursor itself it
// returns false, so that a child that asked goes on to set its own.
bool ChooseCursor(Window& window, WindowHandle under, uint32_t hitAndMessage) {
  if (AskParent(window, WM_SETCURSOR, under.value, hitAndMessage) != 0) return true;
  // The pointer is over a child that passed the question up, and the choice is left to that child.
  if (under != window.handle) return false;
  // Hit codes are signed: without the cast, the negative HTERROR would never match.
  const auto hit = static_cast<int16_t>(LowWord(hitAndMessage));
  if (hit == HTERROR && HighWord(hitAndMessage) == WM_LBUTTONDOWN) PointToDialog(window);
  SetUsualCursor(hit == HTCLIENT ? window.windowClass->cursor : LoadCursor({}, CursorIdFor(hit)));
  return false;
}

/// A window that is not to be redrawn counts as hidden, but its pixels stay.
void SetRedraw(Window& window, bool redraw) {
  if (IsLayer(window) || window.Has(WS_VISIBLE) == redraw) return;
  // Only the style bit changes, without the messages and painting of ShowWindow. The device
  // contexts are aimed afterwards, when the new visibility is in place.
  window.SetStyle(WS_VISIBLE, redraw);
  AimDcsAround(window);
}

/// Messages about the frame. Nothing if it is none of them.
std::optional<int32_t> HandleFrameMessage(Window& window, uint16_t message, uint16_t wParam,
                                          uint32_t lParam) {
  switch (message) {
    case WM_NCCALCSIZE:
      CalculateClient(window, lParam);
      return 0;
    case WM_NCHITTEST:
      return HitTestFrame(window, Point::Unpack(lParam));
    case WM_NCACTIVATE:
      // Set before painting, because PaintFrame gets nothing but the window to go by.
      window.looksActive = wParam != 0;
      PaintFrame(window);
      // Agrees to the change of activation; 0 would object to it.
      return true;
    case WM_NCPAINT:
      PaintFrame(window);
      return 0;
    case WM_NCLBUTTONDOWN:
      PressFrame(window, static_cast<int16_t>(wParam), Point::Unpack(lParam));
      return 0;
    case WM_NCLBUTTONDBLCLK:
      DoubleClickFrame(window, static_cast<int16_t>(wParam), Point::Unpack(lParam));
      return 0;
    case WM_NCRBUTTONUP:
      if (wParam == HTCAPTION && window.Has(WS_SYSMENU)) {
        // Opens the system menu as the keyboard does: Alt+Space for a top-level window, Alt+Hyphen
        // for a child.
        SendMessage(window.handle, WM_SYSCOMMAND, SC_KEYMENU, window.IsTopLevel() ? ' ' : '-');
      }
      return 0;
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR:
      HandleSystemKey(window, message, wParam, lParam);
      return 0;
    case WM_SYSCOMMAND:
      RunSystemCommand(window, wParam, lParam);
      return 0;
    default:
      return std::nullopt;
  }
}

}  // namespace

int32_t DefWindowProc(WindowHandle handle, uint16_t message, uint16_t wParam, uint32_t lParam) {
  // Holds on to the window object, since a handler below may destroy the window while it is still
  // in use here.
  const WindowRef window = WindowOf(handle);
  if (!window) return 0;
  if (window.get() == &Desktop()) {
    return message == WM_SETCURSOR && ChooseCursor(*window, WindowHandle(wParam), lParam);
  }
  const Message received{handle, message, wParam, lParam};
  // Has to come before the switch, whose cases work with the buffers that lParam points to.
  if (const auto refused = RefuseBrokenBuffer(BufferOwner::Window, received)) return *refused;
  switch (message) {
    case WM_NCCREATE:
    case WM_QUERYOPEN:
    case WM_QUERYENDSESSION:
      return true;
    case WM_CLOSE:
      DestroyWindow(handle);
      return 0;
    case WM_GETTEXT:
      return static_cast<int32_t>(CheckedWriteText(lParam, wParam, window->text));
    case WM_GETTEXTLENGTH:
      return static_cast<int32_t>(window->text.size());
    case WM_SETTEXT: {
      const std::optional<std::string_view> text = CheckedTextOrEmpty(lParam);
      // The old text stays if the new one cannot be read.
      if (!text) return false;
      window->text = *text;
      // The text shows in a caption or under an icon; without these the frame looks the same as
      // before.
      if (window->Has(WS_CAPTION) || window->Has(WS_MINIMIZE)) PaintFrame(*window);
      return true;
    }
    case WM_PAINT:
      // The temporary is gone at the end of the statement, so painting begins and ends at once.
      // Without this the window would stay in need of painting and WM_PAINT would keep coming.
      ScopedPaint{handle};
      return 0;
    case WM_PAINTICON:
      PaintIcon(*window);
      return 0;
    case WM_ERASEBKGND:
    case WM_ICONERASEBKGND:
      return EraseBackground(*window, DcHandle(wParam));
    case WM_SETREDRAW:
      SetRedraw(*window, wParam != 0);
      return 0;
    case WM_CTLCOLOR:
      return SetControlColors(DcHandle(wParam), HighWord(lParam)).value;
    case WM_ACTIVATE:
      // An icon does not take the focus, and a wParam of 0 means that the window is being
      // deactivated.
      if (wParam != 0 && !window->Has(WS_MINIMIZE)) SetFocus(handle);
      return 0;
    case WM_MOUSEACTIVATE: {
      const int32_t answer = AskParent(*window, message, wParam, lParam);
      return answer != 0 ? answer : MA_ACTIVATE;
    }
    case WM_SETCURSOR:
      return ChooseCursor(*window, WindowHandle(wParam), lParam);
    case WM_CANCELMODE:
      CancelMenuTracking(handle);
      // Only this window's own capture is given up, not one that another window holds.
      if (GetCapture() == handle) ReleaseCapture();
      return 0;
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
      // Tells the list box to treat the key in its usual way.
      return -1;
    default:
      return HandleFrameMessage(*window, message, wParam, lParam).value_or(0);
  }
}

}  // namespace zem
