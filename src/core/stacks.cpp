#include "core/stacks.h"

namespace zem {

void AllocInterpreterStack() {
  constexpr uint32_t kInitialBytes = 16384;
  ResizeFixedBlock(kValueStackSelector, OffsetOf(kValueStackBase) + kValueStackBytes);
  ResizeInterpreterStack(kInitialBytes);
}

void ResizeInterpreterStack(uint32_t bytes) {
  constexpr uint32_t kReservedAtTop = 32;
  ResizeFixedBlock(kInterpreterStackSelector, bytes);
  gStackTop = bytes - kReservedAtTop;
}

}  // namespace zem
