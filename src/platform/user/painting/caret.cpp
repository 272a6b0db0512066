/*
 * Holds the state of the single caret: its window, shape, position and hide count. Nothing is
 * drawn here; CurrentCaretImage works out on request which screen pixels are to be inverted, using
 * the clock for the blinking. A caret without a window counts as none, but its position stays and
 * passes to the next one created, until ResetCaret clears it.
 */
#include "platform/user/caret.h"

#include "platform/gdi/gdi.h"
#include "platform/user/desktop.h"
#include "platform/user/housekeeping.h"
#include "platform/user/painting/caret_image.h"
#include "platform/user/painting/layers.h"

namespace zem {
namespace {

constexpr int kDefaultBlinkMilliseconds = 530;
/// A patterned caret is kept pixel by pixel, so it is cut to this size.
constexpr int kLargestPatternSide = 128;

struct Caret {
  WindowHandle window;
  Region shape;
  Point position;
  int hiddenCount = 0;
  uint32_t litSince = 0;
};

Caret gCaret;
int gBlinkMilliseconds = kDefaultBlinkMilliseconds;

Region PatternOf(int width, int height, auto isLit) {
  std::vector<Rect> pixels;
  for (int y = 0; y < std::min(height, kLargestPatternSide); ++y) {
    for (int x = 0; x < std::min(width, kLargestPatternSide); ++x) {
      if (isLit(x, y)) pixels.push_back(Rect::At(x, y, 1, 1));
    }
  }
  return Region(std::span<const Rect>(pixels));
}

Region ShapeOfBitmap(BitmapHandle bitmap) {
  const BitmapRecord size = GetObjectAs<BitmapRecord>(bitmap).value_or(BitmapRecord{});
  const MemoryDc dc(bitmap);
  // Black pixels of the bitmap leave the screen alone; all others invert it.
  return PatternOf(size.width, size.height, [&](int x, int y) { return GetPixel(dc, x, y) != 0; });
}

Region ShapeOf(BitmapHandle bitmap, int width, int height) {
  if (!bitmap) return Rect(0, 0, width, height);
  if (bitmap != kGrayCaret) return ShapeOfBitmap(bitmap);
  return PatternOf(width, height, [](int x, int y) { return (x + y) % 2 == 0; });
}

bool HasCaret(WindowHandle window) {
  // A null window stands for whichever window has the caret.
  return gCaret.window && (!window || window == gCaret.window);
}

bool IsLit() {
  // Zero means a steady caret, and must not reach the division below.
  if (gBlinkMilliseconds == 0) return true;
  // At 530 milliseconds the caret is lit from 0 to 529 after litSince and dark from 530 to 1059.
  return (GetTickCount() - gCaret.litSince) / gBlinkMilliseconds % 2 == 0;
}

}  // namespace

void CreateCaret(WindowHandle window, BitmapHandle bitmap, int width, int height) {
  if (!user::WindowOf(window)) return;
  // The count starts at 1, so a new caret stays hidden until ShowCaret is called.
  gCaret = {window, ShapeOf(bitmap, std::max(width, 1), std::max(height, 1)), gCaret.position, 1};
}

void DestroyCaret() {
  gCaret.window = {};
}

void ShowCaret(WindowHandle window) {
  if (!HasCaret(window) || gCaret.hiddenCount == 0) return;
  // Hiding nests, and only the call that brings the count to 0 shows the caret, starting with a
  // lit phase.
  if (--gCaret.hiddenCount == 0) gCaret.litSince = GetTickCount();
}

void HideCaret(WindowHandle window) {
  if (HasCaret(window) && gCaret.hiddenCount < INT16_MAX) ++gCaret.hiddenCount;
}

void SetCaretPos(int x, int y) {
  // Setting the same position again does not restart the blinking.
  if (!gCaret.window || gCaret.position == Point(x, y)) return;
  gCaret.position = {x, y};
  gCaret.litSince = GetTickCount();
}

Point GetCaretPos() {
  return gCaret.position;
}

void SetCaretBlinkTime(int milliseconds) {
  // Only the low 16 bits are kept, so the time is never negative: -1 becomes 65535.
  gBlinkMilliseconds = static_cast<uint16_t>(milliseconds);
}

int GetCaretBlinkTime() {
  return gBlinkMilliseconds;
}

namespace user {

CaretImage CurrentCaretImage() {
  const WindowRef window = WindowOf(gCaret.window);
  if (!window || gCaret.hiddenCount > 0 || !IsLit()) return {};
  const Window& layer = LayerOf(*window);
  // Shape and visible region are both moved to screen coordinates before they are intersected.
  return {layer.handle, gCaret.shape.Moved(ClientOrigin(*window) + gCaret.position) &
                            VisibleRegion(*window, WindowArea::Client).Moved(WindowOrigin(layer))};
}

void ScrollCaret(WindowHandle window, Rect area, Point by) {
  if (HasCaret(window) && area.Contains(gCaret.position)) gCaret.position = gCaret.position + by;
}

void ForgetCaretOf(WindowHandle window) {
  if (gCaret.window == window) DestroyCaret();
}

void ResetCaret() {
  gCaret = {};
  gBlinkMilliseconds = kDefaultBlinkMilliseconds;
}

}  // namespace user
}  // namespace zem
