// The statements about the screen as a whole: its pixels, colours and measures.

#include "platform/gdi/gdi.h"
#include "platform/user/drawing.h"
#include "platform/user/painting.h"
#include "platform/user/system_look.h"
#include "winrt/handler_groups.h"
#include "winrt/window_life.h"

namespace zem::winrt {
namespace {

// The third and fourth arguments are the right and bottom edges, not a size as in INVERT.
Rect PopCorners(Cursors& cursors) {
  const auto [left, top, right, bottom] = cursors.PopArguments<4>();
  return {left, top, right, bottom};
}

void InvalidateScreen(Cursors& cursors) {
  // With false the old background is not erased when the area is repainted.
  InvalidateRect({}, PopCorners(cursors), false);
}

void ValidateScreen(Cursors& cursors) {
  ValidateRect({}, PopCorners(cursors));
}

// INVERT x, y, w, h
void InvertScreen(Cursors& cursors) {
  // Inverting the same area twice restores it. INVERT 10, 20, 30, 40 covers the screen from (10,
  // 20) to (40, 60).
  const auto [x, y, width, height] = cursors.PopArguments<4, int16_t>();
  InvertRect(ScopedDc({}), Rect::At(x, y, width, height));
}

// SYSCOL(element)
void FnSystemColor(Cursors& cursors) {
  // The colour has the form 0x00BBGGRR, so pure red gives 255.
  cursors.PushLong(static_cast<int32_t>(GetSysColor(static_cast<int16_t>(cursors.PopLong()))));
}

// SYSCOL element, palette index, unused
void SetSystemColor(Cursors& cursors) {
  // The third value has no use but must be popped with the others, or it would stay behind for the
  // next statement.
  const auto [element, index, unused] = cursors.PopArguments<3, int16_t>();
  // System colours are plain RGB values, so the palette index is first resolved through the
  // current DC.
  const ColorRef color = GetNearestColor(gCurrentDc, PaletteIndex(index));
  SetSysColors({&element, 1}, {&color, 1});
}

void FnSystemMetric(Cursors& cursors) {
  cursors.PushLong(GetSystemMetrics(static_cast<int16_t>(cursors.PopLong())));
}

}  // namespace

void InstallScreenStatements(HandlerTable& table) {
  table.Add({
      {TK_INVALIDATE, InvalidateScreen},
      {TK_VALIDATE, ValidateScreen},
      {TK_INVERT, InvertScreen},
      {TK_SYSCOL, FnSystemColor},
      {TK_SYSCOL_SET, SetSystemColor},
      {TK_SYSMETRIC, FnSystemMetric},
  });
}

}  // namespace zem::winrt
