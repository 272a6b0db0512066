#pragma once

#include "common/handler_table.h"

namespace zem {

/// The number tokens that inline_handlers.def does not list. They follow gVariant as they run.
void InstallNumberHandlers(HandlerTable& table);

}  // namespace zem
