// The device contexts that are out, and what each is aimed at.

#include "platform/gdi/window_dc.h"
#include "platform/user/housekeeping.h"
#include "platform/user/painting.h"
#include "platform/user/painting/compositor.h"
#include "platform/user/painting/layers.h"

namespace zem::user {
namespace {

/// Programs forget to release DCs, and each has to follow every move of its window.
constexpr size_t kMostCommonDcs = 2048;

// A Common DC is destroyed on release. Own and Class ones last, serving one window or all windows
// of a class in turn.
enum class Lease { Common, Own, Class };

struct WindowDc {
  DcHandle dc;
  WindowHandle window;  ///< Null for a class's DC whose last window is gone.
  WindowArea area;
  Lease lease;
  // Weak, so that a DC does not keep its class alive; once it has expired, ForgetDcsOf destroys
  // the DC.
  std::weak_ptr<ClassRecord> windowClass;
  std::optional<Region> clip;  ///< In client coordinates.
};

std::vector<WindowDc> gDcs;

// Works out the surface, the origin on it and the visible part from the window's present state. An
// entry without a window gets an empty target. The desktop draws on the screen itself, and a clip
// has no effect there.
DcTarget TargetOf(const WindowDc& entry) {
  const WindowRef window = WindowOf(entry.window);
  if (!window) return {};
  if (window.get() == &Desktop()) return {ScreenSurface(), {}, ScreenSurface()->Bounds(), {}};
  const Window& layer = LayerOf(*window);
  const Point onScreen =
      entry.area == WindowArea::Whole ? WindowOrigin(*window) : ClientOrigin(*window);
  DcTarget target{layer.paint->surface, onScreen - WindowOrigin(layer),
                  VisibleRegion(*window, entry.area), onScreen};
  // The clip is in client coordinates and the visible region in those of the surface, so it is
  // moved by the origin.
  if (entry.clip) target.visible &= entry.clip->Moved(target.origin);
  return target;
}

void Aim(const WindowDc& entry) {
  AimWindowDc(entry.dc, TargetOf(entry));
}

// A DC for the whole window is Common whatever the class says, as lasting ones cover the client
// area. CS_OWNDC wins if both styles are set.
Lease LeaseOf(const Window& window, WindowArea area) {
  if (area == WindowArea::Whole) return Lease::Common;
  if (window.windowClass->style & CS_OWNDC) return Lease::Own;
  return window.windowClass->style & CS_CLASSDC ? Lease::Class : Lease::Common;
}

WindowDc* FindLastingDc(const Window& window, Lease lease) {
  if (lease == Lease::Common) return nullptr;
  for (WindowDc& entry : gDcs) {
    if (entry.lease != lease) continue;
    const bool isTheOne = lease == Lease::Own ? entry.window == window.handle
                                              : entry.windowClass.lock() == window.windowClass;
    if (isTheOne) return &entry;
  }
  return nullptr;
}

DcHandle LeaseDc(const Window& window, WindowArea area, std::optional<Region> clip) {
  if (window.isDestroyed) return {};
  // A screen DC can read the screen, and what it draws must not be composed away at once.
  if (&window == &Desktop()) Compose();
  const Lease lease = LeaseOf(window, area);
  if (WindowDc* const lasting = FindLastingDc(window, lease)) {
    // A lasting DC already follows its window through AimDcsAround. It has to be aimed again only
    // if a clip comes or goes, or if a class's DC passes to another window.
    if (clip || lasting->clip || lasting->window != window.handle) {
      lasting->window = window.handle;
      lasting->clip = std::move(clip);
      Aim(*lasting);
    }
    return lasting->dc;
  }
  // Lasting DCs are exempt from the limit.
  if (lease == Lease::Common && gDcs.size() >= kMostCommonDcs) return {};
  WindowDc entry{{}, window.handle, area, lease, window.windowClass, std::move(clip)};
  entry.dc = CreateWindowDc(TargetOf(entry));
  // A DC that could not be created is not recorded, and the caller gets the null handle.
  if (entry.dc) gDcs.push_back(entry);
  return entry.dc;
}

DcHandle LeaseDc(WindowHandle handle, WindowArea area) {
  // A null handle stands for the desktop, so GetDC without a window gives a screen DC.
  const WindowRef window = WindowOf(handle ? handle : Desktop().handle);
  return window ? LeaseDc(*window, area, std::nullopt) : DcHandle();
}

void DestroyDcsIf(auto isToGo) {
  std::erase_if(gDcs, [&](const WindowDc& entry) {
    if (!isToGo(entry)) return false;
    DestroyWindowDc(entry.dc);
    return true;
  });
}

}  // namespace

WindowHandle WindowOfDc(DcHandle dc) {
  const auto entry = std::ranges::find(gDcs, dc, &WindowDc::dc);
  return entry == gDcs.end() ? WindowHandle() : entry->window;
}

DcHandle GetClippedDc(Window& window, const Region& clip) {
  return LeaseDc(window, WindowArea::Client, clip);
}

// One window's move can cover or uncover others on the same layer, so the DCs of the whole family
// are aimed again, not just its own.
void AimDcsAround(Window& window) {
  const Window& family = TopLevelOf(window);
  for (const WindowDc& entry : gDcs) {
    const WindowRef target = WindowOf(entry.window);
    if (target && &TopLevelOf(*target) == &family) Aim(entry);
  }
}

// A class's DC outlives the window: it is detached and aimed at nothing until another window of
// the class asks for it. That has to happen first, or the sweep below would destroy it along with
// the window's other DCs. The sweep also takes DCs whose class is gone.
void ForgetDcsOf(WindowHandle window) {
  for (WindowDc& entry : gDcs) {
    if (entry.window != window || entry.lease != Lease::Class) continue;
    entry.window = {};
    Aim(entry);
  }
  DestroyDcsIf(
      [&](const WindowDc& entry) { return entry.window == window || entry.windowClass.expired(); });
}

void ResetDcs() {
  DestroyDcsIf([](const WindowDc&) { return true; });
}

}  // namespace zem::user

namespace zem {

DcHandle GetDC(WindowHandle window) {
  return user::LeaseDc(window, user::WindowArea::Client);
}

DcHandle GetWindowDC(WindowHandle window) {
  return user::LeaseDc(window, user::WindowArea::Whole);
}

// Goes by the DC alone and ignores the window. A lasting DC stays out and keeps its aim, except
// that a clip set by GetClippedDc is lifted, so that the program can draw on the whole client area
// again.
bool ReleaseDC(WindowHandle, DcHandle dc) {
  using user::gDcs;
  const auto entry = std::find_if(gDcs.begin(), gDcs.end(),
                                  [&](const user::WindowDc& each) { return each.dc == dc; });
  if (entry == gDcs.end()) return false;
  if (entry->lease == user::Lease::Common) {
    DestroyWindowDc(dc);
    gDcs.erase(entry);
  } else if (std::exchange(entry->clip, std::nullopt)) {
    user::Aim(*entry);
  }
  return true;
}

}  // namespace zem
