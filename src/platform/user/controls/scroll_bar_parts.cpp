/*
 * Works out where the parts of a scroll bar lie and converts between thumb offsets and scroll
 * positions. The constructor does the whole layout from a rectangle and a state, and the methods
 * only read it, so a geometry does not follow later changes of the state. Offsets run along the
 * bar; the direction matters only where rectangles or points come in or go out.
 */
#include "platform/user/controls/scroll_bar_parts.h"

#include "platform/base/constants.h"
#include "platform/user/system_look.h"

namespace zem::user {
namespace {

constexpr int kShortestThumb = 8;

// Rounds to the nearest for parts that are not negative: 2 of 3 shares of 100 give (200 + 1) / 3 =
// 67. The product is taken in 64 bits, and an empty whole gives 0 instead of a division by zero.
int RoundedShare(int part, int whole, int of) {
  return whole <= 0 ? 0 : static_cast<int>((int64_t{part} * of + whole / 2) / whole);
}

}  // namespace

ScrollGeometry::ScrollGeometry(const Rect& area, bool isVertical, const ScrollState& state)
    : area_(area),
      isVertical_(isVertical),
      minimum_(state.minimum),
      span_(state.maximum - state.minimum),
      length_(std::max(isVertical ? area.Height() : area.Width(), 0)),
      arrow_(std::min(GetSystemMetrics(isVertical ? SM_CYVSCROLL : SM_CXHSCROLL), length_ / 2)) {
  const int track = length_ - 2 * arrow_;
  const int usualThumb = GetSystemMetrics(isVertical ? SM_CYVTHUMB : SM_CXHTHUMB);
  // On a short bar the thumb shrinks, so that it still has a way to go.
  thumbLength_ = std::min(usualThumb, track * 2 / 3);
  // With arrows of 17, a bar of 44 has a track of 10; the thumb would get 6 and therefore
  // vanishes.
  if (thumbLength_ < kShortestThumb) thumbLength_ = 0;
  travel_ = track - thumbLength_;
  thumb_ = ClampThumb(state.draggedThumb.value_or(
      arrow_ + RoundedShare(state.position - minimum_, span_, travel_)));
}

Rect ScrollGeometry::RectOf(ScrollPart part) const {
  // A part reaches from its own edge to the next one, by its order in ScrollPart. The doubled last
  // edge gives None an empty rectangle.
  const int edges[] = {0,       arrow_, thumb_, thumb_ + thumbLength_, length_ - arrow_,
                       length_, length_};
  const int from = edges[static_cast<int>(part)];
  const int to = edges[static_cast<int>(part) + 1];
  if (isVertical_) return {area_.left, area_.top + from, area_.right, area_.top + to};
  return {area_.left + from, area_.top, area_.left + to, area_.bottom};
}

ScrollPart ScrollGeometry::PartAt(Point point) const {
  using enum ScrollPart;
  for (const ScrollPart part : {LineUp, PageUp, Thumb, PageDown, LineDown}) {
    if (RectOf(part).Contains(point)) return part;
  }
  return None;
}

int ScrollGeometry::OffsetOf(Point point) const {
  return isVertical_ ? point.y - area_.top : point.x - area_.left;
}

int ScrollGeometry::ClampThumb(int offset) const {
  return std::clamp(offset, arrow_, arrow_ + travel_);
}

int ScrollGeometry::PositionOfThumb(int offset) const {
  // With a travel of 50 and the range 0 to 100, a thumb 10 pixels past the arrow stands for 20.
  // Without travel the result is the minimum.
  return minimum_ + RoundedShare(ClampThumb(offset) - arrow_, travel_, span_);
}

}  // namespace zem::user
