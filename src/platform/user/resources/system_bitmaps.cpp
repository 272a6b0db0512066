/*
 * Supplies LoadBitmap, which passes a non-null instance on to the library reader and otherwise
 * paints the system's picture on demand. A table maps the picture numbers to the symbols that
 * controls draw, and the sheet of check marks has a painter of its own. Each picture is drawn
 * through a temporary memory DC into a new bitmap, so nothing is cached and every caller gets its
 * own.
 */
#include "platform/user/controls/control.h"
#include "platform/user/controls/control_look.h"
#include "platform/user/resources/library_pictures.h"
#include "platform/user/resources/resources.h"

namespace zem {
namespace {

using user::Symbol;

constexpr int kButtonSize = 18;
// The sheet of marks has 4 columns and 3 rows of these cells, which makes it 56 by 42 pixels.
constexpr int kMarkCell = 14;

struct SymbolBitmap {
  int number;
  Symbol symbol;
  bool isPressed = false;
};

// Old and new numbers share a symbol and so give the same picture; the rows with true show the
// button held down.
constexpr SymbolBitmap kSymbolBitmaps[] = {
    {OBM_CLOSE, Symbol::SystemMenu},         {OBM_OLD_CLOSE, Symbol::SystemMenu},
    {OBM_UPARROW, Symbol::ArrowUp},          {OBM_OLD_UPARROW, Symbol::ArrowUp},
    {OBM_UPARROWD, Symbol::ArrowUp, true},   {OBM_DNARROW, Symbol::ArrowDown},
    {OBM_OLD_DNARROW, Symbol::ArrowDown},    {OBM_DNARROWD, Symbol::ArrowDown, true},
    {OBM_LFARROW, Symbol::ArrowLeft},        {OBM_OLD_LFARROW, Symbol::ArrowLeft},
    {OBM_LFARROWD, Symbol::ArrowLeft, true}, {OBM_RGARROW, Symbol::ArrowRight},
    {OBM_OLD_RGARROW, Symbol::ArrowRight},   {OBM_RGARROWD, Symbol::ArrowRight, true},
    {OBM_REDUCE, Symbol::Minimize},          {OBM_OLD_REDUCE, Symbol::Minimize},
    {OBM_REDUCED, Symbol::Minimize, true},   {OBM_ZOOM, Symbol::Maximize},
    {OBM_OLD_ZOOM, Symbol::Maximize},        {OBM_ZOOMD, Symbol::Maximize, true},
    {OBM_RESTORE, Symbol::Restore},          {OBM_OLD_RESTORE, Symbol::Restore},
    {OBM_RESTORED, Symbol::Restore, true},   {OBM_COMBO, Symbol::ArrowDown},
    {OBM_MNARROW, Symbol::ArrowRight},       {OBM_CHECK, Symbol::Check},
    {OBM_BTNCORNERS, Symbol::RadioRing},     {OBM_SIZE, Symbol::SizeGrip},
    {OBM_BTSIZE, Symbol::SizeGrip},
};

template <typename Painter>
BitmapHandle PaintBitmap(int width, int height, const Painter& paint) {
  // Made to match the screen and not the memory DC, which starts out with a monochrome bitmap and
  // would give another one. The temporary screen DC is released at the end of this statement.
  const BitmapHandle bitmap = CreateCompatibleBitmap(ScopedDc(WindowHandle()), width, height);
  const DcHandle dc = CreateCompatibleDC({});
  SelectObject(dc, bitmap);
  paint(dc, Rect(0, 0, width, height));
  // Deleting the DC before returning means that the caller's bitmap is no longer selected into it.
  DeleteDC(dc);
  return bitmap;
}

/// Rows of check boxes, radio buttons and three-state boxes: off, on, and the two pressed.
void DrawAllMarks(DcHandle dc, const Rect&) {
  using user::CheckState;
  const BrushHandle background = GetSysColorBrush(COLOR_WINDOW);
  for (int column = 0; column < 4; ++column) {
    const auto cell = [&](int row) {
      return Rect::At(column * kMarkCell, row * kMarkCell, kMarkCell, kMarkCell);
    };
    // Columns 0 to 3 are off, on, off pressed and on pressed.
    const bool isOn = column % 2 != 0;
    user::ButtonLook look{.check = isOn ? CheckState::On : CheckState::Off,
                          .isPressed = column >= 2};
    DrawCheckBox(dc, cell(0), background, look);
    DrawRadioButton(dc, cell(1), background, look);
    // Changed only after the first two rows are drawn, so that just the three-state row shows the
    // third state in place of on.
    if (isOn) look.check = CheckState::Undecided;
    DrawCheckBox(dc, cell(2), background, look);
  }
}

}  // namespace

BitmapHandle LoadBitmap(ModuleHandle instance, const ResourceName& name) {
  if (instance) return user::LoadLibraryBitmap(instance, name);
  if (name == OBM_CHECKBOXES) return PaintBitmap(4 * kMarkCell, 3 * kMarkCell, DrawAllMarks);
  for (const SymbolBitmap& row : kSymbolBitmaps) {
    if (name != row.number) continue;
    // Capturing by reference is enough, because PaintBitmap calls the painter before it returns.
    return PaintBitmap(kButtonSize, kButtonSize, [&](DcHandle dc, const Rect& area) {
      DrawSymbolButton(dc, area, row.symbol, {.isPressed = row.isPressed});
    });
  }
  return {};
}

}  // namespace zem
