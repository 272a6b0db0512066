#pragma once

// Far procedures: what window procedures and callbacks are to a program. One is either a host
// function that was given a far address, or 16-bit machine code.

#include <functional>
#include <span>

#include "platform/base/far_memory.h"

namespace zem {

/// Arguments are words in the order of the Pascal convention: the first parameter first, and of a
/// long the high word before the low one.
using FarArguments = std::span<const uint16_t>;

struct HostProcedure {
  size_t argumentWords;
  std::function<uint32_t(FarArguments)> call;
};

/// Gives the function an address, good until the application ends.
FarAddress RegisterFarProcedure(HostProcedure procedure);

/// The host function behind the address, if there is one.
const HostProcedure* FindHostProcedure(FarAddress address);

/// A host function gets as many words as it declared: missing ones are zero. An address that lies
/// in no block gives 0.
uint32_t CallFarProcedure(FarAddress address, FarArguments arguments);

/// The processor emulation announces itself here; without it, calling machine code gives 0.
using MachineCodeCaller = uint32_t (*)(FarAddress, FarArguments);
void SetMachineCodeCaller(MachineCodeCaller caller);

}  // namespace zem
