#pragma once

// Getting the stored program ready to run.

#include "passes/structure_error.h"

namespace zem {

/// Brings every value array to the number of names of its class. New strings are empty, all other
/// new elements zero.
void SizeVariableStore();

/// Where a run starts; 0 if the main program has no code, so that there is nothing to run.
FarAddress MainProgramAddress();

/// Sizes the variables, forgets all procedures, functions, labels and DATA, and runs the structure
/// pass over every block, stopping at the first error. Success sets gProgramPrepared, unless the
/// main program has no code.
StructureResult TestProgram();

}  // namespace zem
