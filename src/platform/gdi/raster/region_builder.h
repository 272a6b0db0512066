#pragma once

#include <vector>

#include "platform/gdi/raster/plane.h"
#include "platform/gdi/region.h"

namespace zem::gdi {

/// Gathers boxes, which may overlap, into a region.
class RegionBuilder {
 public:
  /// What lies outside `limits` is dropped.
  explicit RegionBuilder(Rect limits) : limits_(limits) {}

  Rect Limits() const { return limits_; }

  void Add(Box box) {
    if (const Rect rect = box.ClippedTo(limits_); !rect.IsEmpty()) pending_.push_back(rect);
    if (pending_.size() == kBatchSize) Merge();
  }

  void AddRow(int y, Span span) { Add({span.left, y, span.right, y + 1}); }

  Region Finish() {
    Merge();
    return std::move(region_);
  }

 private:
  static constexpr size_t kBatchSize = 1 << 16;

  void Merge() {
    region_ |= Region(pending_);
    pending_.clear();
  }

  Rect limits_;
  Region region_;
  std::vector<Rect> pending_;
};

}  // namespace zem::gdi
