/*
 * Declares the function that enters the MAT handlers in a table.
 */
#pragma once

#include "common/handler_table.h"

namespace zem {

void InstallMatrixHandlers(HandlerTable& table);

}  // namespace zem
