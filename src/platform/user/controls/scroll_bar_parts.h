#pragma once

// What a scroll bar is made of, be it a control or a part of a frame.

#include <optional>

#include "platform/base/geometry.h"
#include "platform/base/handles.h"

namespace zem::user {

/// In their order along the bar.
enum class ScrollPart { LineUp, PageUp, Thumb, PageDown, LineDown, None };

struct ScrollState {
  int minimum = 0;
  int maximum = 0;
  int position = 0;
  ScrollPart pressed = ScrollPart::None;
  std::optional<int> draggedThumb;  ///< Its offset, while it follows the mouse.
};

/// Where the parts lie. An offset counts from the top or left end of the bar.
class ScrollGeometry {
 public:
  ScrollGeometry(const Rect& area, bool isVertical, const ScrollState& state);

  const Rect& Area() const { return area_; }
  bool IsVertical() const { return isVertical_; }
  Rect RectOf(ScrollPart part) const;
  ScrollPart PartAt(Point point) const;

  int OffsetOf(Point point) const;
  int ThumbOffset() const { return thumb_; }
  int ClampThumb(int offset) const;
  int PositionOfThumb(int offset) const;

 private:
  Rect area_;
  bool isVertical_;
  int minimum_;
  int span_;
  int length_;
  int arrow_;
  int thumbLength_;
  int travel_;
  int thumb_;
};

/// One bar of one window. The window may go at any message, so nothing of it is held.
struct ScrollBarRef {
  WindowHandle window;
  int bar;

  /// Null if the window is gone or `bar` names none.
  ScrollState* State() const;

  /// In window coordinates for a frame's bar, in client coordinates for a control.
  ScrollGeometry Geometry() const;
  Point FromScreen(Point point) const;

  void Paint(DcHandle dc) const;
  void Redraw() const;

  /// Sends WM_HSCROLL or WM_VSCROLL to the window, or to the control's parent.
  void Report(int code, int position = 0) const;

  /// Follows the mouse until its button is released.
  void Track(Point screenPoint) const;
};

bool IsScrollBarControl(WindowHandle window);
void DiscardAllScrollBars();

}  // namespace zem::user
