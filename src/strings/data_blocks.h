#pragma once

// The blocks that hold the data of arrays and records. Their selectors are kept where a program can
// overwrite them, so this is the only record of which blocks are really ours to free.

#include "platform/base/far_memory.h"

namespace zem::strings {

/// A zero-filled block of whole paragraphs; raises ERR_EXEC_FORMAT if there is no room.
Selector AllocDataBlock(uint32_t bytes);

/// Whether a data block starts at the selector.
bool IsDataBlock(Selector selector);

/// Does nothing unless a data block starts at the selector.
void FreeDataBlock(Selector selector);

/// Also frees the blocks that no descriptor names any more, such as those of arrays that were
/// hidden by a parameter when the run ended.
void FreeAllDataBlocks();

}  // namespace zem::strings
