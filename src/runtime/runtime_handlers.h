#pragma once

#include "common/handler_table.h"

namespace zem {

void InstallRuntimeHandlers(HandlerTable& table);

/// This folder's share of the run-time reset: closes all channels and ports, and takes back what a
/// program has set up for PRINT and for file searches. Raises nothing.
void ResetInputAndOutput();

}  // namespace zem
