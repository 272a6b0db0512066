#pragma once

#include "strings/string_stack.h"

namespace zem {

/// A path ends at a zero byte, but is never cut for its length: that could name another file.
inline std::string PopFileName(Cursors& cursors) {
  return PopStringArgument(cursors, std::string::npos);
}

}  // namespace zem
