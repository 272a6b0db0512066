/*
 * Creates, aims and destroys the DCs of windows, and scrolls pixels on a DC's surface. Destroying
 * and aiming pass through FindWindowDc, so they silently ignore other kinds of DC, whereas
 * ScrollPixels accepts any. Scrolling works on regions in surface coordinates and converts only
 * its result to device coordinates.
 */
#include "platform/gdi/window_dc.h"

#include "platform/gdi/device/context.h"

namespace zem {

using namespace gdi;

namespace {

Dc* FindWindowDc(DcHandle handle) {
  Dc* dc = Find<Dc>(handle);
  return dc != nullptr && dc->type == DcKind::Window ? dc : nullptr;
}

Region VisiblePart(const Dc& dc, std::optional<Rect> area) {
  const Rect bounds = dc.GetCanvas().Bounds();
  return dc.Drawable() & (area ? dc.ToSurface(*area).ClippedTo(bounds) : bounds);
}

/// Fills `target` with the pixels that lie `step` before it.
void MovePixels(Surface& surface, const Region& target, Point step) {
  if (target.IsRectangle()) {
    return surface.Copy(target.Bounds().TopLeft(), surface, target.Bounds().Moved(-step));
  }
  // Rectangles must not overwrite what others are still to read: start at the leading edge.
  std::vector<Rect> rects(target.Rects().begin(), target.Rects().end());
  // With a step of 10 down, the rectangle at top 10 reads the rows at 0, so it must be copied
  // before the one at top 0 overwrites them.
  std::sort(rects.begin(), rects.end(), [step](Rect a, Rect b) {
    if (a.top != b.top) return step.y > 0 ? a.top > b.top : a.top < b.top;
    return step.x > 0 ? a.left > b.left : a.left < b.left;
  });
  for (Rect rect : rects) surface.Copy(rect.TopLeft(), surface, rect.Moved(-step));
}

}  // namespace

DcHandle CreateWindowDc(DcTarget target) {
  return RegisterDc(std::make_shared<Dc>(DcKind::Window, std::move(target)));
}

void DestroyWindowDc(DcHandle handle) {
  if (Dc* dc = FindWindowDc(handle)) Unregister(*dc);
}

void AimWindowDc(DcHandle handle, DcTarget target) {
  if (Dc* dc = FindWindowDc(handle)) dc->Aim(std::move(target));
}

std::optional<Region> ScrollPixels(DcHandle handle, int dx, int dy, std::optional<Rect> scroll,
                                   std::optional<Rect> clip) {
  const Dc* dc = Find<Dc>(handle);
  if (dc == nullptr) return std::nullopt;
  const Spot distance = dc->state.mapping.SizeToDevice({dx, dy});
  const Point step = Saturate(distance);
  const Region changeable = VisiblePart(*dc, clip);
  const Region source = VisiblePart(*dc, scroll) & changeable;
  const Region filled = source.Moved(step) & changeable;
  if (!filled.IsEmpty()) MovePixels(*dc->Target().surface, filled, step);

  // If 100 visible rows move up by 10 with no rectangles given, rows 0 to 89 are filled and rows
  // 90 to 99 are returned. With a scroll rectangle, its whole destination counts, even where the
  // source was hidden, because those pixels could not be copied.
  const Region affected =
      scroll ? source | (changeable & dc->ToSurface(*scroll).Moved(distance).ClippedTo(kWholePlane))
             : changeable;
  return (affected - filled).Moved(-dc->Target().origin);
}

}  // namespace zem
