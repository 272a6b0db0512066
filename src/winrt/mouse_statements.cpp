// Reading, moving and confining the mouse.

#include "platform/base/constants.h"
#include "platform/user/cursor.h"
#include "platform/user/input.h"
#include "platform/user/system_look.h"
#include "winrt/box_tracking.h"
#include "winrt/event_record.h"
#include "winrt/handler_groups.h"
#include "winrt/message_pump.h"
#include "winrt/mouse_shape.h"
#include "winrt/program_windows.h"

namespace zem::winrt {
namespace {

// MOUSEX and MOUSEY
template <int16_t Point::*kAxis>
void FnPosition(Cursors& cursors) {
  PollMouse();
  cursors.PushLong(gMousePosition.*kAxis);
}

// MOUSESX and MOUSESY
template <int16_t Point::*kAxis>
void FnScreenPosition(Cursors& cursors) {
  cursors.PushLong(GetCursorPos().*kAxis);
}

// MOUSEK
void FnButtons(Cursors& cursors) {
  PollMouse();
  cursors.PushLong(gMouseButtons);
}

// MOUSE x, y, k
void ReadMouse(Cursors& cursors) {
  PollMouse();
  PushResults(cursors, {gMousePosition.x, gMousePosition.y, gMouseButtons});
}

// MOUSE x, y, k, zero
void ReadMouseAndZero(Cursors& cursors) {
  cursors.PushLong(0);
  ReadMouse(cursors);
}

void Define(Cursors& cursors) {
  DefineMouse(cursors.PopLong());
}

template <bool kShow>
void Show(Cursors&) {
  ShowMouse(kShow);
}

// SETMOUSE x, y
void Move(Cursors& cursors) {
  const auto [x, y] = cursors.PopArguments<2, int16_t>();
  SetCursorPos(x, y);
}

// CLIPCURSOR left, top, right, bottom
void Confine(Cursors& cursors) {
  constexpr int kScreenEdge = -1;
  const auto [left, top, right, bottom] = cursors.PopArguments<4, int16_t>();
  ClipCursor(Rect(left, top, right == kScreenEdge ? GetSystemMetrics(SM_CXSCREEN) : right,
                  bottom == kScreenEdge ? GetSystemMetrics(SM_CYSCREEN) : bottom));
}

void ConfineToScreen(Cursors&) {
  ClipCursor(std::nullopt);
}

void Capture(Cursors& cursors) {
  SetCapture(WindowHandleOf(cursors.PopLong()));
}

void Release(Cursors&) {
  ReleaseCapture();
}

// RUBBERBOX x, y, least width, least height, w, h
void RubberBox(Cursors& cursors) {
  const auto [x, y, width, height] = cursors.PopArguments<4, int16_t>();
  const Point minimum(width > 0 ? x + width : 0, height > 0 ? y + height : 0);
  const Point corner = TrackRubberBox({x, y}, minimum);
  PushResults(cursors, {corner.x - x + 1, corner.y - y + 1});
}

// DRAGBOX x, y, w, h, left, top, right, bottom, new x, new y
void DragBox(Cursors& cursors) {
  const auto [x, y, width, height, left, top, right, bottom] = cursors.PopArguments<8, int16_t>();
  const bool isLimited = (right != 0 || bottom != 0) && (left != 0 || top != 0);
  const Rect limits = isLimited ? Rect(left, top, right, bottom) : Rect(0, 0, INT16_MAX, INT16_MAX);
  const Point corner = TrackDragBox(Rect::At(x, y, width, height), limits);
  PushResults(cursors, {corner.x, corner.y});
}

}  // namespace

void InstallMouseStatements(HandlerTable& table) {
  table.Add({
      {TK_MOUSEX, FnPosition<&Point::x>},
      {TK_MOUSEY, FnPosition<&Point::y>},
      {TK_MOUSESX, FnScreenPosition<&Point::x>},
      {TK_MOUSESY, FnScreenPosition<&Point::y>},
      {TK_MOUSEK, FnButtons},
      {TK_MOUSE, ReadMouse},
      {TK_MOUSE_4, ReadMouseAndZero},
      {TK_DEFMOUSE, Define},
      {TK_SHOWM, Show<true>},
      {TK_HIDEM, Show<false>},
      {TK_SETMOUSE, Move},
      {TK_CLIP_CURSOR, Confine},
      {TK_CLIP_CURSOR_SCREEN, ConfineToScreen},
      {TK_SETCAPTURE, Capture},
      {TK_RELEASECAPTURE, Release},
      {TK_RUBBERBOX, RubberBox},
      {TK_DRAGBOX, DragBox},
  });
}

}  // namespace zem::winrt
