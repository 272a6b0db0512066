#pragma once

// The run loop is a chain of steps. Each step does the work of one token or one fused run, and then
// jumps to the step that the next word of the code names.
//
// What holds between any two steps:
// - The program counter is at a token word. Every 16-bit value has a place in the table, so
//   whatever stands there leads somewhere.
// - The cursors travel as arguments, and so stay in registers.
// - The value top is checked at every jump and behind every handler from gHandlerTable, and the
//   control top wherever it moves. Code that only runs straight on meets the zeros of unused
//   memory, which are TK_END, long before a cursor could leave far memory's margins.
// - An error leaves by an exception. The cursors are lost then; flow.h keeps what is needed of
//   them.

#include <array>

#include "common/cursors.h"

namespace zem::core {

struct StepTable;

/// False when the run has ended.
using Step = bool(const uint8_t* programCounter, ValueSlot* valueTop, uint8_t* controlTop,
                  uint8_t* memory, const StepTable& table);

struct StepTable : std::array<Step*, 0x10000> {};

/// The cursors as the handlers of gHandlerTable see them.
inline Cursors gCursors;

[[gnu::always_inline]] inline bool EnterStep(const Cursors& cursors, const StepTable& table) {
  return table[Load<uint16_t>(cursors.programCounter)](cursors.programCounter, cursors.valueTop,
                                                       cursors.controlTop, cursors.memory, table);
}

/// How every step ends. Only an optimising compiler makes a jump of that call; in any other build
/// the stack would grow, so there the step returns and leaves the next one to RunSteps.
[[gnu::always_inline]] inline bool NextToken(const Cursors& cursors,
                                             [[maybe_unused]] const StepTable& table) {
#ifdef ZEM_TAIL_CALLS
  return EnterStep(cursors, table);
#else
  gCursors = cursors;
  return true;
#endif
}

/// The rest of TK_LINE, when the line needs attention.
Step AttendStep;

/// Enters the inline handlers and the fused runs. It is compiled once for each number engine.
template <typename Engine>
void AddInlineSteps(StepTable& table);

/// Runs up to TK_END, with the engine of gVariant.
void RunSteps(const Cursors& start);

/// The handler of a reserved token, and of any word that is no token.
[[noreturn]] void RefuseToken(Cursors& cursors);

}  // namespace zem::core
