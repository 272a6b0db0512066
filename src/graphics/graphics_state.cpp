/*
 * Keeps the drawing attributes of the output DC: its colours, pen and brush. A statement that
 * changes the pen or brush makes a new one, and gOwnTools remembers the last of each, so that
 * objects the program made itself are not deleted along with them. SAVEDC moves the selected tools
 * and gOwnTools to gSavedLevels, and RESTOREDC brings the latest level back.
 */
#include "graphics/graphics_state.h"

#include <vector>

#include "common/error.h"
#include "graphics/arguments.h"
#include "graphics/fill_patterns.h"
#include "graphics/graphics_handlers.h"
#include "graphics/metafiles.h"
#include "platform/base/constants.h"
#include "platform/gdi/gdi.h"
#include "strings/string_stack.h"

namespace zem {

using namespace graphics;

namespace {

// Fill styles are numbered in four ranges. With n patterns, 0 to n - 1 are the patterns, n to n +
// 5 the stock brushes, n + 6 to n + 11 the hatches, and all from n + 12 on are solid.
constexpr int kFirstStockFill = std::size(kFillPatterns);
constexpr int kFirstHatchFill = kFirstStockFill + NULL_BRUSH + 1;
constexpr int kFirstSolidFill = kFirstHatchFill + HS_DIAGCROSS + 1;
constexpr size_t kMaxSavedLevels = 10;

struct Tools {
  PenHandle pen;
  BrushHandle brush;
};

// The two pairs differ when the program has selected a pen or brush of its own making.
struct SavedLevel {
  Tools selected;
  Tools own;
};

uint16_t gLineStyle = PS_SOLID;
int16_t gLineWidth = 1;
/// The pen and the brush that were made here last.
constinit Tools gOwnTools;
constinit std::vector<SavedLevel> gSavedLevels;

// A GDI pen cannot be changed once it is made, so a new style, width or colour takes a new pen
// built from all three.
void ApplyPen() {
  gOwnTools.pen =
      ReplacePen(gOutputDc, {.style = gLineStyle, .width = gLineWidth, .color = gTextColor});
}

void ApplyBrush(BrushHandle brush) {
  gOwnTools.brush = ReplaceObject(gOutputDc, brush);
}

BrushHandle CreateBrushFrom(const FillPattern& pattern) {
  // A bitmap's rows are whole words.
  uint8_t bits[2 * FillPattern().size()] = {};
  // Row 3 goes to byte 6, and byte 7 stays 0 as filler.
  for (size_t row = 0; row < pattern.size(); ++row) bits[2 * row] = pattern[row];
  // The brush does not need the bitmap once it is made, so the temporary may delete it.
  return CreatePatternBrush(OwnedObject(CreateBitmap(8, 8, 1, 1, bits)));
}

BrushHandle CreateFillBrush(int style) {
  // A negative style means pattern 1. Hatched and solid brushes take the drawing colour of this
  // moment, and a later COLOR does not alter them.
  if (style < kFirstStockFill) return CreateBrushFrom(kFillPatterns[style < 0 ? 1 : style]);
  if (style < kFirstHatchFill) return GetStockObject(style - kFirstStockFill);
  if (style < kFirstSolidFill) return CreateHatchBrush(style - kFirstHatchFill, gTextColor);
  return CreateSolidBrush(gTextColor);
}

/// Returns the tools that were selected before.
Tools SelectTools(DcHandle dc, Tools tools) {
  return {SelectObject(dc, tools.pen), SelectObject(dc, tools.brush)};
}

Tools SelectBlackTools(DcHandle dc) {
  return SelectTools(dc, {GetStockObject(BLACK_PEN), GetStockObject(BLACK_BRUSH)});
}

/// What the program made itself it may want to use again.
void DeleteIfOwn(Tools tools, Tools own) {
  // The tools must already be out of their DC, as GDI objects are not to be deleted while
  // selected.
  if (tools.pen == own.pen) DeleteObject(tools.pen);
  if (tools.brush == own.brush) DeleteObject(tools.brush);
}

ColorRef PopIndexColor(Cursors& cursors) {
  // Only the low byte counts: 257 is entry 1.
  return PaletteIndex(static_cast<uint8_t>(cursors.PopLong()));
}

ColorRef PopRgbColor(Cursors& cursors) {
  // The high byte of a colour can mark it as a palette reference, so it is masked out and the
  // number is always plain RGB.
  return static_cast<ColorRef>(cursors.PopLong()) & Rgb(255, 255, 255);
}

template <auto kPopColor>
void Foreground(Cursors& cursors) {
  SetDrawingColor(kPopColor(cursors));
}

template <auto kPopColor>
void Background(Cursors& cursors) {
  SetBkColor(gOutputDc, kPopColor(cursors));
}

void LineStyle(Cursors& cursors) {
  gLineStyle = PopWord(cursors);
  ApplyPen();
}

void LineWidth(Cursors& cursors) {
  gLineWidth = PopWord(cursors);
  ApplyPen();
}

void FillStyle(Cursors& cursors) {
  SetFillStyle(PopWord(cursors));
}

// DEFFILL pattern$
void FillWithPattern(Cursors& cursors) {
  // A string of fewer than 8 characters leaves the remaining rows 0, and characters beyond the
  // eighth are ignored.
  FillPattern pattern{};
  const std::string_view rows = PopStringView(cursors).substr(0, pattern.size());
  std::copy(rows.begin(), rows.end(), pattern.begin());
  ApplyBrush(CreateBrushFrom(pattern));
}

/// The pen and brush are taken out first, or the next COLOR or DEFFILL would delete them.
void SaveDcLevel(Cursors&) {
  if (gSavedLevels.size() == kMaxSavedLevels) RaiseError(ERR_SAVEDC_DEPTH);
  // gOwnTools is emptied, so the new level starts without tools to delete. SaveDC comes after
  // this, and the state that GDI saves then refers only to black stock tools.
  gSavedLevels.push_back({SelectBlackTools(gOutputDc), std::exchange(gOwnTools, {})});
  SaveDC(gOutputDc);
}

void RestoreDcLevel(Cursors&) {
  if (gSavedLevels.empty()) RaiseError(ERR_SAVEDC_DEPTH);
  const SavedLevel level = gSavedLevels.back();
  gSavedLevels.pop_back();
  // The tools made since SAVEDC go first, while gOwnTools still names them. RestoreDC then brings
  // back the black stock tools, and only after it can the saved pen and brush be selected again.
  ReleaseOwnTools(gOutputDc);
  RestoreDC(gOutputDc, -1);
  SelectTools(gOutputDc, level.selected);
  gOwnTools = level.own;
}

}  // namespace

void SetDrawingColor(ColorRef color) {
  // The colour must be stored before ApplyPen, which reads it. The brush stays as it is.
  gTextColor = color;
  ApplyPen();
  SetTextColor(gOutputDc, color);
}

void SetFillStyle(int style) {
  ApplyBrush(CreateFillBrush(style));
}

// Works on gOutputDc, which must therefore be the new window's DC already.
void PrepareNewWindow() {
  SetDrawingColor(Rgb(0, 0, 0));
  SetBkColor(gOutputDc, Rgb(255, 255, 255));
  SetFillStyle(0);
}

void ReleaseOwnTools(DcHandle dc) {
  DeleteIfOwn(SelectBlackTools(dc), gOwnTools);
}

void DeleteDcAndOwnTools(DcHandle dc) {
  // The tools cannot be asked for once the DC is gone, so they are taken out beforehand and put
  // back if DeleteDC refuses.
  const Tools selected = SelectBlackTools(dc);
  if (DeleteDC(dc)) {
    DeleteIfOwn(selected, gOwnTools);
  } else {
    SelectTools(dc, selected);
  }
}

void ResetGraphicsState() {
  EndRecording();
  // No RESTOREDC will come for these levels any more, so their tools are deleted here.
  for (const SavedLevel& level : gSavedLevels) DeleteIfOwn(level.selected, level.own);
  gSavedLevels.clear();
  gTextColor = PaletteIndex(0);
  gLineStyle = PS_SOLID;
  gLineWidth = 1;
}

void graphics::InstallAttributeHandlers(HandlerTable& table) {
  table.Add({
      {TK_COLOR, Foreground<PopIndexColor>},
      {TK_RGBCOLOR, Foreground<PopRgbColor>},
      {TK_COLOR_BACK, Background<PopIndexColor>},
      {TK_RGBCOLOR_BACK, Background<PopRgbColor>},
      {TK_APPLY_PEN, LineStyle},
      {TK_DEFLINE, LineWidth},
      {TK_DEFLINE_SKIP, IgnoreArguments<1>},
      {TK_DEFLINE_SKIP_B, IgnoreArguments<1>},
      {TK_DEFFILL, FillStyle},
      {TK_DEFFILL_PATTERN, FillWithPattern},
      {TK_FILLMODE, CallOnOutput<SetPolyFillMode, 1>},
      {TK_GRAPHMODE, CallOnOutput<SetROP2, 1>},
      {TK_GRAPHMODE_BK, CallOnOutput<SetBkMode, 1>},
      {TK_SAVEDC, SaveDcLevel},
      {TK_RESTOREDC, RestoreDcLevel},
      {TK_SCREEN, IgnoreArguments<1>},
      {TK_SETCOLOR, IgnoreArguments<4>},
      {TK_BOUNDARY, IgnoreArguments<3>},
  });
}

}  // namespace zem
