#pragma once

// Runs 16-bit machine code in far memory. A segment register holds a selector, every access is
// checked against its block, and a far call to a host procedure's address calls that procedure.
// The processor has a coprocessor (coprocessor.h), but no 32-bit addressing and nothing
// privileged.

#include <functional>

#include "platform/base/far_procedure.h"
#include "platform/base/registers.h"

namespace zem {

/// Thrown when machine code cannot go on.
struct MachineFault {
  enum class Kind : uint8_t {
    BadAddress,
    InvalidInstruction,
    DivideError,  // also the coprocessor's division by zero, where the program unmasked it
    StackOverflow,
    // The coprocessor's exceptions that the program unmasked: an invalid operation or a denormal
    // operand; an overflow, underflow or inexact result.
    InvalidOperation,
    NumericOverflow,
  };

  Kind kind;
  FarAddress instruction;
};

/// The application's say in what machine code does. Its functions may throw.
struct MachineSupervisor {
  /// Called several times a second while a routine runs, or waits for a host program.
  std::function<void()> poll = [] {};

  /// The chance to throw an exception of its own before the fault is thrown.
  std::function<void(const MachineFault&)> onFault = [](const MachineFault&) {};

  /// Every call that comes through CallFarProcedure passes here, with the chance to catch.
  std::function<uint32_t(const std::function<uint32_t()>&)> aroundCallback = [](const auto& call) {
    return call();
  };
};

/// From now on, CallFarProcedure runs machine code too: with the application's data segment in AX,
/// DS and ES, on the stack of the routine that led to the call, or else on the system's.
void StartProcessor(MachineSupervisor supervisor = {});

struct MachineStack {
  FarAddress top;
  uint16_t floor;  // the lowest offset that it may grow to
};

/// Pushes the words, first to last, and calls the far routine with the given registers, except for
/// CS, IP, SS and SP. Leaves them as the routine did; it may remove its arguments or not.
void CallMachineCode(FarAddress routine, Registers& registers, FarArguments words,
                     MachineStack stack);

/// A software interrupt. One that nothing serves sets the carry flag.
void CallInterrupt(uint8_t number, Registers& registers);

}  // namespace zem
