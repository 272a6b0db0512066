// The statements that ask about a window or change it, given its number or its handle.

#include "platform/gdi/gdi.h"
#include "platform/user/controls/scroll_bar.h"
#include "platform/user/input.h"
#include "platform/user/messages.h"
#include "platform/user/window.h"
#include "platform/user/window_position.h"
#include "strings/string_stack.h"
#include "winrt/handler_groups.h"
#include "winrt/window_life.h"

namespace zem::winrt {
namespace {

/// What WINDGET and WINDSET call their values. Any other number gives the line height.
enum class WindowItem : int16_t {
  // The first four describe the whole window with its frame, in screen coordinates.
  Left,
  Top,
  Width,
  Height,
  // The corner of the client area is in screen coordinates too, and its size is in pixels.
  ClientLeft,
  ClientTop,
  ClientWidth,
  ClientHeight,
  VerticalPosition,
  VerticalRange,
  HorizontalPosition,
  HorizontalRange,
  Style,
  // Keeps the number 13 occupied, which reads as 0 instead of falling through to the line height.
  Unused,
  // The numbers 14 to 19 have no name, so they give the line height like everything above 20.
  CharWidth = 20,
};

// The minimum is fetched only because the call delivers both. SetItem sets it to 0, so for such a
// range the maximum alone describes it.
int ScrollMaximum(WindowHandle window, int bar) {
  int16_t minimum = 0;
  int16_t maximum = 0;
  GetScrollRange(window, bar, minimum, maximum);
  return maximum;
}

int32_t GetWindowItem(WindowHandle window, WindowItem item) {
  const Rect whole = GetWindowRect(window);
  const Rect client = GetClientRect(window);
  Point origin;
  // Turns the client area's own corner, (0, 0), into screen coordinates in place.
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
    // Measured in the output DC, whichever window was asked about.
    case WindowItem::CharWidth:          return CharacterSizeOf(gOutputDc).x;
    default:                             return CharacterSizeOf(gOutputDc).y;
  }
  // clang-format on
}

// One target of WINDGET n, ...
void GetItem(Cursors& cursors) {
  const auto item = static_cast<WindowItem>(cursors.PopLong());
  // Without a current window the target still receives a value, 0, so the stack stays balanced.
  cursors.PushLong(gCurrentHwnd ? GetWindowItem(gCurrentHwnd, item) : 0);
}

// One value of WINDSET n, ...
void SetItem(Cursors& cursors) {
  const auto [number, value] = cursors.PopArguments<2, int16_t>();
  const auto item = static_cast<WindowItem>(number);
  // The vertical items are 8 and 9 and the horizontal ones 10 and 11, so one comparison finds the
  // bar: 9 gives SB_VERT, 11 gives SB_HORZ. For other items the result is not used, and they
  // change nothing.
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
  // The test is a template argument, so each query becomes a handler of its own without a table of
  // functions.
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
  // Arguments come off the stack last first, so the command must be popped before the window.
  const auto command = static_cast<int16_t>(cursors.PopLong());
  ShowWindow(PopWindow(cursors), command);
}

// Leaves position, stacking order and activation alone. The zeros passed as x and y are therefore
// ignored.
constexpr uint16_t kInPlace = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;

// ADJUSTW n, w, h
void SetClientSize(Cursors& cursors) {
  const auto [width, height] = cursors.PopArguments<2, int16_t>();
  const WindowHandle window = PopWindow(cursors);
  const Rect whole = GetWindowRect(window);
  const Rect client = GetClientRect(window);
  // The frame's share is the whole size less the client size, and it is added to the wanted size.
  // With a whole width of 208 and a client width of 200, ADJUSTW n, 300, h sets 308. This assumes
  // that the frame stays as thick as it was.
  SetWindowPos(window, {}, 0, 0, whole.Width() - client.Width() + width,
               whole.Height() - client.Height() + height, kInPlace);
  UpdateClientSize(window);
}

// ARRANGEICONS frame
void ArrangeIcons(Cursors& cursors) {
  const uint32_t frame = cursors.PopLong();
  // The number is unsigned, so -1 arrives as 4294967295 and the one comparison rejects negative
  // numbers as well.
  if (frame >= kProgramWindowCount) return;
  SendMessage(gProgramWindows[frame].mdiClient, WM_MDIICONARRANGE, 0, 0);
}

// SETWINDOWSTYLE n, style
void SetStyle(Cursors& cursors) {
  const uint32_t style = cursors.PopLong();
  const WindowHandle window = PopWindow(cursors);
  // Replaces the whole style, including WS_VISIBLE if the new value lacks it. That is why the
  // window is shown again at the end.
  SetWindowLong(window, GWL_STYLE, style);
  // Windows keeps the old frame until it is told to recompute it. The flags make this call do only
  // that, without moving or resizing.
  SetWindowPos(window, {}, 0, 0, 0, 0, kInPlace | SWP_NOSIZE | SWP_DRAWFRAME);
  SetScrollPos(window, SB_VERT, 0, true);
  ShowWindow(window, SW_SHOW);
}

// GETWINRECT n, x, y, w, h
void GetRectangle(Cursors& cursors) {
  const Rect whole = GetWindowRect(PopWindow(cursors));
  // The last two results are sizes: a window from (10, 20) to (110, 80) gives 10, 20, 100, 60.
  PushResults(cursors, {whole.left, whole.top, whole.Width(), whole.Height()});
}

// PARENT(n)
void FnFrameOf(Cursors& cursors) {
  // The parent of an MDI child is the MDI client, and only the client's parent is the frame, hence
  // two steps up.
  const WindowHandle parent = GetParent(PopWindow(cursors));
  const WindowHandle frame = GetParent(parent);
  // Accepts the parent only if it is the frame's topmost child, as a frame's MDI client is when
  // nothing lies above it. Otherwise the answer is 0.
  const bool isFirstChild = frame && GetWindow(frame, GW_CHILD) == parent;
  cursors.PushLong(isFirstChild ? WindowNumberOfHandle(frame) : 0);
}

void Flash(Cursors& cursors) {
  // Only the low word counts, so 65536 is the same as 0. Zero returns the caption to its original
  // state and other values toggle it.
  FlashWindow(gCurrentHwnd, LowWord(cursors.PopLong()) != 0);
}

// _WIN$(handle)
void FnWindowText(Cursors& cursors) {
  PushString(cursors, GetWindowText(WindowHandle(LowWord(cursors.PopLong()))));
}

// _WIN$(handle) = text$
void AssignWindowText(Cursors& cursors) {
  // The text is the later argument and comes off first. It is taken at full length.
  const std::string text = PopStringArgument(cursors, std::string::npos);
  SetWindowText(WindowHandle(LowWord(cursors.PopLong())), text);
}

}  // namespace

void InstallWindowAttributes(HandlerTable& table) {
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
      {TK_FLASH, Flash},
      {TK_WIN_STR, FnWindowText},
      {TK_WIN_STR_SET, AssignWindowText},
  });
}

}  // namespace zem::winrt
