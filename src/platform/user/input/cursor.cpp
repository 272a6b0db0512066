/*
 * Keeps the pointer's shape, show count, position and confinement in one record, and tells the
 * host when what is visible changes. Positions come in from the input queue through
 * FollowHostPointer, which confines them. A program's SetCursorPos takes the same way through the
 * queue, so a moved pointer also yields a mouse message.
 */
#include "platform/user/cursor.h"

#include "platform/base/constants.h"
#include "platform/user/host_link.h"
#include "platform/user/housekeeping.h"
#include "platform/user/icon_image.h"
#include "platform/user/icons.h"
#include "platform/user/input/input_queue.h"
#include "platform/user/input/mouse_routing.h"

namespace zem {

using namespace user;

namespace {

constexpr uint32_t kOpaque = 0xFF000000;

struct Cursor {
  CursorHandle shape;
  bool isUsual = false;  ///< The desktop chose the shape, and no program.
  // The pointer is visible from 0 upwards, so each hiding call needs a showing one to undo it.
  int showCount = 0;
  Point position;
  std::optional<Rect> confinement;
};

Cursor gCursor;

/// The host cannot invert what lies under the pointer; such pixels are black.
uint32_t HostColor(const IconPixel& pixel) {
  if (pixel.kind == IconPixel::Kind::Clear) return 0;
  if (pixel.kind == IconPixel::Kind::Inverting) return kOpaque;
  // A ColorRef has red in its low byte and the host wants it in the third, so red and blue change
  // places: Rgb(255, 128, 0) becomes 0xFFFF8000.
  return kOpaque | (pixel.color & 0xFF) << 16 | (pixel.color & 0xFF00) | pixel.color >> 16;
}

void UpdateHostPointer() {
  if (gHost == nullptr) return;
  const IconImage* const image = gCursor.showCount >= 0 ? FindIconImage(gCursor.shape) : nullptr;
  // A hidden pointer, no shape and a shape that is gone all end as an empty image.
  if (image == nullptr) return gHost->SetPointerImage({});
  std::vector<uint32_t> pixels(image->pixels.size());
  std::transform(image->pixels.begin(), image->pixels.end(), pixels.begin(), HostColor);
  gHost->SetPointerImage({image->width, image->height, image->hotSpot, pixels});
}

Point Confined(Point point) {
  // The desktop has the last word, so a confinement that lies off the screen cannot take the
  // pointer there.
  return NearestWithin(Desktop().rect,
                       gCursor.confinement ? NearestWithin(*gCursor.confinement, point) : point);
}

}  // namespace

Point user::NearestWithin(Rect area, Point point) {
  // The right and bottom edges are outside: with edges 0 and 640, 700 becomes 639. For an empty
  // area the outer max gives its left and top.
  return {std::max<int>(area.left, std::min<int>(point.x, area.right - 1)),
          std::max<int>(area.top, std::min<int>(point.y, area.bottom - 1))};
}

void user::SetUsualCursor(CursorHandle cursor) {
  // Null asks for the arrow, but only in place of a shape that the desktop chose; a program's own
  // shape stays.
  if (!cursor && !gCursor.isUsual) return;
  SetCursor(cursor ? cursor : LoadCursor({}, IDC_ARROW));
  // Must follow SetCursor, which clears the mark.
  gCursor.isUsual = true;
}

Point user::FollowHostPointer(Point position) {
  return gCursor.position = Confined(position);
}

Point user::CursorPosition() {
  return gCursor.position;
}

void user::ResetCursor() {
  gCursor = {};
}

CursorHandle SetCursor(CursorHandle cursor) {
  if (cursor && FindIconImage(cursor) == nullptr) return {};
  gCursor.isUsual = false;
  const CursorHandle former = std::exchange(gCursor.shape, cursor);
  if (former != cursor) UpdateHostPointer();
  return former;
}

int ShowCursor(bool show) {
  const bool wasShown = gCursor.showCount >= 0;
  gCursor.showCount = std::clamp<int>(gCursor.showCount + (show ? 1 : -1), INT16_MIN, INT16_MAX);
  // The host hears only of a step between -1 and 0.
  if (wasShown != (gCursor.showCount >= 0)) UpdateHostPointer();
  return gCursor.showCount;
}

Point GetCursorPos() {
  ServeFrameIfDue();
  return gCursor.position;
}

void SetCursorPos(int x, int y) {
  if (gHost == nullptr) return;
  QueueInput({.kind = HostEvent::Kind::MouseMove, .position = {x, y}});
  // Queueing has confined the position, so the host gets that one and not the caller's x and y.
  gHost->MovePointer(gCursor.position);
}

void ClipCursor(std::optional<Rect> screenRect) {
  gCursor.confinement = screenRect;
  const Point confined = Confined(gCursor.position);
  if (confined != gCursor.position) SetCursorPos(confined.x, confined.y);
}

}  // namespace zem
