#include "core/branches.h"

namespace zem::core {

int OpenLoopBytes(const uint8_t* controlTop) {
  const uint8_t* top = controlTop;
  for (;;) {
    const int bytes = LoopFrameBytesBelow(top);
    if (bytes == 0 || top - bytes < FarBytes(kControlStackBase)) break;
    top -= bytes;
  }
  return static_cast<int>(controlTop - top);
}

}  // namespace zem::core
