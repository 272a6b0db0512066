#pragma once

// Points, rectangles and colours, in the layout that programs see.

#include <algorithm>
#include <cstdint>

#include "platform/base/bytes.h"

namespace zem {

/// Coordinates are 16 bits wide; the constructors take ints and keep their low words.
struct Point {
  int16_t x = 0;
  int16_t y = 0;

  constexpr Point() = default;
  constexpr Point(int xValue, int yValue)
      : x(static_cast<int16_t>(xValue)), y(static_cast<int16_t>(yValue)) {}

  /// From and to the form of a message parameter: x in the low word.
  static constexpr Point Unpack(uint32_t packed) { return {LowWord(packed), HighWord(packed)}; }
  constexpr uint32_t Pack() const { return MakeLong(x, y); }

  friend constexpr bool operator==(Point, Point) = default;
  friend constexpr Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
  constexpr Point operator-() const { return {-x, -y}; }
};
static_assert(sizeof(Point) == 4);

/// The right and bottom edges are not a part of it.
struct Rect {
  int16_t left = 0;
  int16_t top = 0;
  int16_t right = 0;
  int16_t bottom = 0;

  constexpr Rect() = default;
  constexpr Rect(int x1, int y1, int x2, int y2)
      : left(static_cast<int16_t>(x1)),
        top(static_cast<int16_t>(y1)),
        right(static_cast<int16_t>(x2)),
        bottom(static_cast<int16_t>(y2)) {}

  static constexpr Rect At(int x, int y, int width, int height) {
    return {x, y, x + width, y + height};
  }

  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
  constexpr Point TopLeft() const { return {left, top}; }
  constexpr bool IsEmpty() const { return right <= left || bottom <= top; }

  constexpr bool Contains(Point point) const {
    return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
  }

  constexpr Rect Moved(Point by) const {
    return {left + by.x, top + by.y, right + by.x, bottom + by.y};
  }

  constexpr Rect Inflated(int dx, int dy) const {
    return {left - dx, top - dy, right + dx, bottom + dy};
  }

  /// All zeros if the two do not overlap.
  constexpr Rect Intersected(Rect other) const {
    const Rect common(std::max(left, other.left), std::max(top, other.top),
                      std::min(right, other.right), std::min(bottom, other.bottom));
    return common.IsEmpty() ? Rect() : common;
  }

  constexpr Rect United(Rect other) const {
    if (IsEmpty()) return other.IsEmpty() ? Rect() : other;
    if (other.IsEmpty()) return *this;
    return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
            std::max(bottom, other.bottom)};
  }

  friend constexpr bool operator==(Rect, Rect) = default;
};
static_assert(sizeof(Rect) == 8);

/// Red in the lowest byte, then green and blue. A top byte of 1 makes the low word a palette
/// index, and one of 2 asks for the nearest entry of the palette.
using ColorRef = uint32_t;

constexpr ColorRef Rgb(uint8_t red, uint8_t green, uint8_t blue) {
  return ColorRef{red} | ColorRef{green} << 8 | ColorRef{blue} << 16;
}

}  // namespace zem
