#pragma once

// DATA, READ and RESTORE.

#include "common/handler_table.h"

namespace zem {

/// The next item, which must be a number.
double ReadDataNumber();

namespace core {

void RestoreData();
void InstallDataHandlers(HandlerTable& table);

}  // namespace core
}  // namespace zem
