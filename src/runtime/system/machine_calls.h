#pragma once

#include "common/cursors.h"
#include "platform/cpu/machine_code.h"

namespace zem {

/// What is free of the interpreter stack, above the control stack.
MachineStack FreeInterpreterStack(const Cursors& cursors);

/// Pushes the words there, first to last, calls the far routine with that DS, and returns its
/// DX:AX.
uint32_t CallRoutine(const Cursors& cursors, FarAddress routine, FarArguments words,
                     Selector dataSegment);

}  // namespace zem
