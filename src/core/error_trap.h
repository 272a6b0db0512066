#pragma once

// What becomes of an error in a running program: ERR, ON ERROR GOSUB and RESUME.

#include "common/error.h"
#include "common/handler_table.h"

namespace zem {

/// A position in the line at which the last run failed or was stopped, for FindLineOfAddress.
FarAddress ErrorPosition();

namespace core {

/// Records the error, and sets the cursors to enter the ON ERROR procedure. Throws RunError if
/// there is none.
void TrapError(Cursors& cursors, ErrorCode code);

/// An error from an earlier run cannot be resumed.
void ForgetResumePoint();

void InstallErrorHandlers(HandlerTable& table);

}  // namespace core
}  // namespace zem
