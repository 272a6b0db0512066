#include "platform/gdi/clipping.h"

#include "platform/gdi/device/context.h"
#include "platform/gdi/device/recorder.h"

namespace zem {

using namespace gdi;

namespace {

int SetClip(Dc& dc, std::optional<Region> clip) {
  dc.state.clip = std::move(clip);
  dc.UpdateDrawable();
  return dc.Drawable().Complexity();
}

Region ClipOf(const Dc& dc) {
  return dc.state.clip ? *dc.state.clip : kWholePlane;
}

Rect ToDevice(const Dc& dc, Rect rect) {
  return dc.ToSurface(rect).Moved(Spot{} - dc.Origin()).ClippedTo(kWholePlane);
}

}  // namespace

int SelectClipRgn(DcHandle handle, RegionHandle regionHandle) {
  Dc* dc = Find<Dc>(handle);
  const Region* region = FindRegion(regionHandle);
  if (dc == nullptr || (regionHandle && region == nullptr)) return ERROR;
  if (dc->recorder) dc->recorder->SelectClip(region);
  return SetClip(*dc, region != nullptr ? std::optional(*region) : std::nullopt);
}

int IntersectClipRect(DcHandle handle, int left, int top, int right, int bottom) {
  Dc* dc = BeginCall(handle, META_INTERSECTCLIPRECT, {left, top, right, bottom});
  if (dc == nullptr) return ERROR;
  return SetClip(*dc, ClipOf(*dc) & ToDevice(*dc, {left, top, right, bottom}));
}

int ExcludeClipRect(DcHandle handle, int left, int top, int right, int bottom) {
  Dc* dc = BeginCall(handle, META_EXCLUDECLIPRECT, {left, top, right, bottom});
  if (dc == nullptr) return ERROR;
  return SetClip(*dc, ClipOf(*dc) - ToDevice(*dc, {left, top, right, bottom}));
}

int OffsetClipRgn(DcHandle handle, int dx, int dy) {
  Dc* dc = BeginCall(handle, META_OFFSETCLIPRGN, {dx, dy});
  if (dc == nullptr) return ERROR;
  if (!dc->state.clip) return dc->Drawable().Complexity();
  return SetClip(*dc, dc->state.clip->Moved(Saturate(dc->state.mapping.SizeToDevice({dx, dy}))));
}

int GetClipBox(DcHandle handle, Rect& box) {
  const Dc* dc = Find<Dc>(handle);
  if (dc == nullptr) return ERROR;
  const Rect bounds = dc->GetCanvas().Bounds();
  if (bounds.IsEmpty()) {
    box = {};
    return NULLREGION;
  }
  const Mapping& mapping = dc->state.mapping;
  const Point first = Saturate(mapping.ToLogical(Spot{bounds.left, bounds.top} - dc->Origin()));
  const Point last = Saturate(mapping.ToLogical(Spot{bounds.right, bounds.bottom} - dc->Origin()));
  box = {first.x, first.y, last.x, last.y};
  return dc->Drawable().Complexity();
}

bool PtVisible(DcHandle handle, int x, int y) {
  const Dc* dc = Find<Dc>(handle);
  return dc != nullptr && dc->GetCanvas().Contains(dc->ToSurface(x, y));
}

bool RectVisible(DcHandle handle, const Rect& rect) {
  const Dc* dc = Find<Dc>(handle);
  return dc != nullptr &&
         dc->Drawable().Overlaps(dc->ToSurface(rect).ClippedTo(dc->GetCanvas().Bounds()));
}

}  // namespace zem
