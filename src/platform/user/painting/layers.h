#pragma once

// Where windows' pixels are. A top-level window or an MDI child is a layer: it has a surface of its
// own, which keeps what other layers cover. Every other window draws on the layer that it lies in.

#include "platform/gdi/region.h"
#include "platform/gdi/surface.h"
#include "platform/user/windows/window_record.h"

namespace zem::user {

struct PaintState {
  std::shared_ptr<Surface> surface;  ///< Of a layer.

  // What a minimised layer looked like, and where its client area was.
  std::shared_ptr<Surface> keptSurface;
  Rect keptClient;

  Region update;  ///< In client coordinates.
  bool mustErase = false;
  bool wasNotErased = false;  ///< WM_ERASEBKGND was declined, which BeginPaint has to report.
  bool isFrameExposed = false;
  bool isClientExposed = false;
  bool isPaintUnanswered = false;
};

enum class WindowArea { Client, ClientWithChildren, Whole };

inline bool IsLayer(const Window& window) {
  return window.IsTopLevel() || window.isMdiChild;
}

const Window& LayerOf(const Window& window);

/// Where the window may draw, in the coordinates of its layer's surface.
Region VisibleRegion(const Window& window, WindowArea area);

/// The visible children that draw on the window's own layer, in its client coordinates.
Region ChildrenRegion(const Window& window);

/// Gives a layer a surface of its present size, with what fits of its former client area on it.
void RefitSurface(Window& layer, Rect formerClient);

/// Has the screen composed anew where the window is.
void DamageScreenUnder(const Window& window);

/// Makes the DCs of the window's whole top-level family follow a change of place, size or order.
void AimDcsAround(Window& window);

/// Null if the DC is no window's.
WindowHandle WindowOfDc(DcHandle dc);

/// A DC that is cut to `clip` (client coordinates) until it is released.
DcHandle GetClippedDc(Window& window, const Region& clip);

}  // namespace zem::user
