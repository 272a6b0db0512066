#pragma once

// The value stack, and the interpreter stack with the control stack in it. Both grow upward.

#include "common/cursors.h"
#include "common/error.h"
#include "common/frames.h"

namespace zem {

/// The value top of an empty stack. No push writes this slot, so it serves as a scratch cell.
inline constexpr FarAddress kValueStackBase = MakeFar(kValueStackSelector, 0xF80);

/// Room for the values that nested functions may leave waiting and for the longest line on top.
inline constexpr size_t kValueStackBytes = 4096 * sizeof(ValueSlot);

inline constexpr FarAddress kInterpreterStack = MakeFar(kInterpreterStackSelector);
/// Behind the segment's header.
inline constexpr FarAddress kControlStackBase = kInterpreterStack + 26;

/// The offset in the interpreter stack at which machine code finds its stack. The control stack
/// keeps its distance from it.
inline uint32_t gStackTop = 0;

/// Gives both stacks their sizes at start-up.
void AllocInterpreterStack();

/// Only while the control stack is empty.
void ResizeInterpreterStack(uint32_t bytes);

inline ValueSlot* ValueStackBase() {
  return reinterpret_cast<ValueSlot*>(FarBytes(kValueStackBase));
}

/// Stack underflow, which only spoilt code can cause, gives a huge number.
inline size_t ValueStackBytesUsed(const Cursors& cursors) {
  const uint8_t* top = reinterpret_cast<const uint8_t*>(cursors.valueTop);
  return static_cast<size_t>(top - cursors.memory) - kValueStackBase;
}

inline void CheckValueStack(const Cursors& cursors) {
  if (ValueStackBytesUsed(cursors) > kValueStackBytes) [[unlikely]] {
    RaiseError(ERR_TOO_COMPLEX);
  }
}

inline bool IsControlStackEmpty(const Cursors& cursors) {
  return cursors.controlTop == cursors.memory + kControlStackBase;
}

/// Would that many bytes still be free if the control stack reached up to `top`?
inline bool HasControlRoom(const Cursors& cursors, const uint8_t* top, int bytes) {
  return top - cursors.memory + bytes <= ptrdiff_t{kInterpreterStack} + gStackTop;
}

/// The type word of the frame that ends at `top`.
inline FrameType FrameTypeBelow(const uint8_t* top) {
  return Load<FrameType>(top - sizeof(FrameType));
}

/// The size of the loop frame that ends at `top`, type word included; 0 for any other frame.
inline int LoopFrameBytesBelow(const uint8_t* top) {
  const int type = static_cast<int>(FrameTypeBelow(top));
  return type < 0 ? int{sizeof(FrameType)} - type : 0;
}

}  // namespace zem
