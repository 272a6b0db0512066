#pragma once

// What becomes of an error in a running program: ERR, ON ERROR GOSUB and RESUME.

#include "common/error.h"
#include "common/handler_table.h"

namespace zem {

/// Where the last error was raised, for FindLineOfAddress.
FarAddress ErrorPosition();

namespace core {

/// Notes where the run starts.
void StartErrorTrap(FarAddress start);

/// Records the error, and sets the cursors to enter the ON ERROR procedure. Throws RunError if
/// there is none.
void TrapError(Cursors& cursors, ErrorCode code);

/// Notes the position of an error that is ending the run without having been trapped.
void NoteErrorPosition();

void InstallErrorHandlers(HandlerTable& table);

}  // namespace core
}  // namespace zem
