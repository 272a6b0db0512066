/*
 * Offers the operations of Rect under the names and parameter order of the Windows rectangle
 * functions, each a thin wrapper that keeps no state.
 */
#pragma once

// The rectangle functions that programs call. C++ code has the members of Rect.

#include "platform/base/geometry.h"

namespace zem {

inline void SetRect(Rect& rect, int left, int top, int right, int bottom) {
  rect = {left, top, right, bottom};
}

inline void SetRectEmpty(Rect& rect) {
  rect = {};
}

inline void CopyRect(Rect& to, const Rect& from) {
  to = from;
}

inline void OffsetRect(Rect& rect, int dx, int dy) {
  rect = rect.Moved({dx, dy});
}

inline void InflateRect(Rect& rect, int dx, int dy) {
  rect = rect.Inflated(dx, dy);
}

// The result is stored even when it is empty, and the return value is false then. It may be the
// same object as a or b, since the new value is complete before it is assigned.
inline bool IntersectRect(Rect& result, const Rect& a, const Rect& b) {
  result = a.Intersected(b);
  return !result.IsEmpty();
}

inline bool UnionRect(Rect& result, const Rect& a, const Rect& b) {
  result = a.United(b);
  return !result.IsEmpty();
}

inline bool EqualRect(const Rect& a, const Rect& b) {
  return a == b;
}

inline bool IsRectEmpty(const Rect& rect) {
  return rect.IsEmpty();
}

inline bool PtInRect(const Rect& rect, Point point) {
  return rect.Contains(point);
}

}  // namespace zem
