#pragma once

// From a place in the code back to the source line.

#include <optional>
#include <string>

#include "platform/base/far_memory.h"

namespace zem {

struct LineOfAddress {
  int number;
  FarAddress start;
  FarAddress nextStart;  ///< the following line, or the block's TK_END
};

/// The line that the address lies in or ends: the address of a line's very first token still counts
/// to the line before. Nothing if the address is not in the program. Sets gProgramModified.
std::optional<LineOfAddress> FindLineOfAddress(FarAddress address);

/// That line as the editor shows it, or an empty text.
std::string GetLineTextOfAddress(FarAddress address);

}  // namespace zem
