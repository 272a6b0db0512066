#pragma once

// The I/O ports. Those of the timer and the speaker work; the others read FFh and ignore writes.

#include <cstdint>

namespace zem {

/// An access of 1, 2 or 4 bytes covers that many ports, the lowest byte first.
uint32_t ReadPort(uint16_t port, int bytes);
void WritePort(uint16_t port, uint32_t value, int bytes);

}  // namespace zem
