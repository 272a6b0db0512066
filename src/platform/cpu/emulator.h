#pragma once

// libx86emu, behind one function. Whatever may throw or call back happens outside it, so no
// exception passes through the C library and one instance serves nested calls too.

#include "platform/cpu/machine_code.h"

namespace zem::cpu {

struct Pause {
  enum class Reason : uint8_t {
    TimeSliceUsed,
    OutsideMemory,  // CS:IP lies in no block.
    Interrupt,
    Fault,
  };

  Reason reason;
  uint8_t interrupt = 0;
  MachineFault::Kind fault = MachineFault::Kind::BadAddress;
};

/// Runs from CS:IP until something needs attention. `budget` counts the bus cycles left.
Pause Emulate(Registers& registers, const MachineStack& stack, int& budget);

}  // namespace zem::cpu
