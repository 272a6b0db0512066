#pragma once

// Device contexts of windows, update regions and scrolling. A missing rectangle or a null region
// means the whole client area.

#include <optional>

#include "platform/base/geometry.h"
#include "platform/base/handles.h"

namespace zem {

struct PaintStruct {
  DcHandle dc;
  uint16_t mustErase = 0;
  Rect area;
  uint8_t reserved[20] = {};
};
static_assert(sizeof(PaintStruct) == 32);

/// The null window is the screen.
DcHandle GetDC(WindowHandle window);
DcHandle GetWindowDC(WindowHandle window);
bool ReleaseDC(WindowHandle window, DcHandle dc);

DcHandle BeginPaint(WindowHandle window, PaintStruct& paint);
void EndPaint(WindowHandle window, const PaintStruct& paint);

/// GetDC, released at the end of the scope.
class ScopedDc {
 public:
  enum class Area { Client, WholeWindow };

  explicit ScopedDc(WindowHandle window, Area area = Area::Client)
      : window_(window), dc_(area == Area::Client ? GetDC(window) : GetWindowDC(window)) {}
  ScopedDc(const ScopedDc&) = delete;
  ~ScopedDc() { ReleaseDC(window_, dc_); }

  operator DcHandle() const { return dc_; }

 private:
  WindowHandle window_;
  DcHandle dc_;
};

/// BeginPaint, ended at the end of the scope.
class ScopedPaint {
 public:
  explicit ScopedPaint(WindowHandle window) : window_(window) { BeginPaint(window, paint_); }
  ScopedPaint(const ScopedPaint&) = delete;
  ~ScopedPaint() { EndPaint(window_, paint_); }

  operator DcHandle() const { return paint_.dc; }
  Rect Area() const { return paint_.area; }

 private:
  WindowHandle window_;
  PaintStruct paint_;
};

// For the two Rect functions, the null window is all windows and the rectangle is the screen's.
void InvalidateRect(WindowHandle window, std::optional<Rect> rect, bool erase);
void InvalidateRgn(WindowHandle window, RegionHandle region, bool erase);
void ValidateRect(WindowHandle window, std::optional<Rect> rect);
void ValidateRgn(WindowHandle window, RegionHandle region);

bool GetUpdateRect(WindowHandle window, Rect& rect, bool erase);
int GetUpdateRgn(WindowHandle window, RegionHandle region, bool erase);
int ExcludeUpdateRgn(DcHandle dc, WindowHandle window);

/// Sends WM_PAINT at once to the window and its children, as far as they need it.
void UpdateWindow(WindowHandle window);

/// Without a rectangle to scroll, the children move too.
void ScrollWindow(WindowHandle window, int dx, int dy, std::optional<Rect> scroll,
                  std::optional<Rect> clip);
bool ScrollDC(DcHandle dc, int dx, int dy, std::optional<Rect> scroll, std::optional<Rect> clip,
              RegionHandle uncovered, Rect& uncoveredBox);

}  // namespace zem
