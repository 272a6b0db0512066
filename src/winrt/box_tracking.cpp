/*
 * Lets a frame follow the mouse and returns where it ended. Track stores the window, the rule and
 * the first box in `gTracking`, captures the mouse and pumps events. Meanwhile TrackBox applies
 * the rule to mouse positions and redraws the frame, and EndBoxTracking clears the window, which
 * stops the loop.
 */
#include "winrt/box_tracking.h"

#include <functional>

#include "platform/base/constants.h"
#include "platform/gdi/gdi.h"
#include "platform/user/dialogs/modal_loop.h"
#include "platform/user/input.h"
#include "platform/user/painting.h"
#include "platform/user/window.h"
#include "platform/user/window_position.h"
#include "winrt/message_pump.h"
#include "winrt/program_windows.h"

namespace zem::winrt {
namespace {

/// Gives the box for a position of the mouse and the last pixel of the client area.
using BoxRule = std::function<Rect(Point mouse, Point last)>;

struct Tracking {
  WindowHandle window;  ///< Null once it has ended.
  BoxRule rule;
  Rect box;
  bool isDrawn = false;
} gTracking;

/// The DC is the program's own, and is left as it was found.
void InvertFrame() {
  const ScopedDc dc(gTracking.window);
  const int level = SaveDC(dc);
  // With this mode and both origins at 0, the box is in pixels of the client area, whatever the
  // program has set.
  SetMapMode(dc, MM_TEXT);
  SetViewportOrg(dc, 0, 0);
  SetWindowOrg(dc, 0, 0);
  SelectObject(dc, GetStockObject(BLACK_PEN));
  // Inverts the pixels, so drawing the same frame twice restores the picture.
  SetROP2(dc, R2_NOT);
  const auto [left, top, right, bottom] = gTracking.box;
  const Point corners[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
  Polyline(dc, corners);
  RestoreDC(dc, level);
  gTracking.isDrawn = !gTracking.isDrawn;
}

// Without a current window the loop ends at once and the start is returned. The first frame is
// drawn by TrackBox, not here.
Rect Track(Rect start, BoxRule rule) {
  gTracking = {gCurrentHwnd, std::move(rule), start};
  if (gCurrentHwnd) SetCapture(gCurrentHwnd);
  // EndBoxTracking may already have run when the loop ends; the second call then does nothing.
  user::RunThenCleanUp(
      [] {
        while (IsWindow(gTracking.window) && GetEvent()) continue;
      },
      EndBoxTracking);
  return gTracking.box;
}

}  // namespace

Point TrackRubberBox(Point anchor, Point minimum) {
  const Rect box = Track({anchor.x, anchor.y, anchor.x, anchor.y}, [=](Point mouse, Point last) {
    // The edge of the client area wins over the minimum. With a minimum of 50 and a last pixel of
    // 199, a mouse at 30 gives 50, and one at 250 gives 199.
    return Rect(anchor.x, anchor.y, std::min(std::max(mouse.x, minimum.x), last.x),
                std::min(std::max(mouse.y, minimum.y), last.y));
  });
  return {box.right, box.bottom};
}

Point TrackDragBox(Rect box, Rect limits) {
  const auto confine = [](int position, int size, int lowest, int highest) {
    // For size 20 and limits 0 to 99, position 90 becomes 79, so the far corner is on 99. If the
    // box is too big for the limits, the lower one wins.
    return std::max({std::min(position, highest - size), lowest, 0});
  };
  const auto rule = [=](Point mouse, Point last) {
    return Rect::At(confine(mouse.x, box.Width(), limits.left, std::min(limits.right, last.x)),
                    confine(mouse.y, box.Height(), limits.top, std::min(limits.bottom, last.y)),
                    box.Width(), box.Height());
  };
  return Track(box, rule).TopLeft();
}

void TrackBox(WindowHandle window, Point mouse) {
  if (window != gTracking.window) return;
  const Rect client = GetClientRect(window);
  const Rect box = gTracking.rule(mouse, {client.right - 1, client.bottom - 1});
  if (gTracking.isDrawn) {
    // Redrawing an unchanged frame would only flicker. Otherwise the old one must be erased before
    // `box` is replaced, since InvertFrame draws what is stored there.
    if (box == gTracking.box) return;
    InvertFrame();
  }
  gTracking.box = box;
  InvertFrame();
}

void EndBoxTracking() {
  if (!gTracking.window) return;
  // The frame can be erased only while the window is still known. The box itself stays, as Track
  // returns it.
  if (gTracking.isDrawn) InvertFrame();
  gTracking.window = {};
  ReleaseCapture();
}

}  // namespace zem::winrt
