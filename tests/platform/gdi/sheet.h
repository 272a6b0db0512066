#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/constants.h"
#include "platform/gdi/gdi.h"

namespace zem::test {

inline constexpr ColorRef kBlack = Rgb(0, 0, 0);
inline constexpr ColorRef kWhite = Rgb(255, 255, 255);
inline constexpr ColorRef kRed = Rgb(255, 0, 0);
inline constexpr ColorRef kBlue = Rgb(0, 0, 255);

using Picture = std::vector<std::string>;

/// A white surface with a DC on it, whose brush is red.
struct Sheet {
  Sheet(int width, int height)
      : surface(std::make_shared<Surface>(width, height, kWhitePixel)),
        dc(CreateWindowDc({.surface = surface, .visible = surface->Bounds()})) {
    DeleteObject(SelectObject(dc, CreateSolidBrush(kRed)));
  }

  /// White is '.', black '#', red 'r', blue 'b', and anything else '?'.
  Picture Look() const {
    Picture rows(surface->Height());
    for (int y = 0; y < surface->Height(); ++y) {
      for (int x = 0; x < surface->Width(); ++x) {
        const ColorRef color = SystemPaletteColors()[surface->Row(y)[x]];
        rows[y] += color == kWhite   ? '.'
                   : color == kBlack ? '#'
                   : color == kRed   ? 'r'
                   : color == kBlue  ? 'b'
                                     : '?';
      }
    }
    return rows;
  }

  std::vector<Pixel> Pixels() const { return {surface->Row(0), surface->Row(surface->Height())}; }

  /// The bounds of all that is not white.
  Rect Inked() const {
    Rect bounds;
    for (int y = 0; y < surface->Height(); ++y) {
      for (int x = 0; x < surface->Width(); ++x) {
        if (surface->Row(y)[x] != kWhitePixel) bounds = bounds.United(Rect::At(x, y, 1, 1));
      }
    }
    return bounds;
  }

  std::shared_ptr<Surface> surface;
  DcHandle dc;
};

}  // namespace zem::test
