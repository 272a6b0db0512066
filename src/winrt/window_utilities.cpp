// The statements that ask about a window or change it, given its number or its handle.

#include "platform/gdi/gdi.h"
#include "platform/user/controls/scroll_bar.h"
#include "platform/user/drawing.h"
#include "platform/user/input.h"
#include "platform/user/messages.h"
#include "platform/user/painting.h"
#include "platform/user/system_look.h"
#include "platform/user/timers.h"
#include "platform/user/window.h"
#include "platform/user/window_position.h"
#include "strings/string_stack.h"
#include "winrt/handler_groups.h"
#include "winrt/window_life.h"

namespace zem::winrt {
namespace {

/// What WINDGET and WINDSET call their values. Any other number gives the line height.
enum class WindowItem : int16_t {
  // Programs pass these numbers, so the order is fixed. SetItem relies on it as well, since it
  // picks the scroll bar by comparing an item with HorizontalPosition.
  Left,
  Top,
  Width,
  Height,
  ClientLeft,
  ClientTop,
  ClientWidth,
  ClientHeight,
  VerticalPosition,
  VerticalRange,
  HorizontalPosition,
  HorizontalRange,
  Style,
  // Number 13 has a name only so that it answers 0 instead of falling through to the line height.
  Unused,
  CharWidth = 20,
};

// The window is the first argument in the source, so it lies deepest on the stack. Handlers with
// further arguments must pop those before they call this.
WindowHandle PopWindow(Cursors& cursors) {
  return WindowHandleOf(cursors.PopLong());
}

// Only the upper end is handed back. SetItem sets ranges that start at 0, so for those the maximum
// describes the whole range.
int ScrollMaximum(WindowHandle window, int bar) {
  int16_t minimum = 0;
  int16_t maximum = 0;
  GetScrollRange(window, bar, minimum, maximum);
  return maximum;
}

// The window's own rectangle is in screen coordinates, but a client rectangle has its corner at 0,
// 0. The place of the client area on the screen therefore comes from ClientToScreen, and the
// client rectangle serves for its size alone.
int32_t GetWindowItem(WindowHandle window, WindowItem item) {
  const Rect whole = GetWindowRect(window);
  const Rect client = GetClientRect(window);
  Point origin;
  ClientToScreen(window, origin);
  // clang-format off
  switch (item) {
    case WindowItem::Left:               return whole.left;
    case WindowItem::Top:                return whole.top;
    case WindowItem::Width:              return whole.Width();
    case WindowItem::Height:             return whole.Height();
    case WindowItem::ClientLeft:         return origin.x;
    case WindowItem::ClientTop:          return origin.y;
    case WindowItem::ClientWidth:        return client.Width();
    case WindowItem::ClientHeight:       return client.Height();
    case WindowItem::VerticalPosition:   return GetScrollPos(window, SB_VERT);
    case WindowItem::VerticalRange:      return ScrollMaximum(window, SB_VERT);
    case WindowItem::HorizontalPosition: return GetScrollPos(window, SB_HORZ);
    case WindowItem::HorizontalRange:    return ScrollMaximum(window, SB_HORZ);
    case WindowItem::Style:              return static_cast<int32_t>(GetWindowLong(window, GWL_STYLE));
    case WindowItem::Unused:             return 0;
    // Character sizes depend on the font in the output context, not on the window that was passed
    // in.
    case WindowItem::CharWidth:          return CharacterSizeOf(gOutputDc).x;
    default:                             return CharacterSizeOf(gOutputDc).y;
  }
  // clang-format on
}

// One target of WINDGET n, ...
void GetItem(Cursors& cursors) {
  const auto item = static_cast<WindowItem>(cursors.PopLong());
  // A value is pushed even without a current window, because the code behind this token expects
  // one on the stack.
  cursors.PushLong(gCurrentHwnd ? GetWindowItem(gCurrentHwnd, item) : 0);
}

// One value of WINDSET n, ...
void SetItem(Cursors& cursors) {
  const auto [number, value] = cursors.PopArguments<2, int16_t>();
  const auto item = static_cast<WindowItem>(number);
  // The vertical items are 8 and 9, the horizontal ones 10 and 11, so one comparison with 10
  // settles the bar. Item 9 gives SB_VERT, item 11 SB_HORZ. For other items the bar goes unused,
  // and the popped value is dropped without effect.
  const int bar = item < WindowItem::HorizontalPosition ? SB_VERT : SB_HORZ;
  if (item == WindowItem::VerticalPosition || item == WindowItem::HorizontalPosition) {
    SetScrollPos(gCurrentHwnd, bar, value, true);
  } else if (item == WindowItem::VerticalRange || item == WindowItem::HorizontalRange) {
    SetScrollRange(gCurrentHwnd, bar, 0, value, true);
  }
}

// ICONIC?(n) and its like
template <bool (*kTest)(WindowHandle)>
void FnTest(Cursors& cursors) {
  // The test is a template argument, so each query in the table gets a plain handler of its own
  // without any lookup at run time.
  cursors.PushTruth(kTest(PopWindow(cursors)));
}

// ENABLEW n and DISABLEW n
template <bool kEnable>
void Enable(Cursors& cursors) {
  const WindowHandle window = PopWindow(cursors);
  EnableWindow(window, kEnable);
  SetFocus(window);
}

// SHOWW n, command
void Show(Cursors& cursors) {
  const auto command = static_cast<int16_t>(cursors.PopLong());
  ShowWindow(PopWindow(cursors), command);
}

// With SWP_NOMOVE the zero coordinates passed beside these flags are ignored. Size is left open,
// so a caller that must keep it has to add SWP_NOSIZE.
constexpr uint16_t kInPlace = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;

// ADJUSTW n, w, h
void SetClientSize(Cursors& cursors) {
  const auto [width, height] = cursors.PopArguments<2, int16_t>();
  const WindowHandle window = PopWindow(cursors);
  const Rect whole = GetWindowRect(window);
  const Rect client = GetClientRect(window);
  // The difference between the two rectangles is what borders, caption and scroll bars take up,
  // and it is added to the wanted client size. If the window is 208 by 227 around a client area of
  // 200 by 200, asking for 300 by 100 gives a window of 308 by 127.
  SetWindowPos(window, {}, 0, 0, whole.Width() - client.Width() + width,
               whole.Height() - client.Height() + height, kInPlace);
  UpdateClientSize(window);
}

// ARRANGEICONS frame
void ArrangeIcons(Cursors& cursors) {
  const uint32_t frame = cursors.PopLong();
  // The MDI client is kept in the table of program windows, so a handle will not do here. As the
  // number is unsigned, a negative one becomes huge and is turned away too.
  if (frame >= kProgramWindowCount) return;
  SendMessage(gProgramWindows[frame].mdiClient, WM_MDIICONARRANGE, 0, 0);
}

// SETWINDOWSTYLE n, style
void SetStyle(Cursors& cursors) {
  const uint32_t style = cursors.PopLong();
  const WindowHandle window = PopWindow(cursors);
  SetWindowLong(window, GWL_STYLE, style);
  // Windows keeps the old frame after a style change until SetWindowPos is told to work it out
  // again. Nothing moves or changes size here.
  SetWindowPos(window, {}, 0, 0, 0, 0, kInPlace | SWP_NOSIZE | SWP_DRAWFRAME);
  SetScrollPos(window, SB_VERT, 0, true);
  // The new style replaces every bit, WS_VISIBLE included, so the window is shown explicitly
  // whatever the program passed.
  ShowWindow(window, SW_SHOW);
}

// GETWINRECT n, x, y, w, h
void GetRectangle(Cursors& cursors) {
  const Rect whole = GetWindowRect(PopWindow(cursors));
  PushResults(cursors, {whole.left, whole.top, whole.Width(), whole.Height()});
}

// PARENT(n)
void FnFrameOf(Cursors& cursors) {
  // An MDI child's direct parent is the client window, and the frame is one level further up. The
  // client must also be the frame's first child; otherwise, or if there is no grandparent, the
  // answer is 0.
  const WindowHandle parent = GetParent(PopWindow(cursors));
  const WindowHandle frame = GetParent(parent);
  const bool isFirstChild = frame && GetWindow(frame, GW_CHILD) == parent;
  cursors.PushLong(isFirstChild ? WindowNumberOfHandle(frame) : 0);
}

// SETTIMER n, id, milliseconds
void StartTimer(Cursors& cursors) {
  const auto [id, milliseconds] = cursors.PopArguments<2, uint16_t>();
  // Without a timer procedure the ticks arrive as WM_TIMER messages. The interval is held in 16
  // bits, so 65535 milliseconds is the longest.
  SetTimer(PopWindow(cursors), id, milliseconds, 0);
}

// KILLTIMER n, id
void StopTimer(Cursors& cursors) {
  const uint16_t id = LowWord(cursors.PopLong());
  KillTimer(PopWindow(cursors), id);
}

/// Hands n, message, wParam, lParam to SendMessage or PostMessage.
int32_t PassMessage(Cursors& cursors, auto pass) {
  // Message and wParam are cut to 16 bits while lParam keeps all 32. A wParam of 0x12345 is passed
  // on as 0x2345.
  const auto [window, message, wParam, lParam] = cursors.PopArguments<4, uint32_t>();
  return pass(WindowHandleOf(window), LowWord(message), LowWord(wParam), lParam);
}

// The statement form leaves the stack without a result; SendForResult is the form that pushes one.
void Send(Cursors& cursors) {
  PassMessage(cursors, SendMessage);
}

void SendForResult(Cursors& cursors) {
  cursors.PushLong(PassMessage(cursors, SendMessage));
}

// Posting only queues the message, so there is no answer from the window to push.
void Post(Cursors& cursors) {
  PassMessage(cursors, PostMessage);
}

void Flash(Cursors& cursors) {
  // Only the low word decides, so 65536 counts as zero.
  FlashWindow(gCurrentHwnd, LowWord(cursors.PopLong()) != 0);
}

// These are two corners, not a corner and a size as INVERT takes them.
Rect PopCorners(Cursors& cursors) {
  const auto [left, top, right, bottom] = cursors.PopArguments<4>();
  return {left, top, right, bottom};
}

void InvalidateScreen(Cursors& cursors) {
  InvalidateRect({}, PopCorners(cursors), false);
}

void ValidateScreen(Cursors& cursors) {
  ValidateRect({}, PopCorners(cursors));
}

// INVERT x, y, w, h
void InvertScreen(Cursors& cursors) {
  const auto [x, y, width, height] = cursors.PopArguments<4, int16_t>();
  // The temporary context lives until the end of this statement, and so through the whole call.
  // Inverting the same rectangle twice brings back the old picture.
  InvertRect(ScopedDc({}), Rect::At(x, y, width, height));
}

// _WIN$(handle)
void FnWindowText(Cursors& cursors) {
  // The low word is used as a handle directly, without WindowHandleOf, so a window number is not
  // translated here.
  PushString(cursors, GetWindowText(WindowHandle(LowWord(cursors.PopLong()))));
}

// _WIN$(handle) = text$
void AssignWindowText(Cursors& cursors) {
  const std::string text = PopStringArgument(cursors, std::string::npos);
  SetWindowText(WindowHandle(LowWord(cursors.PopLong())), text);
}

// SYSCOL(element)
void FnSystemColor(Cursors& cursors) {
  cursors.PushLong(static_cast<int32_t>(GetSysColor(static_cast<int16_t>(cursors.PopLong()))));
}

// SYSCOL element, palette index, unused
void SetSystemColor(Cursors& cursors) {
  const auto [element, index, unused] = cursors.PopArguments<3, int16_t>();
  // System colours are set as real colours, not palette entries, so the index is first resolved
  // through the current context. The third argument is popped merely to clear it from the stack.
  const ColorRef color = GetNearestColor(gCurrentDc, PaletteIndex(index));
  SetSysColors({&element, 1}, {&color, 1});
}

void FnSystemMetric(Cursors& cursors) {
  cursors.PushLong(GetSystemMetrics(static_cast<int16_t>(cursors.PopLong())));
}

}  // namespace

void InstallWindowUtilities(HandlerTable& table) {
  table.Add({
      {TK_WIND_GET, GetItem},
      {TK_WIN_SCROLL, SetItem},
      {TK_ICONIC_Q, FnTest<IsIconic>},
      {TK_VISIBLE_Q, FnTest<IsWindowVisible>},
      {TK_ZOOMED_Q, FnTest<IsZoomed>},
      {TK_ENABLED_Q, FnTest<IsWindowEnabled>},
      {TK_ENABLEW, Enable<true>},
      {TK_DISABLEW, Enable<false>},
      {TK_SHOWW, Show},
      {TK_ADJUSTW, SetClientSize},
      {TK_ARRANGEICONS, ArrangeIcons},
      {TK_SETWINDOWSTYLE, SetStyle},
      {TK_GETWINRECT, GetRectangle},
      {TK_PARENT, FnFrameOf},
      {TK_SETTIMER, StartTimer},
      {TK_KILLTIMER, StopTimer},
      {TK_SENDMESSAGE, Send},
      {TK_SENDMESSAGE_RESULT, SendForResult},
      {TK_POSTMESSAGE, Post},
      {TK_FLASH, Flash},
      {TK_INVALIDATE, InvalidateScreen},
      {TK_VALIDATE, ValidateScreen},
      {TK_INVERT, InvertScreen},
      {TK_WIN_STR, FnWindowText},
      {TK_WIN_STR_SET, AssignWindowText},
      {TK_SYSCOL, FnSystemColor},
      {TK_SYSCOL_SET, SetSystemColor},
      {TK_SYSMETRIC, FnSystemMetric},
  });
}

}  // namespace zem::winrt
