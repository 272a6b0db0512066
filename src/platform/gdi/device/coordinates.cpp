#include "platform/gdi/device/coordinates.h"

#include <cstdlib>

namespace zem::gdi {

int Scale(int64_t value, int times, int over) {
  const int64_t product = value * times;
  const int64_t divisor = std::abs(int64_t{over});
  const int64_t size = std::min<int64_t>((std::abs(product) + divisor / 2) / divisor, kPlaneLimit);
  return static_cast<int>((product < 0) != (over < 0) ? -size : size);
}

}  // namespace zem::gdi
