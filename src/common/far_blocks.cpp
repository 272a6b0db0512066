/*
 * Wraps the far-memory functions for the interpreter, turning their failures into a 0, a
 * RaisedError or a RunError.
 */
#include "common/far_blocks.h"

#include "common/error.h"

namespace zem {

Selector AllocGlobalParagraphs(uint32_t paragraphs) {
  // A larger count would wrap around in the multiplication and yield a block that is too small.
  if (paragraphs > UINT32_MAX / kParagraphBytes) return 0;
  return AllocBlock(paragraphs * kParagraphBytes);
}

Selector AllocGlobalParagraphsChecked(uint32_t paragraphs) {
  const Selector block = AllocGlobalParagraphs(paragraphs);
  if (block == 0) RaiseError(ERR_EXEC_FORMAT);
  return block;
}

void FreeGlobalBlock(Selector block) {
  FreeBlock(block);
}

void ResizeFarBlock(FarBuffer& block, int32_t bytes) {
  // Checked before the cast, which would turn -1 into 4,294,967,295.
  if (bytes < 0) ThrowRunError(ERR_NEGATIVE_SIZE);
  if (bytes == 0) {
    block = FarBuffer();
  } else if (!block.Resize(static_cast<uint32_t>(bytes))) {
    ThrowRunError(ERR_EXEC_FORMAT);
  }
}

std::span<uint8_t> LoadCheckedFarPointer(FarAddress address, uint32_t length) {
  const auto bytes = CheckedBytes(address, length);
  if (!bytes) RaiseError(ERR_BAD_ADDRESS);
  return *bytes;
}

}  // namespace zem
