#pragma once

// The groups that InstallRuntimeHandlers is made of, one for each file of handlers.

#include "common/handler_table.h"

namespace zem::runtime {

void InstallPrintHandlers(HandlerTable& table);
void InstallPrintUsing(HandlerTable& table);
void InstallInputStatements(HandlerTable& table);
void InstallChannelStatements(HandlerTable& table);
void InstallDataTransfers(HandlerTable& table);
void InstallRandomAccess(HandlerTable& table);
void InstallDirectoryStatements(HandlerTable& table);
void InstallProgramStatements(HandlerTable& table);
void InstallDateAndTime(HandlerTable& table);

}  // namespace zem::runtime
