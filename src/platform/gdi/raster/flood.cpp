#include "platform/gdi/raster/flood.h"

#include <algorithm>
#include <vector>

namespace zem::gdi {
namespace {

/// Which pixels are still to be painted. The surface cannot tell, as the ink may well have the
/// colour that is being replaced. A row is examined when it is first asked for, which is before
/// anything is painted in it.
class OpenPixels {
 public:
  OpenPixels(const Canvas& canvas, FloodRule rule, Pixel color)
      : canvas_(canvas), rule_(rule), color_(color), rows_(canvas.Bounds().bottom) {}

  /// Indexed by x, with a closed pixel behind the last.
  uint8_t* Row(int y) {
    std::vector<uint8_t>& row = rows_[y];
    if (row.empty()) {
      const Rect bounds = canvas_.Bounds();
      row.resize(bounds.right + 1);
      canvas_.ForEachPiece({bounds.left, y, bounds.right, y + 1}, [&](Rect piece) {
        const Pixel* pixels = canvas_.Pixels().Row(y);
        std::transform(pixels + piece.left, pixels + piece.right, row.data() + piece.left,
                       [color = color_, wanted = rule_ == FloodRule::WhileColor](Pixel pixel) {
                         return (pixel == color) == wanted;
                       });
      });
    }
    return row.data();
  }

 private:
  const Canvas& canvas_;
  FloodRule rule_;
  Pixel color_;
  std::vector<std::vector<uint8_t>> rows_;
};

/// Closes the open run around x and returns it.
Span TakeRun(uint8_t* open, int x) {
  Span run{x, x};
  while (run.left > 0 && open[run.left - 1] != 0) --run.left;
  while (open[run.right] != 0) ++run.right;
  std::fill(open + run.left, open + run.right, uint8_t{0});
  return run;
}

}  // namespace

bool Flood(const Canvas& canvas, Spot seed, FloodRule rule, Pixel color, const Ink& ink) {
  if (!canvas.Contains(seed)) return false;
  OpenPixels pixels(canvas, rule, color);
  if (pixels.Row(seed.y)[seed.x] == 0) return false;

  struct Lead {
    int y;
    Span span;
  };
  std::vector<Lead> toSearch = {{seed.y, {seed.x, seed.x + 1}}};
  while (!toSearch.empty()) {
    const auto [y, span] = toSearch.back();
    toSearch.pop_back();
    uint8_t* const open = pixels.Row(y);
    uint8_t* const end = open + span.right;
    for (uint8_t* next = open + span.left; (next = std::find(next, end, 1)) != end;) {
      const Span run = TakeRun(open, static_cast<int>(next - open));
      canvas.FillRow(y, run, ink);
      if (y > canvas.Bounds().top) toSearch.push_back({y - 1, run});
      if (y + 1 < canvas.Bounds().bottom) toSearch.push_back({y + 1, run});
      next = std::min(open + run.right, end);
    }
  }
  return true;
}

}  // namespace zem::gdi
