#pragma once

// IF, the loops without a frame, EXIT IF and GOTO.

#include "common/variable_storage.h"
#include "core/flow.h"

namespace zem::core {

/// A token that only marks a place for the structure pass.
template <int kOperandWords = 0>
void Pass(Cursors& cursors) {
  cursors.SkipWords(kOperandWords);
}

inline Flow JumpAlways(Cursors& cursors) {
  return Jump(cursors, cursors.NextWord());
}

template <bool kCondition>
Flow JumpIf(Cursors& cursors) {
  const bool condition = cursors.PopLong() != 0;
  const uint16_t target = cursors.NextWord();
  return condition == kCondition ? Jump(cursors, target) : Flow::Onward;
}

/// EXIT IF in a FOR loop.
inline Flow ExitLoopFrameIf(Cursors& cursors) {
  if (JumpIf<true>(cursors) == Flow::Onward) return Flow::Onward;
  DropLoopFrame(cursors);
  gLinePtr = cursors.programCounter;
  return Flow::Jumped;
}

/// A jump may stay in its block and leave FOR loops, but not enter one.
inline bool CanReach(const LabelEntry& label, FarAddress from) {
  if (label.target == 0 || SelectorOf(label.target) != SelectorOf(from)) return false;
  if (label.loopBody == 0) return true;
  // The last operand of a FOR is the position behind its NEXT.
  const FarAddress body = MakeFar(SelectorOf(from), label.loopBody);
  return from >= body && OffsetOf(from) <= ReadFar<uint16_t>(body - sizeof(uint16_t));
}

/// The bytes of the loop frames that lie on top of the control stack.
int OpenLoopBytes(const uint8_t* controlTop);

/// Goes to a label that CanReach allows, and drops the frames of the loops that are left.
inline Flow JumpToLabel(Cursors& cursors, const LabelEntry& label) {
  if (LoopFrameBytesBelow(cursors.controlTop) != 0) {
    const int surplus = OpenLoopBytes(cursors.controlTop) + std::min<int>(label.runningBase, 0);
    SetControlTop(cursors, cursors.controlTop - std::max(surplus, 0));
  }
  return Jump(cursors, OffsetOf(label.target));
}

inline Flow Goto(Cursors& cursors) {
  const LabelEntry label = NextElement<LabelEntry>(cursors, NameClass::Label);
  if (!CanReach(label, cursors.AddressOf(cursors.programCounter))) RaiseError(ERR_BAD_GOTO);
  return JumpToLabel(cursors, label);
}

inline Flow End(Cursors&) {
  return Flow::End;
}

}  // namespace zem::core
