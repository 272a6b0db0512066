/*
 * Offers the handlers of SELECT and CONT to the token table.
 */
#pragma once

#include "common/handler_table.h"

namespace zem::core {

void InstallSelectHandlers(HandlerTable& table);

}  // namespace zem::core
