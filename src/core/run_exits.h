#pragma once

// The ways in which a run is left other than by its end or by a RunError.

#include "platform/base/application_exit.h"

namespace zem {

/// RUN and CHAIN: the program that is now in the store starts from its beginning.
struct ReloadProgram {};

/// NEW: the program is gone, and the editor starts afresh.
struct EditorRestart {};

[[noreturn]] inline void ExitProgram(int code) {
  throw ApplicationExit{code};
}

}  // namespace zem
