/*
 * Puts the windows' surfaces together on the screen's surface and hands the result to the host.
 * Damage passes through two regions: gUncomposed is what must be put together again, gUnpresented
 * what the host has yet to receive. Compose gathers damage from windows and caret into the first,
 * rebuilds those areas and adds them to the second, which PresentScreen hands over and empties.
 */
#include "platform/user/painting/compositor.h"

#include "platform/gdi/window_dc.h"
#include "platform/host/host.h"
#include "platform/user/painting/caret_image.h"
#include "platform/user/painting/layers.h"
#include "platform/user/system_look.h"
#include "platform/user/windows/window_tree.h"

namespace zem::user {
namespace {

constexpr int kOutlineWidth = 3;
/// Beyond so many pieces it is quicker to treat a region as one rectangle.
constexpr size_t kMostPieces = 32;

Region gUncomposed;
Region gUnpresented;
Region gOutline;
CaretImage gShownCaret;
uint32_t gPresentedPalette = 0;

void Add(Region& region, Rect area) {
  if (area.IsEmpty()) return;
  region |= area;
  // The bounds may take in undamaged pixels, which costs some drawing but loses no damage.
  if (region.Rects().size() > kMostPieces) region = region.Bounds();
}

void CollectDamage(const Window& parent) {
  for (const WindowRef& window : parent.children) {
    // A hidden window is passed over with its children, and their damage stays on their surfaces.
    if (!window->Has(WS_VISIBLE)) continue;
    Surface* const surface = window->paint->surface.get();
    if (surface != nullptr && surface->IsDamaged()) {
      DamageScreen(surface->TakeDamage().Moved(WindowOrigin(*window)));
    }
    CollectDamage(*window);
  }
}

void FollowCaret() {
  CaretImage caret = CurrentCaretImage();
  if (caret == gShownCaret) return;
  // The old place is damaged as well, since the inversion goes away only when the layers are
  // copied there again.
  DamageScreen(gShownCaret.pixels.Bounds());
  DamageScreen(caret.pixels.Bounds());
  gShownCaret = std::move(caret);
}

void InvertCaret(Surface& screen, Rect clip) {
  const Region pixels = gShownCaret.pixels & clip;
  for (const Rect& piece : pixels.Rects()) {
    for (int y = piece.top; y < piece.bottom; ++y) {
      // A second inversion would undo the first, so this must follow a fresh copy of the same
      // clip.
      for (int x = piece.left; x < piece.right; ++x) screen.Row(y)[x] ^= kWhitePixel;
    }
  }
}

void ComposeWindow(Surface& screen, const Window& window, Point parentOrigin, Rect clip) {
  const Point origin = parentOrigin + window.rect.TopLeft();
  clip = clip.Intersected(window.WholeArea().Moved(origin));
  if (!window.Has(WS_VISIBLE) || clip.IsEmpty()) return;
  if (const auto& surface = window.paint->surface) {
    screen.Copy(clip.TopLeft(), *surface, clip.Moved(-origin));
    // Doing this right after the caret's own layer lets windows composed later cover the caret.
    if (gShownCaret.layer == window.handle) InvertCaret(screen, clip);
  }
  if (window.Has(WS_MINIMIZE)) return;
  clip = clip.Intersected(window.client.Moved(origin));
  // The first child is the frontmost, so going backwards paints it last.
  for (auto child = window.children.rbegin(); child != window.children.rend(); ++child) {
    ComposeWindow(screen, **child, origin + window.client.TopLeft(), clip);
  }
}

bool Covers(const Window& window, Rect area) {
  const auto& surface = window.paint->surface;
  // Holds only if the area lies entirely within the window's surface.
  return window.Has(WS_VISIBLE) && surface &&
         surface->Bounds().Moved(window.rect.TopLeft()).Intersected(area) == area;
}

void ComposeArea(Surface& screen, Rect area) {
  const std::vector<WindowRef>& windows = Desktop().children;
  // Finds the frontmost window that hides everything behind it. If the second of three covers the
  // area, only the second and then the first are composed; the background is filled only when none
  // does.
  auto end = std::find_if(windows.begin(), windows.end(),
                          [&](const WindowRef& window) { return Covers(*window, area); });
  if (end == windows.end()) {
    screen.Fill(area, NearestPixel(GetSysColor(COLOR_BACKGROUND)));
  } else {
    ++end;
  }
  while (end != windows.begin()) ComposeWindow(screen, **--end, {}, area);

  // The outline comes last, so it lies over all windows.
  const Region outline = gOutline & area;
  for (const Rect& piece : outline.Rects()) {
    screen.Fill(piece, NearestPixel(GetSysColor(COLOR_HIGHLIGHT)));
  }
}

}  // namespace

const std::shared_ptr<Surface>& ScreenSurface() {
  static const std::shared_ptr<Surface> screen = std::make_shared<Surface>();
  return screen;
}

void ResizeScreen(Point size) {
  ScreenSurface()->Resize(size.x, size.y);
  SetScreenSurface(ScreenSurface());
  Desktop().rect = Desktop().client = ScreenSurface()->Bounds();
  AimDcsAround(Desktop());
  gUncomposed = gUnpresented = Desktop().rect;
}

void DamageScreen(Rect area) {
  Add(gUncomposed, area.Intersected(ScreenSurface()->Bounds()));
}

void SetSizingOutline(Rect screenRect) {
  // The outline is the rectangle less itself shrunk by three pixels on each side.
  const Region former = std::exchange(
      gOutline, Region(screenRect) - screenRect.Inflated(-kOutlineWidth, -kOutlineWidth));
  // Both outlines are damaged, the former to be wiped and the new one to be drawn.
  const Region changed = former | gOutline;
  for (const Rect& piece : changed.Rects()) DamageScreen(piece);
}

void Compose() {
  Surface& screen = *ScreenSurface();
  // What a screen DC has drawn stays until the windows below it change.
  Add(gUnpresented, screen.TakeDamage());
  CollectDamage(Desktop());
  FollowCaret();
  const Region damage = std::exchange(gUncomposed, {});
  for (const Rect& area : damage.Rects()) {
    ComposeArea(screen, area);
    Add(gUnpresented, area);
  }
  // Drops the damage that composing has just caused. It is in gUnpresented already, and the next
  // call would take it for drawing by a screen DC.
  screen.TakeDamage();
}

void PresentScreen() {
  Compose();
  const Surface& screen = *ScreenSurface();
  // A new palette changes how unchanged pixels look, so the whole screen is handed over without
  // being composed again.
  if (std::exchange(gPresentedPalette, SystemPaletteVersion()) != SystemPaletteVersion()) {
    gUnpresented = screen.Bounds();
  }
  if (gUnpresented.IsEmpty()) return;
  const HostFrame frame{screen.Row(0), screen.Width(), screen.Height(),
                        static_cast<size_t>(screen.Width()), SystemPaletteColors()};
  gHost->Present(frame, gUnpresented.Rects());
  gUnpresented = {};
}

}  // namespace zem::user
