/*
 * Passes one handler table through the installers of all the statement groups, so that each adds
 * its own tokens, and separately resets what channels, printing, console input, file searches and
 * system statements have built up, without touching the table.
 */
#include "runtime/runtime_handlers.h"

#include "platform/dos/file_search.h"
#include "runtime/channels.h"
#include "runtime/console_input.h"
#include "runtime/handler_groups.h"
#include "runtime/print.h"
#include "runtime/system/system_statements.h"

namespace zem {

void InstallRuntimeHandlers(HandlerTable& table) {
  runtime::InstallPrintHandlers(table);
  runtime::InstallPrintUsing(table);
  runtime::InstallInputStatements(table);
  runtime::InstallChannelStatements(table);
  runtime::InstallDataTransfers(table);
  runtime::InstallRandomAccess(table);
  runtime::InstallDirectoryStatements(table);
  runtime::InstallProgramStatements(table);
  runtime::InstallDateAndTime(table);
  InstallSystemStatements(table);
}

void ResetInputAndOutput() {
  ResetChannels();
  ResetPrinting();
  ResetConsoleInput();
  ResetFileSearches();
  ResetSystemStatements();
}

}  // namespace zem
