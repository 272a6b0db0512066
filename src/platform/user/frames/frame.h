#pragma once

// The frame of a window: where its parts lie. How they look is in frame_look.h.

#include "platform/user/windows/window_record.h"

namespace zem::user {

inline constexpr int kThickBorder = 4;
inline constexpr int kDialogBorder = 4;
inline constexpr int kThinBorder = 1;
inline constexpr int kCaptionHeight = 22;
inline constexpr int kCaptionButtonWidth = 26;
inline constexpr int kMenuRowHeight = 20;
inline constexpr int kScrollBarWidth = 16;
inline constexpr int kIconSide = 32;

/// A minimised window is a tile with its icon and its title.
inline constexpr Point kIconTileSize{104, 64};
inline constexpr Rect kIconInTile =
    Rect::At((kIconTileSize.x - kIconSide) / 2, 6, kIconSide, kIconSide);

// Two answers to WM_NCHITTEST beyond the HT constants.
inline constexpr int kHitBorder = 18;
inline constexpr int kHitCloseBox = 20;

/// In window coordinates. A part that the window lacks is empty.
struct FrameLayout {
  Rect whole;
  int border = 0;
  Rect caption;  ///< With its four boxes.
  Rect systemMenuBox;
  Rect minimizeBox;
  Rect maximizeBox;
  Rect closeBox;
  Rect menuBar;
  Rect verticalBar;
  Rect horizontalBar;
  Rect barCorner;
  Rect client;
};

int BorderWidth(uint32_t style, uint32_t extendedStyle);

/// For the window if it had that size.
FrameLayout LayOutFrame(const Window& window, Rect size);

/// The HT code of a point of the screen.
int HitTestFrame(const Window& window, Point screenPoint);

void PaintFrame(const Window& window);

/// Puts the icon of its class on the tile of a minimised window.
void PaintIcon(const Window& window);

/// True if, since the last call, the palette has changed which pixel shows some system colour.
bool HaveSystemColorsMoved();

}  // namespace zem::user
