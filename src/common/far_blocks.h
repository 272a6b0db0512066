#pragma once

// The interpreter's ways of getting far memory, and of checking an address that a program gave.

#include "platform/base/far_buffer.h"

namespace zem {

/// A zero-filled block, or 0 if there is no room.
Selector AllocGlobalParagraphs(uint32_t paragraphs);

/// Raises ERR_EXEC_FORMAT if there is no room.
Selector AllocGlobalParagraphsChecked(uint32_t paragraphs);

void FreeGlobalBlock(Selector block);

constexpr uint32_t ParagraphsFor(uint32_t bytes) {
  return bytes / kParagraphBytes + (bytes % kParagraphBytes != 0 ? 1 : 0);
}

/// Gives a far-heap block its new size and keeps its contents; size 0 frees it. A negative size
/// and a lack of memory throw RunError and leave the block as it was.
void ResizeFarBlock(FarBuffer& block, int32_t bytes);

/// The bytes of a range that a program named; ERR_BAD_ADDRESS unless it lies inside one block.
std::span<uint8_t> LoadCheckedFarPointer(FarAddress address, uint32_t length);

}  // namespace zem
