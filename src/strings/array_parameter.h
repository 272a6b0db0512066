#pragma once

// An array parameter is a global array name that holds the caller's array while the procedure runs.

#include "common/cursors.h"

namespace zem {

/// Pops the argument's four slots and the parameter's whole-array slot above them, and makes the
/// cell, given by the address of its payload, a FrameType::ArrayBinding, type word included. If the
/// caller passed the parameter's own array, the cell stays as it is.
void BindArrayParameter(Cursors& cursors, FarAddress cell);

/// Gives the array back. The cells below this one must still be as they were.
void UnbindArrayParameter(FarAddress cell);

}  // namespace zem
