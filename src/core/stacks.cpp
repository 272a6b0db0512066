/*
 * Gives the value stack and the interpreter stack their sizes, and writes the header that opens
 * the latter's segment.
 */
#include "core/stacks.h"

#include "platform/base/system_selectors.h"

namespace zem {
namespace {

/// What machine code may expect at the start of its stack segment.
struct StackHeader {
  uint16_t unused[3] = {};
  uint16_t localHeap = 0;
  uint16_t atomTable = 0;
  uint16_t lowestPointer = 2000;
  uint16_t minimumPointer;
  uint16_t bottomPointer;
  uint16_t scratch[4] = {};
  Selector dataSegment = kApplicationDataSelector;
};
// The control stack starts right behind these 13 words, at offset 26.
static_assert(sizeof(StackHeader) == OffsetOf(kControlStackBase));

}  // namespace

void AllocInterpreterStack() {
  constexpr uint32_t kInitialBytes = 16384;
  ResizeFixedBlock(kValueStackSelector, OffsetOf(kValueStackBase) + kValueStackBytes);
  ResizeInterpreterStack(kInitialBytes);
}

void ResizeInterpreterStack(uint32_t bytes) {
  constexpr uint32_t kReservedAtTop = 32;
  ResizeFixedBlock(kInterpreterStackSelector, bytes);
  // This must come before the header, which takes both its pointers from it: 16384 bytes give
  // 16352.
  gStackTop = bytes - kReservedAtTop;
  WriteFar<StackHeader>(kInterpreterStack, {.minimumPointer = LowWord(gStackTop),
                                            .bottomPointer = LowWord(gStackTop)});
}

}  // namespace zem
