#pragma once

// The numeric coprocessor beside the emulated processor. The emulator hands it every escape opcode
// (D8 to DF) and every WAIT; it decodes the operand with the processor's registers, reaches far
// memory through the checked accessors and keeps its own registers, status, control and tag words.
// The host's own coprocessor does the arithmetic, so results and flags are those of the real one.
// On a host without an x87 its instructions are refused instead (host_x87.h).

#include <cstdint>
#include <optional>

#include "platform/cpu/machine_code.h"

namespace zem::cpu {

/// What the coprocessor sees of the processor for one instruction.
struct EscapeContext {
  uint16_t general[8];   // AX CX DX BX SP BP SI DI, numbered as the instructions encode them
  Selector segments[6];  // ES CS SS DS FS GS, likewise
  uint16_t ip;
};

/// Whether the opcode, after its prefixes, is one for the coprocessor.
constexpr bool IsEscape(uint8_t opcode) {
  constexpr uint8_t kWait = 0x9B;
  return (opcode & 0xF8) == 0xD8 || opcode == kWait;
}

/// Carries out the instruction at CS:IP, which starts with prefixes and an escape opcode or WAIT:
/// moves IP past it and sets AX for FNSTSW AX. Counts its bus cycles off the budget. Returns the
/// fault that ends the routine; the instruction has then changed nothing but the exception flags,
/// which it clears, as raising the error is what handles them.
std::optional<MachineFault::Kind> Escape(EscapeContext& context, int& budget);

/// As FNINIT leaves it. For the start of a run.
void ResetCoprocessor();

}  // namespace zem::cpu
