// Choosing the output DC, asking about it, and its clipping, mapping and palette.

#include "graphics/arguments.h"
#include "graphics/graphics_handlers.h"
#include "graphics/graphics_state.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/local_heap.h"
#include "platform/user/window_position.h"

namespace zem::graphics {
namespace {

void SetOutputDc(Cursors& cursors) {
  const auto dc = PopHandle<DcHandle>(cursors);
  // A null handle leads back to gCurrentDc, which is how a program undoes an earlier choice.
  gOutputDc = dc ? dc : gCurrentDc;
}

// MEMDC(dc)
void MakeMemoryDc(Cursors& cursors) {
  cursors.PushLong(CreateCompatibleDC(PopHandle<DcHandle>(cursors)).value);
}

void FreeDc(Cursors& cursors) {
  // A pen or brush made by the colour and fill statements may still be selected in this DC.
  // Deleting the DC alone would leave it behind.
  DeleteDcAndOwnTools(PopHandle<DcHandle>(cursors));
}

// FREEFONT, FREEBMP and FREEDIB
void FreeObject(Cursors& cursors) {
  DeleteObject(PopHandle<GdiHandle>(cursors));
}

void DeviceCaps(Cursors& cursors) {
  cursors.PushLong(GetDeviceCaps(gOutputDc, PopWord(cursors)));
}

void ClipTo(Rect area) {
  // GDI selects a copy of the region, so the temporary may be deleted as soon as the call is over.
  SelectClipRgn(gOutputDc, OwnedObject(CreateRectRgnIndirect(area)));
}

// CLIP x1, y1 TO x2, y2
void ClipBetweenCorners(Cursors& cursors) {
  const auto [x1, y1, x2, y2] = PopWords<4>(cursors);
  ClipTo({x1, y1, x2, y2});
}

// CLIP x, y, width, height
void ClipToSize(Cursors& cursors) {
  const auto [x, y, width, height] = PopWords<4>(cursors);
  // An x of 32000 and a width of 1000 would end at 33000, which 16 bits cannot hold; the edge is
  // put at 32767.
  ClipTo({x, y, WithinPlane(x + width), WithinPlane(y + height)});
}

// CLIP OFF, and CLIP #n, whose number does not matter
template <int kArguments>
void ClipToWindow(Cursors& cursors) {
  // The number is dropped only to keep the stack level.
  cursors.Drop(kArguments);
  if (gCurrentHwnd) {
    ClipTo(GetClientRect(gCurrentHwnd));
  } else {
    // Without a current window there is no client area to clip to. A null region takes the
    // clipping away altogether.
    SelectClipRgn(gOutputDc, {});
  }
}

void Viewport(Cursors& cursors) {
  const auto [x, y, windowWidth, windowHeight, width, height] = PopWords<6>(cursors);
  SetViewportOrg(gOutputDc, x, y);
  // In the isotropic mapping mode GDI fits the viewport's extent to the window's, so the window's
  // must be set first.
  SetWindowExt(gOutputDc, windowWidth, windowHeight);
  SetViewportExt(gOutputDc, width, height);
}

void MapperFlags(Cursors& cursors) {
  SetMapperFlags(gOutputDc, cursors.PopLong());
}

// REALIZE and UPDATECOLORS window
template <auto kFunction>
void CallOnWindow(Cursors& cursors) {
  const uint16_t number = PopWord(cursors);
  // The number is unsigned, so this one comparison also turns away negative ones: -1 arrives as
  // 65535. A number out of range does nothing.
  if (number < kProgramWindowCount) kFunction(gProgramWindows[number].dc);
}

// GETNEAREST(red, green, blue)
void NearestIndex(Cursors& cursors) {
  const auto [red, green, blue] = cursors.PopArguments<3, uint8_t>();
  // The answer is an index into the palette that the output DC has now, and means nothing for
  // another one.
  cursors.PushLong(GetNearestPaletteIndex(GetDcPalette(gOutputDc), Rgb(red, green, blue)));
}

// The variable is bound by reference, so its value is read when the statement runs and not when
// the handler is installed.
template <auto& kVariable>
void PushVariable(Cursors& cursors) {
  cursors.PushLong(static_cast<int32_t>(kVariable));
}

// The tokens served here still have to leave a value on the stack for the expression around them.
void PushZero(Cursors& cursors) {
  cursors.PushLong(0);
}

void PushDataSegment(Cursors& cursors) {
  cursors.PushLong(CurrentDataSegment());
}

}  // namespace

void InstallDeviceHandlers(HandlerTable& table) {
  table.Add({
      {TK_SETDC, SetOutputDc},
      {TK_MEMDC, MakeMemoryDc},
      {TK_FREEDC, FreeDc},
      {TK_FREEFONT, FreeObject},
      {TK_FREEDIB, FreeObject},
      {TK_GETDEVCAPS, DeviceCaps},
      {TK_CLIP_RECT, ClipBetweenCorners},
      {TK_CLIP_RECT_2, ClipToSize},
      {TK_CLIP_WINDOW, ClipToWindow<0>},
      {TK_CLIP_WINDOW_1, ClipToWindow<1>},
      {TK_VIEWPORT, Viewport},
      {TK_SET_VIEWPORT_ORG, CallOnOutput<SetViewportOrg, 2>},
      {TK_MAPMODE, CallOnOutput<SetMapMode, 1>},
      {TK_SETMAPPERFLAG, MapperFlags},
      {TK_REALIZE, CallOnWindow<RealizePalette>},
      {TK_UPDATECOLORS, CallOnWindow<UpdateColors>},
      {TK_GETNEAREST, NearestIndex},
      {TK_SYS_X, PushVariable<gClientWidth>},
      {TK_SYS_Y, PushVariable<gClientHeight>},
      {TK_SYS_C, PushVariable<gColorCount>},
      {TK_SYS_TS, PushZero},
      {TK_SYS_ADAP, PushZero},
      {TK_SYS_MD, PushDataSegment},
  });
}

}  // namespace zem::graphics
