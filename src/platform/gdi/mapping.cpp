/*
 * Keeps the window and viewport of a device context, by which logical points become device points
 * and back. Setters fetch the context through BeginCall with the matching metafile function, then
 * change one Point of the mapping through a member pointer; getters read it the same way. The map
 * mode decides whether extents may be changed, and under MM_ISOTROPIC a change of either extent
 * can shrink the viewport as well.
 */
#include "platform/gdi/mapping.h"

#include "platform/gdi/device/context.h"

namespace zem {

using namespace gdi;

namespace {

using Field = Point Mapping::*;

/// The units of the fixed modes from MM_LOMETRIC on, in an inch.
constexpr int kUnitsPerInch[] = {254, 2540, 100, 1000, 1440};

// Takes MM_TEXT or one of the five modes in the table; MM_ISOTROPIC would index past its end. The
// viewport's negative height makes logical y grow upwards. With 100 units and 96 dots to the inch,
// the extents are (100, 100) and (96, -96), so y = 100 lies 96 dots above the origin. The origins
// stay as they are.
void SetFixedScale(Dc& dc, int mode) {
  Mapping& mapping = dc.state.mapping;
  if (mode == MM_TEXT) {
    mapping.windowExtent = mapping.viewportExtent = {1, 1};
    return;
  }
  const int units = kUnitsPerInch[mode - MM_LOMETRIC];
  mapping.windowExtent = {units, units};
  mapping.viewportExtent = {dc.DotsPerInch(), -dc.DotsPerInch()};
}

/// Shrinks the viewport along the axis with the larger scale.
void MakeIsotropic(Mapping& mapping) {
  // The absolute value of -32768 does not fit in 16 bits, hence the saturation.
  const Point window(Saturate(std::abs(mapping.windowExtent.x)),
                     Saturate(std::abs(mapping.windowExtent.y)));
  // Clamping to both sides keeps the extent's sign, and a limit of at least 1 keeps it from
  // becoming zero.
  const auto shrink = [](int16_t& extent, int limit) {
    limit = std::max(limit, 1);
    extent = static_cast<int16_t>(std::clamp<int>(extent, -limit, limit));
  };
  Point& viewport = mapping.viewportExtent;
  // Compares viewport / window of both axes without dividing. With a window of (100, 100) and a
  // viewport of (200, -50), 20000 > 5000, so x is limited to 50 * 100 / 100 and the viewport
  // becomes (50, -50).
  if (std::abs(viewport.x) * window.y > std::abs(viewport.y) * window.x) {
    shrink(viewport.x, Scale(std::abs(viewport.y), window.x, window.y));
  } else {
    shrink(viewport.y, Scale(std::abs(viewport.x), window.y, window.x));
  }
}

Point Read(DcHandle handle, Field field) {
  const Dc* dc = Find<Dc>(handle);
  return dc != nullptr ? dc->state.mapping.*field : Point();
}

Point ChangeOrigin(Dc* dc, Field field, Point origin) {
  return dc != nullptr ? std::exchange(dc->state.mapping.*field, origin) : Point();
}

Point ChangeExtent(Dc* dc, Field field, Point extent) {
  if (dc == nullptr || extent.x == 0 || extent.y == 0) return {};
  Mapping& mapping = dc->state.mapping;
  const Point previous = mapping.*field;
  if (mapping.mode >= MM_ISOTROPIC) mapping.*field = extent;
  // This only shrinks the viewport, so one that was cut down for an earlier window extent does not
  // grow back when the window changes. The viewport has to be set again for that.
  if (mapping.mode == MM_ISOTROPIC) MakeIsotropic(mapping);
  return previous;
}

Point ScaleExtent(DcHandle handle, int function, Field field, Point times, Point over) {
  if (over.x == 0 || over.y == 0) return {};
  const Point extent = Read(handle, field);
  // Multiplies before dividing, to lose less: 100 * 2 / 3 is 66. A result that is cut to zero,
  // such as 1 * 1 / 2, is then refused by ChangeExtent.
  const Point scaled = Saturate({extent.x * times.x / over.x, extent.y * times.y / over.y});
  return ChangeExtent(BeginCall(handle, function, {times.x, over.x, times.y, over.y}), field,
                      scaled);
}

}  // namespace

int SetMapMode(DcHandle handle, int mode) {
  if (mode < MM_TEXT || mode > MM_ANISOTROPIC) return 0;
  Dc* dc = BeginCall(handle, META_SETMAPMODE, {mode});
  if (dc == nullptr) return 0;
  const int previous = std::exchange(dc->state.mapping.mode, mode);
  // MM_ANISOTROPIC goes on with the extents of the mode before it. Choosing the current mode again
  // also leaves them alone, so extents set under MM_ISOTROPIC survive. On entry, MM_ISOTROPIC
  // borrows the scale of MM_LOMETRIC.
  if (mode != MM_ANISOTROPIC && mode != previous) {
    SetFixedScale(*dc, mode == MM_ISOTROPIC ? MM_LOMETRIC : mode);
  }
  return previous;
}

int GetMapMode(DcHandle handle) {
  const Dc* dc = Find<Dc>(handle);
  return dc != nullptr ? dc->state.mapping.mode : 0;
}

Point SetWindowOrg(DcHandle dc, int x, int y) {
  return ChangeOrigin(BeginCall(dc, META_SETWINDOWORG, {x, y}), &Mapping::windowOrigin, {x, y});
}

Point OffsetWindowOrg(DcHandle dc, int dx, int dy) {
  return ChangeOrigin(BeginCall(dc, META_OFFSETWINDOWORG, {dx, dy}), &Mapping::windowOrigin,
                      GetWindowOrg(dc) + Point(dx, dy));
}

Point GetWindowOrg(DcHandle dc) {
  return Read(dc, &Mapping::windowOrigin);
}

Point SetViewportOrg(DcHandle dc, int x, int y) {
  return ChangeOrigin(BeginCall(dc, META_SETVIEWPORTORG, {x, y}), &Mapping::viewportOrigin, {x, y});
}

Point OffsetViewportOrg(DcHandle dc, int dx, int dy) {
  return ChangeOrigin(BeginCall(dc, META_OFFSETVIEWPORTORG, {dx, dy}), &Mapping::viewportOrigin,
                      GetViewportOrg(dc) + Point(dx, dy));
}

Point GetViewportOrg(DcHandle dc) {
  return Read(dc, &Mapping::viewportOrigin);
}

Point SetWindowExt(DcHandle dc, int x, int y) {
  return ChangeExtent(BeginCall(dc, META_SETWINDOWEXT, {x, y}), &Mapping::windowExtent, {x, y});
}

Point ScaleWindowExt(DcHandle dc, int xTimes, int xOver, int yTimes, int yOver) {
  return ScaleExtent(dc, META_SCALEWINDOWEXT, &Mapping::windowExtent, {xTimes, yTimes},
                     {xOver, yOver});
}

Point GetWindowExt(DcHandle dc) {
  return Read(dc, &Mapping::windowExtent);
}

Point SetViewportExt(DcHandle dc, int x, int y) {
  return ChangeExtent(BeginCall(dc, META_SETVIEWPORTEXT, {x, y}), &Mapping::viewportExtent, {x, y});
}

Point ScaleViewportExt(DcHandle dc, int xTimes, int xOver, int yTimes, int yOver) {
  return ScaleExtent(dc, META_SCALEVIEWPORTEXT, &Mapping::viewportExtent, {xTimes, yTimes},
                     {xOver, yOver});
}

Point GetViewportExt(DcHandle dc) {
  return Read(dc, &Mapping::viewportExtent);
}

bool LPtoDP(DcHandle handle, std::span<Point> points) {
  const Dc* dc = Find<Dc>(handle);
  if (dc == nullptr) return false;
  // Converts in place; coordinates beyond 16 bits are saturated.
  for (Point& point : points) point = Saturate(dc->state.mapping.ToDevice(point.x, point.y));
  return true;
}

bool DPtoLP(DcHandle handle, std::span<Point> points) {
  const Dc* dc = Find<Dc>(handle);
  if (dc == nullptr) return false;
  for (Point& point : points) point = Saturate(dc->state.mapping.ToLogical({point.x, point.y}));
  return true;
}

int MulDiv(int number, int times, int over) {
  // A zero number counts as positive, so 0 * 5 / 0 gives 32767, while -3 * 5 / 0 gives -32768.
  if (over == 0) return (number < 0) != (times < 0) ? INT16_MIN : INT16_MAX;
  return Saturate(Scale(number, times, over));
}

}  // namespace zem
