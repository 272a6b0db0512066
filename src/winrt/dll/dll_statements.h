#pragma once

// DLL, DECL, FREEDLL, and the calls of declared functions.

#include "common/handler_table.h"

namespace zem {

void InstallDllHandlers(HandlerTable& table);

/// For the run-time reset: frees the libraries of all slots. Raises nothing.
void FreeAllDlls();

}  // namespace zem
