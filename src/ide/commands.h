#pragma once

#include "ide/workbench.h"

namespace zem::ide {

/// Carries out a CommandId; any other number does nothing. May throw SyntaxError, RunError or
/// ApplicationExit.
void DoCommand(Workbench& workbench, uint16_t id);

}  // namespace zem::ide
