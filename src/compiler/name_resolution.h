#pragma once

#include "compiler/compiled_line.h"

namespace zem::compiler {

/// Turns the name words in the line's code into operands, enters new names, and lists each
/// occurrence. `offsetBias` is how far the names have moved in the text since they were scanned.
/// False if the user refuses a new name.
bool ResolveNames(CompiledLine& line, size_t offsetBias);

}  // namespace zem::compiler
