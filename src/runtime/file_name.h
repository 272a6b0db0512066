#pragma once

#include "strings/string_stack.h"

namespace zem {

/// A path ends at a zero byte, but is never cut for its length: that could name another file.
inline std::string PopFileName(Cursors& cursors) {
  return PopStringArgument(cursors, std::string::npos);
}

/// The name that CHAIN, LOAD, SAVE and LIST take: its first 200 characters.
inline std::string PopProgramFileName(Cursors& cursors) {
  constexpr size_t kLimit = 200;
  return PopStringArgument(cursors, kLimit);
}

}  // namespace zem
