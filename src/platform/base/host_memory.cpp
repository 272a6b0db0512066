#include "platform/base/host_memory.h"

#include <malloc.h>

namespace zem {

bool HasHostMemoryRunOut() {
  constexpr size_t kReprieve = size_t{32} << 20;
  const auto heap = mallinfo2();
  const size_t used = heap.uordblks + heap.hblkhd;
  if (used <= gHostMemoryAllowance) return false;
  gHostMemoryAllowance = used + kReprieve;
  return true;
}

}  // namespace zem
