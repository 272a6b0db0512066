/*
 * Decides how large a layer's surface is and which part of it a window may draw on. The visible
 * region comes from a walk up from the window to its layer, which cuts away at each level what the
 * parent does not show and what siblings cover. When a layer changes its size, its surface is
 * replaced and the old client pixels are carried over; a minimised layer has its former surface
 * put aside until it is restored.
 */
#include "platform/user/painting/layers.h"

#include "platform/gdi/window_dc.h"
#include "platform/user/painting/compositor.h"
#include "platform/user/system_look.h"
#include "platform/user/windows/window_tree.h"

namespace zem::user {
namespace {

/// What lies further right or down in a layer is not kept, unless the screen is larger still.
constexpr Rect kLargestSurface{0, 0, 4096, 4096};

/// A program that opens windows without end must not use up the host's memory: once their surfaces
/// have taken this much, further ones are only large enough for a message box.
constexpr size_t kSurfaceBudgetBytes = size_t{256} << 20;
constexpr Rect kRationedSurface{0, 0, 512, 256};

// Counts one byte per pixel, and includes the surfaces put aside for minimised layers.
size_t SurfaceBytesWithin(const Window& window) {
  size_t bytes = 0;
  for (const Surface* surface : {window.paint->surface.get(), window.paint->keptSurface.get()}) {
    if (surface != nullptr) bytes += static_cast<size_t>(surface->Width()) * surface->Height();
  }
  for (const WindowRef& child : window.children) bytes += SurfaceBytesWithin(*child);
  return bytes;
}

Rect SurfaceLimit() {
  if (SurfaceBytesWithin(Desktop()) > kSurfaceBudgetBytes) return kRationedSurface;
  return Desktop().rect.United(kLargestSurface);
}

// Layers do not count, since they have surfaces of their own and take no pixels from this one.
bool CoversSiblings(const Window& window) {
  return window.Has(WS_VISIBLE) && !IsLayer(window);
}

// Children are listed from the top down, so the siblings ahead of the window are the ones above
// it.
void RemoveUpperSiblings(Region& visible, const Window& window, Point parentClientOrigin) {
  for (const WindowRef& sibling : window.parent->children) {
    if (sibling.get() == &window) break;
    if (CoversSiblings(*sibling)) visible -= sibling->rect.Moved(parentClientOrigin);
  }
}

}  // namespace

const Window& LayerOf(const Window& window) {
  const Window* layer = &window;
  while (layer->parent != nullptr && !IsLayer(*layer)) layer = layer->parent;
  return *layer;
}

Region ChildrenRegion(const Window& window) {
  Region children;
  if (window.Has(WS_MINIMIZE)) return children;
  for (const WindowRef& child : window.children) {
    if (CoversSiblings(*child)) children |= child->rect;
  }
  return children;
}

// Example: a child at (10, 20) in the client area of a layer whose client area starts at (4, 24)
// has its origin at (14, 44). The step up subtracts (10, 20), which gives the parent's client
// origin (4, 24), and then the parent's client offset, which gives (0, 0), the origin of the layer
// itself.
Region VisibleRegion(const Window& window, WindowArea area) {
  const Window& layer = LayerOf(window);
  if (!IsShowing(window) || !layer.paint->surface) return {};
  Point origin = WindowOrigin(window) - WindowOrigin(layer);
  const Rect own = area == WindowArea::Whole ? window.WholeArea() : window.client;
  // The surface may be smaller than the window, as SurfaceLimit caps it.
  Region visible = own.Moved(origin).Intersected(layer.paint->surface->Bounds());
  // ClientWithChildren skips this, so that scrolling and clearing reach the children's pixels too.
  if (area == WindowArea::Client && window.Has(WS_CLIPCHILDREN)) {
    visible -= ChildrenRegion(window).Moved(origin + window.client.TopLeft());
  }
  for (const Window* inner = &window; inner != &layer; inner = inner->parent) {
    const Point parentClientOrigin = origin - inner->rect.TopLeft();
    visible &= inner->parent->ClientArea().Moved(parentClientOrigin);
    if (inner->Has(WS_CLIPSIBLINGS)) RemoveUpperSiblings(visible, *inner, parentClientOrigin);
    origin = parentClientOrigin - inner->parent->client.TopLeft();
  }
  return visible;
}

void RefitSurface(Window& layer, Rect formerClient) {
  PaintState& paint = *layer.paint;
  std::shared_ptr<Surface> former = std::move(paint.surface);
  // On minimising, the surface is put aside and nothing is copied to the small new one. On
  // restoring it comes back as the source, together with the client rectangle that belongs to it.
  if (layer.Has(WS_MINIMIZE) && !paint.keptSurface) {
    paint.keptSurface = std::exchange(former, nullptr);
    paint.keptClient = formerClient;
  } else if (!layer.Has(WS_MINIMIZE) && paint.keptSurface) {
    former = std::exchange(paint.keptSurface, nullptr);
    formerClient = paint.keptClient;
  }

  const Rect size = layer.WholeArea().Intersected(SurfaceLimit());
  paint.surface = std::make_shared<Surface>(size.Width(), size.Height(),
                                            NearestPixel(GetSysColor(COLOR_WINDOW)));
  if (!former) return;
  // If the client area was 100 by 100 at (4, 24) and is now 60 by 200, the part from (4, 24) to
  // (64, 124) is kept.
  const Rect kept = formerClient.Intersected(layer.ClientArea().Moved(formerClient.TopLeft()));
  paint.surface->Copy(layer.client.TopLeft(), *former, kept);
}

void DamageScreenUnder(const Window& window) {
  if (IsShowing(window)) DamageScreen(ScreenRectOf(window));
}

}  // namespace zem::user
