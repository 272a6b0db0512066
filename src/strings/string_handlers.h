#pragma once

#include <string>

#include "common/handler_table.h"

namespace zem {

/// The command line that the application was started with, for _DOSCMD$.
inline std::string gCommandLine;

/// The handlers of strings, arrays and records, but for those in inline_handlers.def.
void InstallStringHandlers(HandlerTable& table);

/// The share of ClearVariables that lies here: string variables, temporaries, all arrays, OPTION
/// BASE, and the types, fields and variables of records.
void ClearStringsAndArrays();

}  // namespace zem
