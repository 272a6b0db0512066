#pragma once

#include "common/handler_table.h"

namespace zem {

/// Enters the system functions and the colour keywords.
void InstallApiHandlers(HandlerTable& table);

}  // namespace zem
