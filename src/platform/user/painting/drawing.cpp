/*
 * Draws filled, framed and inverted rectangles, focus marks and grayed text by means of block
 * transfers. Brushes and colours are set on the caller's DC through scope objects that last only
 * for the call. The brush functions share one way of resolving system colours, and the focus mark
 * and grayed text share the checker brush and the plain colours that its bits need.
 */
#include "platform/user/drawing.h"

#include "platform/base/constants.h"
#include "platform/gdi/gdi.h"
#include "platform/user/system_look.h"

namespace zem {
namespace {

constexpr ColorRef kBlack = Rgb(0, 0, 0);
constexpr ColorRef kWhite = Rgb(255, 255, 255);
constexpr int kLargestGrayedSide = 4096;

// Raster operations without a name of their own.
constexpr uint32_t kDestinationOrPattern = 0x00FA0089;
constexpr uint32_t kPatternWhereSourceIsBlack = 0x00B8074A;

BrushHandle ResolveBrush(BrushHandle brush) {
  // Small values are system colours plus one, so 1 is colour 0 and a null brush stays distinct.
  const bool isSystemColor = brush && brush.value <= COLOR_ENDCOLORS + 1;
  return isSystemColor ? GetSysColorBrush(brush.value - 1) : brush;
}

bool Blt(DcHandle dc, Rect rect, uint32_t operation) {
  return PatBlt(dc, rect.left, rect.top, rect.Width(), rect.Height(), operation);
}

/// Touches each pixel once, as inverting needs.
bool BltOutline(DcHandle dc, Rect rect, uint32_t operation) {
  if (rect.IsEmpty()) return false;
  // With a side of at most two pixels there is no inside, and separate edges could overlap.
  if (rect.Width() <= 2 || rect.Height() <= 2) return Blt(dc, rect, operation);
  Blt(dc, {rect.left, rect.top, rect.right, rect.top + 1}, operation);
  Blt(dc, {rect.left, rect.bottom - 1, rect.right, rect.bottom}, operation);
  // The sides leave out the corner rows already drawn: a 5 by 4 outline takes 5 + 5 + 2 + 2 = 14
  // pixels.
  Blt(dc, {rect.left, rect.top + 1, rect.left + 1, rect.bottom - 1}, operation);
  return Blt(dc, {rect.right - 1, rect.top + 1, rect.right, rect.bottom - 1}, operation);
}

OwnedObject CheckerBrush() {
  constexpr uint8_t kRows[] = {0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0,
                               0xAA, 0, 0x55, 0, 0xAA, 0, 0x55, 0};
  return OwnedObject(CreatePatternBrush(OwnedObject(CreateBitmap(8, 8, 1, 1, kRows))));
}

/// While it lives, the bits of monochrome patterns and bitmaps are plain black and white.
class PlainColors {
 public:
  explicit PlainColors(DcHandle dc)
      : dc_(dc), text_(SetTextColor(dc, kBlack)), ground_(SetBkColor(dc, kWhite)) {}
  PlainColors(const PlainColors&) = delete;

  ~PlainColors() {
    SetTextColor(dc_, text_);
    SetBkColor(dc_, ground_);
  }

 private:
  DcHandle dc_;
  ColorRef text_;
  ColorRef ground_;
};

}  // namespace

bool FillRect(DcHandle dc, const Rect& rect, BrushHandle brush) {
  brush = ResolveBrush(brush);
  // A handle that is not a brush fails here, before anything is drawn.
  if (!GetObjectAs<LogBrush>(brush)) return false;
  const ScopedSelection selection(dc, brush);
  return Blt(dc, rect, PATCOPY);
}

bool FrameRect(DcHandle dc, const Rect& rect, BrushHandle brush) {
  brush = ResolveBrush(brush);
  if (!GetObjectAs<LogBrush>(brush)) return false;
  const ScopedSelection selection(dc, brush);
  return BltOutline(dc, rect, PATCOPY);
}

void InvertRect(DcHandle dc, const Rect& rect) {
  Blt(dc, rect, DSTINVERT);
}

void DrawFocusRect(DcHandle dc, const Rect& rect) {
  const OwnedObject checker = CheckerBrush();
  const ScopedSelection selection(dc, checker);
  const PlainColors colors(dc);
  // White pattern pixels invert and black ones change nothing, so drawing the same rectangle again
  // removes it.
  BltOutline(dc, rect, PATINVERT);
}

FontHandle FontOf(DcHandle dc) {
  // Selecting a font returns the one before it, so the stock font is selected for a moment and
  // then replaced again.
  const FontHandle font = SelectObject(dc, GetStockObject(SYSTEM_FONT));
  SelectObject(dc, font);
  return font;
}

bool GrayString(DcHandle dc, BrushHandle brush, const std::function<bool(DcHandle)>& output,
                std::string_view text, int x, int y, int width, int height) {
  const Point extent = GetTextExtent(dc, text);
  // A width or height of 0 stands for the text's own extent; negative ones fail below.
  width = std::min<int>(width != 0 ? width : extent.x, kLargestGrayedSide);
  height = std::min<int>(height != 0 ? height : extent.y, kLargestGrayedSide);
  if (width <= 0 || height <= 0) return false;

  const OwnedObject bitmap(CreateBitmap(width, height, 1, 1));
  const MemoryDc stencil(bitmap);
  PatBlt(stencil, 0, 0, width, height, WHITENESS);
  SelectObject(stencil, FontOf(dc));
  // The text is drawn on the stencil first, so if that fails the caller's DC has not been drawn
  // on.
  if (!(output ? output(stencil) : TextOut(stencil, 0, 0, text))) return false;
  const OwnedObject checker = CheckerBrush();
  SelectObject(stencil, checker);
  // Turns the text pixels under the white half of the checker white, which thins the text; the
  // white ground stays as it is.
  PatBlt(stencil, 0, 0, width, height, kDestinationOrPattern);

  const ScopedSelection selection(dc, brush ? ResolveBrush(brush) : GetStockObject(BLACK_BRUSH));
  // The stencil's bits take the DC's text and background colours when copied, and the operation
  // needs them to be pure black and white.
  const PlainColors colors(dc);
  // Black stencil pixels take the brush, and white ones leave what is there.
  return BitBlt(dc, x, y, width, height, stencil, 0, 0, kPatternWhereSourceIsBlack);
}

}  // namespace zem
