// The drawing layer on a surface of the desktop's size, beside memset and memcpy over as many
// pixels.

#include <benchmark/benchmark.h>

#include "platform/base/constants.h"
#include "platform/gdi/gdi.h"

namespace zem {
namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// The surface is declared before the device context because the initialiser of dc uses it; members
// are initialised in that order.
struct Window {
  ~Window() { DestroyWindowDc(dc); }

  std::shared_ptr<Surface> surface = std::make_shared<Surface>(kWidth, kHeight, kWhitePixel);
  DcHandle dc = CreateWindowDc({.surface = surface, .visible = surface->Bounds()});
};

// Times one drawing operation. The hatch brush is selected once, outside the timed loop, for the
// operations that paint with the current brush. The surfaces are not reset in between, so each
// pass draws over what the last one left.
void Drawing(benchmark::State& state, void (*draw)(const Window& window, const Window& other)) {
  const Window window;
  const Window other;
  const OwnedObject hatch(CreateHatchBrush(HS_DIAGCROSS, Rgb(255, 0, 0)));
  SelectObject(window.dc, hatch);
  for (auto _ : state) {
    draw(window, other);
    // Makes the compiler treat the pixels as read, so that it cannot drop the writes.
    benchmark::ClobberMemory();
  }
}

// One call covers 1024 * 768 = 786,432 bytes from the first row on, which relies on one byte per
// pixel and on rows without gaps.
BENCHMARK_CAPTURE(Drawing, Memset, [](const Window& window, const Window&) {
  std::memset(window.surface->Row(0), 7, kWidth * kHeight);
});
BENCHMARK_CAPTURE(Drawing, SolidFill, [](const Window& window, const Window&) {
  PatBlt(window.dc, 0, 0, kWidth, kHeight, BLACKNESS);
});
BENCHMARK_CAPTURE(Drawing, PatternFill, [](const Window& window, const Window&) {
  PatBlt(window.dc, 0, 0, kWidth, kHeight, PATCOPY);
});
BENCHMARK_CAPTURE(Drawing, Memcpy, [](const Window& window, const Window& other) {
  std::memcpy(window.surface->Row(0), other.surface->Row(0), kWidth * kHeight);
});
BENCHMARK_CAPTURE(Drawing, Copy, [](const Window& window, const Window& other) {
  BitBlt(window.dc, 0, 0, kWidth, kHeight, other.dc, 0, 0, SRCCOPY);
});
BENCHMARK_CAPTURE(Drawing, Scroll, [](const Window& window, const Window&) {
  ScrollPixels(window.dc, 0, -16, {}, {});
});
BENCHMARK_CAPTURE(Drawing, FloodFill, [](const Window& window, const Window&) {
  FloodFill(window.dc, 1, 1, Rgb(0, 0, 0));
});
BENCHMARK_CAPTURE(Drawing, Pixel, [](const Window& window, const Window&) {
  SetPixel(window.dc, 5, 5, PaletteIndex(1));
});
// LineTo moves the current position to its end point, so each pass has to go back to the start
// first.
BENCHMARK_CAPTURE(Drawing, LineOf100Pixels, [](const Window& window, const Window&) {
  MoveTo(window.dc, 0, 0);
  LineTo(window.dc, 100, 60);
});
BENCHMARK_CAPTURE(Drawing, TextOf10Characters, [](const Window& window, const Window&) {
  TextOut(window.dc, 5, 5, "Hello 1234");
});

}  // namespace
}  // namespace zem
