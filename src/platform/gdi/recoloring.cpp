// Keeping what has been drawn recognisable when the system palette changes.

#include <set>

#include "platform/gdi/device/context.h"
#include "platform/gdi/device/screen.h"
#include "platform/gdi/palette.h"

namespace zem {

using namespace gdi;

namespace {

using Successors = std::array<Pixel, kColorCount>;

/// For each pixel, the one that now comes closest to the colour that it had.
Successors SuccessorsOf(const Colors& before) {
  const ColorTable& screen = ScreenColors();
  Successors successors;
  for (int i = 0; i < kColorCount; ++i) {
    // An entry whose colour stayed keeps its own pixel, even if another entry has the same colour
    // and Nearest might choose that one.
    successors[i] = before[i] == screen[i] ? i : screen.Nearest(before[i]);
  }
  return successors;
}

void Recolor(Surface& surface, Rect area, const Successors& successors) {
  if (area.IsEmpty()) return;
  for (int y = area.top; y < area.bottom; ++y) {
    Pixel* row = surface.Row(y);
    // The mapping may be applied just once per change. If 5 becomes 9 and 9 becomes 12, a second
    // pass would turn the former 5 into 12.
    for (int x = area.left; x < area.right; ++x) row[x] = successors[row[x]];
  }
  surface.AddDamage(area);
}

/// The screen, the bitmaps, and the windows that have a DC.
std::set<Surface*> SurfacesInScreenColors() {
  // A set, because a bitmap and a DC can lead to the same surface, which must be neither counted
  // nor recoloured twice.
  std::set<Surface*> surfaces{ScreenSurface().get()};
  for (const Object* object : gObjects) {
    if (object == nullptr) continue;
    if (const Bitmap* bitmap = Find<Bitmap>(object->handle)) surfaces.insert(bitmap->surface.get());
    const Dc* dc = Find<Dc>(object->handle);
    if (dc != nullptr && dc->type != DcKind::Printer) surfaces.insert(dc->Target().surface.get());
  }
  // Surface pointers can be null here; the callers dereference every entry without a check.
  surfaces.erase(nullptr);
  return surfaces;
}

PixelCounts CountPixels(const std::set<Surface*>& surfaces) {
  PixelCounts counts{};
  for (const Surface* surface : surfaces) {
    for (int y = 0; y < surface->Height(); ++y) {
      for (Pixel pixel : std::span(surface->Row(y), surface->Width())) ++counts[pixel];
    }
  }
  return counts;
}

}  // namespace

int UpdateColors(DcHandle handle) {
  const Dc* dc = Find<Dc>(handle);
  if (dc == nullptr || dc->type == DcKind::Printer || dc->IsMonochrome()) return 0;
  const Successors successors = SuccessorsOf(ColorsBeforeRealizing());
  const Canvas canvas = dc->GetCanvas();
  // Just the pieces that this DC can draw on are recoloured; other parts of the surface keep their
  // pixels.
  canvas.ForEachPiece(Box::Of(canvas.Bounds()),
                      [&](Rect piece) { Recolor(canvas.Pixels(), piece, successors); });
  return 1;
}

void RealizePictureColors(DcHandle handle, int count) {
  const Dc* dc = Find<Dc>(handle);
  // Printers and recording DCs have no screen pixels to adapt, so they take the ordinary way.
  if (dc == nullptr || dc->type == DcKind::Printer || dc->recorder) {
    RealizePalette(handle);
    return;
  }
  const std::set<Surface*> surfaces = SurfacesInScreenColors();
  // This has to be a copy taken before RealizeFirst, as it is compared with the new colours and
  // tells what the old pixels meant.
  const Colors before = ScreenColors().All();
  dc->state.palette->RealizeFirst(count, CountPixels(surfaces));
  if (before == ScreenColors().All()) return;
  const Successors successors = SuccessorsOf(before);
  for (Surface* surface : surfaces) Recolor(*surface, surface->Bounds(), successors);
}

}  // namespace zem
