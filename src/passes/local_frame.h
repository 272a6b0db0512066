#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "common/name_class.h"

namespace zem::passes {

/// The layout of the control stack at one point of a procedure: the local area, whose cells are
/// handed out downward, and above it the frames of the FOR loops that are open.
class LocalFrame {
 public:
  /// Minus the bytes of the cells so far.
  int LocalAreaOffset() const { return localAreaOffset_; }

  /// Minus the bytes of the open loop frames.
  int RunningBase() const { return runningBase_; }

  /// Where the newest cell lies, seen from the top of the control stack.
  int Depth() const { return localAreaOffset_ + runningBase_; }

  void AddCell(int bytes) { localAreaOffset_ -= bytes; }

  /// From here on the variable lives in the newest cell.
  void Bind(NameClass nameClass, uint16_t element) {
    cells_[{nameClass, element}] = localAreaOffset_;
  }

  void EnterLoop(int frameBytes) { runningBase_ -= frameBytes; }
  void LeaveLoop(int frameBytes) { runningBase_ += frameBytes; }

  /// The variable's cell as seen from the top of the control stack; 0 if it is global here.
  int FrameOffsetOf(NameClass nameClass, uint16_t element) const {
    const auto cell = cells_.find({nameClass, element});
    return cell == cells_.end() ? 0 : cell->second + runningBase_;
  }

 private:
  int localAreaOffset_ = 0;
  int runningBase_ = 0;
  std::map<std::pair<NameClass, uint16_t>, int> cells_;
};

}  // namespace zem::passes
