// OPENW, CLOSEW and the other statements that take a window by its number.

#include "platform/gdi/gdi.h"
#include "platform/user/painting.h"
#include "platform/user/window.h"
#include "platform/user/window_position.h"
#include "strings/string_stack.h"
#include "winrt/handler_groups.h"
#include "winrt/window_life.h"

namespace zem::winrt {
namespace {

uint32_t StyleOfAttributes(uint32_t attributes) {
  constexpr uint32_t kCaptionAttribute = 0x10;
  constexpr std::pair<uint32_t, uint32_t> kParts[] = {
      {0x03, WS_VSCROLL},     {0x0C, WS_HSCROLL},     {0x20, WS_SYSMENU},
      {0x40, WS_MINIMIZEBOX}, {0x80, WS_MAXIMIZEBOX}, {0x200, WS_THICKFRAME}};
  uint32_t style = WS_VISIBLE | WS_CLIPCHILDREN;
  style |= attributes & kCaptionAttribute ? WS_CAPTION : WS_POPUP | WS_BORDER;
  for (const auto& [bits, part] : kParts) style |= attributes & bits ? part : 0;
  return style;
}

WindowPlace PopPlace(Cursors& cursors) {
  const auto [x, y, width, height] = cursors.PopArguments<4, int16_t>();
  return {x, y, width, height};
}

// OPENW #n and PARENTW #n
template <WindowClassKind kKind>
void OpenStandardWindow(Cursors& cursors) {
  CreateProgramWindow(cursors.PopLong(), {.kind = kKind});
}

// OPENW #n, x, y, w, h, attributes
void OpenWindowAt(Cursors& cursors) {
  const uint32_t style = StyleOfAttributes(cursors.PopLong());
  const WindowPlace place = PopPlace(cursors);
  CreateProgramWindow(static_cast<int8_t>(cursors.PopLong()), {.style = style, .place = place});
}

// PARENTW #n, x, y, w, h, style
void OpenFrameAt(Cursors& cursors) {
  const uint32_t style = cursors.PopLong();
  const WindowPlace place = PopPlace(cursors);
  CreateProgramWindow(cursors.PopLong(), {WindowClassKind::MdiFrame, style, place});
}

void OpenChildWith(Cursors& cursors, uint32_t style, WindowPlace place) {
  const auto [number, frame] = cursors.PopArguments<2, uint32_t>();
  CreateProgramWindow(number, {WindowClassKind::MdiChild, style, place, frame});
}

// CHILDW #n, frame
void OpenChild(Cursors& cursors) {
  OpenChildWith(cursors, WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, {});
}

// CHILDW #n, frame, x, y, w, h, style
void OpenChildAt(Cursors& cursors) {
  const uint32_t style = cursors.PopLong();
  OpenChildWith(cursors, style, PopPlace(cursors));
}

// CLOSEW #n, which also takes any window's handle
void Close(Cursors& cursors) {
  const auto number = static_cast<int16_t>(cursors.PopLong());
  if (number > static_cast<int>(kProgramWindowCount)) {
    DestroyWindow(WindowHandle(number));
  } else {
    CloseProgramWindow(number);
  }
}

// TITLEW #n, title$
void SetTitle(Cursors& cursors) {
  const std::string title = PopStringArgument(cursors);
  ProgramWindow& window = gProgramWindows[CheckWindowNumber(cursors.PopLong())];
  window.title = title;
  if (window.handle) SetWindowText(window.handle, title);
}

// INFOW #n, text$: windows have no line to show it in.
void IgnoreInfo(Cursors& cursors) {
  PopStringView(cursors);
  cursors.Drop();
}

void Clear(Cursors& cursors) {
  ClearProgramWindow(cursors.PopLong());
}

// CLS [colour]
void ClearScreen(Cursors& cursors) {
  const auto background = static_cast<uint8_t>(cursors.PopLong());
  if (!gCurrentHwnd) return;
  ProgramWindow& window = CurrentWindow();
  window.background = background;
  window.filledArea = GetClientRect(gCurrentHwnd);
  window.textCursor = {};
  PaintBackground(gOutputDc, window.filledArea, background);
}

// SIZEW n, w, h and MOVEW n, x, y. The flag keeps the other half as it is.
template <uint16_t kKeep>
void Place(Cursors& cursors) {
  const auto [across, down] = cursors.PopArguments<2, int16_t>();
  if (const WindowHandle handle = gProgramWindows[CheckWindowNumber(cursors.PopLong())].handle) {
    SetWindowPos(handle, {}, across, down, across, down, kKeep | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// FULLW n
void Maximise(Cursors& cursors) {
  const uint32_t number = CheckWindowNumber(cursors.PopLong());
  if (!gProgramWindows[number].handle) CreateProgramWindow(number, {.style = kStandardWindowStyle});
  ShowWindow(gProgramWindows[number].handle, SW_SHOWMAXIMIZED);
  SelectProgramWindow(number);
}

void Select(Cursors& cursors) {
  SelectProgramWindow(cursors.PopLong());
}

void Raise(Cursors& cursors) {
  RaiseProgramWindow(cursors.PopLong());
}

// WINDFIND x, y, n
void FindWindowAt(Cursors& cursors) {
  const auto [x, y] = cursors.PopArguments<2>();
  cursors.PushLong(WindowNumberOfHandle(WindowFromPoint({x, y})));
}

/// A number that cannot be a window's is like one that is closed.
const ProgramWindow& PopAnyWindow(Cursors& cursors) {
  static const ProgramWindow kClosed;
  const uint32_t number = cursors.PopLong();
  return number < kProgramWindowCount ? gProgramWindows[number] : kClosed;
}

// WIN(n) and _PAL(n)
template <auto kMember>
void FnHandle(Cursors& cursors) {
  PushHandle(cursors, PopAnyWindow(cursors).*kMember);
}

// _DC(n)
void FnClientDc(Cursors& cursors) {
  const ProgramWindow& window = PopAnyWindow(cursors);
  PushHandle(cursors, &window == &gProgramWindows[0] ? DcHandle() : window.dc);
}

// _WDC(n)
void FnWholeWindowDc(Cursors& cursors) {
  const WindowHandle handle = PopAnyWindow(cursors).handle;
  PushHandle(cursors, handle ? GetWindowDC(handle) : DcHandle());
}

// WIN()
void FnCurrentNumber(Cursors& cursors) {
  cursors.PushLong(gCurrentWindow);
}

// KILLEVENT
void CancelRedraw(Cursors&) {
  ValidateRect(gCurrentHwnd, std::nullopt);
}

}  // namespace

void InstallWindowStatements(HandlerTable& table) {
  table.Add({
      {TK_OPENW, OpenStandardWindow<WindowClassKind::Plain>},
      {TK_OPENW_FULL, OpenWindowAt},
      {TK_PARENTW, OpenStandardWindow<WindowClassKind::MdiFrame>},
      {TK_PARENTW_FULL, OpenFrameAt},
      {TK_CHILDW, OpenChild},
      {TK_CHILDW_FULL, OpenChildAt},
      {TK_CLOSEW, Close},
      {TK_TITLEW, SetTitle},
      {TK_INFOW, IgnoreInfo},
      {TK_CLEARW, Clear},
      {TK_CLS, ClearScreen},
      {TK_SIZEW, Place<SWP_NOMOVE>},
      {TK_MOVEW, Place<SWP_NOSIZE>},
      {TK_FULLW, Maximise},
      {TK_WIN_SELECT, Select},
      {TK_TOPW, Raise},
      {TK_WIND_FIND, FindWindowAt},
      {TK_WIN_FN, FnHandle<&ProgramWindow::handle>},
      {TK_PAL, FnHandle<&ProgramWindow::palette>},
      {TK_DC, FnClientDc},
      {TK_WDC, FnWholeWindowDc},
      {TK_WIN_CURRENT, FnCurrentNumber},
      {TK_KILLEVENT, CancelRedraw},
  });
}

}  // namespace zem::winrt
