#pragma once

// Where the run stands, and how a handler moves it.

#include "core/stacks.h"

namespace zem {

/// What an inline handler that may leave the straight path tells the run loop.
enum class Flow {
  Onward,  ///< the next token is the one behind this one
  Jumped,
  Attend,  ///< a line begins, and AttendToLine must see it first
  End,
};

// An exception loses the cursors, so what the error trap needs of them is kept here as well.

/// A position in the current line, behind its first token.
inline const uint8_t* gLinePtr = nullptr;

/// The control top.
inline uint8_t* gLineBp = nullptr;

/// The offset of the value top between two statements of the running procedure. What lies below
/// belongs to the expressions of its callers.
inline uint16_t gLineValueTop = 0;

/// Far memory is aligned so that a pointer's low word is its offset.
inline uint16_t OffsetOfPointer(const void* farBytes) {
  return static_cast<uint16_t>(reinterpret_cast<uintptr_t>(farBytes));
}

inline void SetControlTop(Cursors& cursors, uint8_t* top) {
  gLineBp = cursors.controlTop = top;
}

/// Drops a loop frame. A stack that does not hold one has been spoilt.
inline void DropLoopFrame(Cursors& cursors) {
  const int bytes = LoopFrameBytesBelow(cursors.controlTop);
  uint8_t* top = cursors.controlTop - bytes;
  if (bytes == 0 || top < cursors.memory + kControlStackBase) [[unlikely]] {
    RaiseError(ERR_STACK_OVERFLOW);
  }
  SetControlTop(cursors, top);
}

// Code can repeat itself only by jumping, so a check at each jump keeps the value top in bounds.

/// To an offset in the running block.
inline Flow Jump(Cursors& cursors, uint16_t target) {
  CheckValueStack(cursors);
  cursors.programCounter -= OffsetOfPointer(cursors.programCounter);
  cursors.programCounter += target;
  return Flow::Jumped;
}

/// To a line of any block.
inline Flow JumpFar(Cursors& cursors, FarAddress target) {
  CheckValueStack(cursors);
  gLinePtr = cursors.programCounter = cursors.memory + target;
  return Flow::Jumped;
}

}  // namespace zem
