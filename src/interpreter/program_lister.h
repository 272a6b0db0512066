#pragma once

// Listing the program to the console, a port, a file or the printer.

#include "common/handler_table.h"

namespace zem {

/// The editor's Print, for the lines from `first` up to but not including `end`, as gPrintSettings
/// say. Throws RunError if the printer's port fails.
void PrintLines(int first, int end);

/// LIST and LLIST.
void InstallListStatements(HandlerTable& table);

}  // namespace zem
