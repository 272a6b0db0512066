#pragma once

// Calling procedures and functions, and returning from them.

#include "common/handler_table.h"
#include "common/variable_storage.h"
#include "core/flow.h"

namespace zem::core {

inline constexpr int kReturnFrameBytes = sizeof(FarAddress) + sizeof(FrameType);

/// A value and its type code. An array brings its descriptor along besides.
inline constexpr int kArgumentBytes = 2 * sizeof(ValueSlot);

/// What must stay free of the interpreter stack when a procedure has been entered.
inline constexpr int kProcedureRoom = 2000;

/// No function is called while this many values are waiting.
inline constexpr size_t kFunctionValueLimit = 300;

/// The caller's gLineValueTop, by the offset of the return frame.
inline std::array<uint16_t, kSegmentBytes> gCallerValueTops;

/// Raises the error for a frame that does not fit; FATAL tells of it.
[[noreturn, gnu::cold]] void RaiseFrameOverflow();

/// Unwinds the frames above the topmost return frame, of which the first is no number cell, and
/// returns the control top that is left.
uint8_t* UnwindToReturnFrame(uint8_t* top);

/// The frame returns to where the cursors stand now.
inline uint8_t* WriteReturnFrame(const Cursors& cursors) {
  uint8_t* frame = cursors.controlTop;
  Store<FarAddress>(frame, cursors.AddressOf(cursors.programCounter));
  Store<FrameType>(frame + sizeof(FarAddress), FrameType::Return);
  gCallerValueTops[OffsetOfPointer(frame)] = gLineValueTop;
  return frame + kReturnFrameBytes;
}

/// Marks every word as unbound. It works in long strides, and may run a little past the end.
inline void ClearLocalArea(uint8_t* area, const uint8_t* end) {
  constexpr FrameType kEmpty = FrameType::Empty;
  constexpr std::array kStride = {kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty, kEmpty};
  for (; area < end; area += sizeof kStride) std::memcpy(area, &kStride, sizeof kStride);
}

inline Flow EnterProcedure(Cursors& cursors, FarAddress body, int argumentCount,
                           int room = kProcedureRoom) {
  const ProcedureHeader header = cursors.At<ProcedureHeader>(body - sizeof header);
  if (header.parameterCount != argumentCount) [[unlikely]] {
    RaiseError(header.parameterCount > argumentCount ? ERR_TOO_MANY_PARAMETERS
                                                     : ERR_TOO_FEW_PARAMETERS);
  }
  uint8_t* area = WriteReturnFrame(cursors);
  uint8_t* top = area + static_cast<uint16_t>(-header.localAreaOffset);
  if (!HasControlRoom(cursors, top, room)) [[unlikely]] {
    RaiseFrameOverflow();
  }
  ClearLocalArea(area, top);
  SetControlTop(cursors, top);
  gLineValueTop = OffsetOfPointer(cursors.valueTop) - argumentCount * kArgumentBytes;
  return JumpFar(cursors, body);
}

/// TK_GOSUB, TK_FN and TK_FN_STR.
template <NameClass kClass>
Flow Call(Cursors& cursors) {
  constexpr bool kIsFunction = kClass != NameClass::Procedure;
  if (kIsFunction && ValueStackBytesUsed(cursors) >= kFunctionValueLimit * sizeof(ValueSlot)) {
    RaiseError(ERR_TOO_COMPLEX);
  }
  const FarAddress body = NextElement<ProcedureEntry>(cursors, kClass);
  const int argumentCount = cursors.NextWord();
  if (body == 0) RaiseError(kIsFunction ? ERR_FUNCTION_UNDEFINED : ERR_PROCEDURE_UNDEFINED);
  return EnterProcedure(cursors, body, argumentCount);
}

/// Passes over the cells that need nothing done to them, which most are.
inline uint8_t* SkipNumberCells(uint8_t* top) {
  for (;;) {
    const FrameType type = FrameTypeBelow(top);
    if (type == FrameType::Long) {
      top -= sizeof(int32_t) + sizeof type;
    } else if (type == FrameType::Float) {
      top -= sizeof(double) + sizeof type;
    } else if (type == FrameType::Word) {
      top -= sizeof(int16_t) + sizeof type;
    } else {
      return top;
    }
  }
}

/// A function's result stays on the value stack.
inline Flow Return(Cursors& cursors) {
  uint8_t* top = SkipNumberCells(cursors.controlTop);
  if (FrameTypeBelow(top) != FrameType::Return) top = UnwindToReturnFrame(top);
  uint8_t* frame = top - kReturnFrameBytes;
  if (frame < cursors.memory + kControlStackBase) [[unlikely]] {
    RaiseError(ERR_STACK_OVERFLOW);
  }
  SetControlTop(cursors, frame);
  gLineValueTop = gCallerValueTops[OffsetOfPointer(frame)];
  return JumpFar(cursors, Load<FarAddress>(frame));
}

void InstallProcedureHandlers(HandlerTable& table);

}  // namespace zem::core
