#pragma once

// The groups that InstallStringHandlers is made of, one for each file of handlers.

#include "common/handler_table.h"

namespace zem::strings {

void InstallStringOperators(HandlerTable& table);
void InstallStringFunctions(HandlerTable& table);
void InstallStringStatements(HandlerTable& table);
void InstallStringConversions(HandlerTable& table);
void InstallArrayStatements(HandlerTable& table);
void InstallArrayOrdering(HandlerTable& table);
void InstallRecordHandlers(HandlerTable& table);

}  // namespace zem::strings
