#pragma once

// Lines are compiled one at a time, so none knows where its loop ends or whether its variables are
// local. This pass walks a whole block before it runs and fills that in. Everything is derived
// afresh from the tokens, so the pass may be repeated; it leaves plain token numbers behind.

#include <cstdint>
#include <span>

#include "passes/structure_error.h"

namespace zem {

/// Empties the DATA chain and makes every procedure, function and label undefined. The value
/// arrays must have their sizes.
void ClearRunTimeEntries();

/// Checks and binds one block. The code lies in far memory at offset 0 of its selector, and its
/// last word is TK_END. The block's DATA lines are linked behind `dataTail`, which starts as
/// gDataChain and is carried from block to block.
StructureResult CheckProgramStructure(std::span<uint16_t> code, FarAddress& dataTail);

}  // namespace zem
