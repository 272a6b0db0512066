/*
 * Turns polygons into horizontal spans with a scan line. CollectEdges sorts the edges, and
 * ScanPolygons moves them from waiting to active as the rows reach them, sorts their crossings by
 * x and visits the spans that the fill mode calls inside.
 */
#include "platform/gdi/raster/polygon.h"

#include "platform/base/constants.h"

namespace zem::gdi {
namespace {

struct Edge {
  Spot top;
  Spot bottom;
  int winding;

  /// The first pixel of the row that is not left of the edge.
  int CrossingAt(int y) const {
    // This rounds up. From (0, 0) to (10, 4), row 1 gives 10 / 4 = 2 with a remainder, so 3. A
    // negative run is already rounded up by the division.
    const int64_t run = int64_t{bottom.x - top.x} * (y - top.y);
    const int64_t rise = bottom.y - top.y;
    return top.x + static_cast<int>(run / rise + (run % rise > 0));
  }
};

struct Crossing {
  int x;
  int winding;
};

/// Sorted so that the edge that begins highest is the last.
std::vector<Edge> CollectEdges(std::span<const Outline> outlines) {
  std::vector<Edge> edges;
  for (const Outline& outline : outlines) {
    for (size_t i = 0; i < outline.size(); ++i) {
      const Spot from = outline[i];
      const Spot to = outline[(i + 1) % outline.size()];
      // Horizontal edges are left out, so the rise in CrossingAt is never zero.
      if (from.y < to.y) edges.push_back({from, to, 1});
      if (from.y > to.y) edges.push_back({to, from, -1});
    }
  }
  std::sort(edges.begin(), edges.end(),
            [](const Edge& a, const Edge& b) { return a.top.y > b.top.y; });
  return edges;
}

}  // namespace

void ScanPolygons(std::span<const Outline> outlines, int fillMode, Rect limits,
                  const std::function<void(int y, Span span)>& visit) {
  std::vector<Edge> waiting = CollectEdges(outlines);
  if (waiting.empty()) return;
  std::vector<Edge> active;
  std::vector<Crossing> crossings;

  const int firstRow = std::max<int>(limits.top, waiting.back().top.y);
  for (int y = firstRow; y < limits.bottom && !(waiting.empty() && active.empty()); ++y) {
    for (; !waiting.empty() && waiting.back().top.y <= y; waiting.pop_back()) {
      active.push_back(waiting.back());
    }
    // An edge does not cover its bottom row, so where one edge ends and the next goes on
    // downwards, only one crossing counts.
    std::erase_if(active, [y](const Edge& edge) { return edge.bottom.y <= y; });

    crossings.clear();
    for (const Edge& edge : active) crossings.push_back({edge.CrossingAt(y), edge.winding});
    std::sort(crossings.begin(), crossings.end(), [](Crossing a, Crossing b) { return a.x < b.x; });

    int depth = 0;
    for (size_t i = 0; i + 1 < crossings.size(); ++i) {
      depth += crossings[i].winding;
      // Comparing with zero also works for the negative depths that upward edges give.
      const bool inside = fillMode == WINDING ? depth != 0 : depth % 2 != 0;
      const Span span{crossings[i].x, crossings[i + 1].x};
      if (inside && !span.IsEmpty()) visit(y, span);
    }
  }
}

}  // namespace zem::gdi
