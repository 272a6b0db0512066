/*
 * Takes down a procedure's frames when it returns, and handles some further ways of calling and
 * returning. Unwinding walks down the control stack: each type word tells how long its cell is and
 * what is owed, such as a string to release or a value to write back. Return skips plain number
 * cells itself and comes here only if something else lies above the return frame.
 */
#include "core/procedures.h"

#include "core/parameters.h"
#include "strings/array_parameter.h"
#include "strings/string_stack.h"

namespace zem::core {
namespace {

// Each of these takes the end of a cell's payload and returns its start.

template <typename Value>
uint8_t* WriteBack(uint8_t* end) {
  uint8_t* cell = end - sizeof(FarAddress) - kValueBytes<Value>;
  WriteFar<Value>(Load<FarAddress>(end - sizeof(FarAddress)), Load<Value>(cell));
  return cell;
}

uint8_t* WriteStringBack(uint8_t* end) {
  uint8_t* cell = end - sizeof(FarAddress) - sizeof(StringDescriptor);
  MoveString(Load<FarAddress>(end - sizeof(FarAddress)), FarAddressOf(cell));
  return cell;
}

uint8_t* ReleaseStringCell(uint8_t* end) {
  uint8_t* cell = end - sizeof(StringDescriptor);
  ReleaseString(FarAddressOf(cell));
  return cell;
}

uint8_t* GiveArrayBack(uint8_t* end) {
  uint8_t* cell = end - PayloadBytes(FrameType::ArrayBinding);
  UnbindArrayParameter(FarAddressOf(cell));
  return cell;
}

uint8_t* UnwindFrame(uint8_t* top) {
  uint8_t* end = top - sizeof(FrameType);
  switch (FrameTypeBelow(top)) {
    case FrameType::Empty:
      return end;
    case FrameType::String:
      return ReleaseStringCell(end);
    case FrameType::VarLong:
      return WriteBack<int32_t>(end);
    case FrameType::VarFloat:
      return WriteBack<double>(end);
    case FrameType::VarWord:
      return WriteBack<int16_t>(end);
    case FrameType::VarByte:
      return WriteBack<uint8_t>(end);
    case FrameType::VarString:
      return WriteStringBack(end);
    case FrameType::ArrayBinding:
      return GiveArrayBack(end);
    default:
      // The type of a loop frame is minus its payload size: -12 means 12 + 2 = 14 bytes. A plain
      // number cell would raise the error here, so SkipNumberCells must run first.
      if (LoopFrameBytesBelow(top) == 0) RaiseError(ERR_STACK_OVERFLOW);
      return top - LoopFrameBytesBelow(top);
  }
}

void ReturnString(Cursors& cursors) {
  // Unwinding is about to release the procedure's own strings.
  if (SelectorOf(cursors.Top().Address()) == kInterpreterStackSelector) {
    PushString(cursors, PopStringView(cursors));
  }
  Return(cursors);
}

void ReachEndOfFunction(Cursors&) {
  RaiseError(ERR_ENDFUNC_REACHED);
}

void PushProcedureAddress(Cursors& cursors) {
  cursors.PushAddress(NextElement<ProcedureEntry>(cursors, NameClass::Procedure));
}

// ON k GOSUB p1, p2, ...
void CallChosenProcedure(Cursors& cursors) {
  constexpr int kEntryWords = 2;
  // k = 0 wraps to 65535, which no 16-bit count exceeds, so the test below covers it along with a
  // k beyond the list.
  const auto index = static_cast<uint16_t>(LowWord(cursors.PopLong()) - 1);
  const uint16_t count = cursors.NextWord();
  Cursors entry = cursors;
  // The return address is taken from these cursors, so they must pass the whole list before the
  // call.
  cursors.SkipWords(count * kEntryWords);
  if (index >= count) return;

  // For k = 3 this skips 2 * 2 + 1 = 5 words, to the operand of the third entry.
  entry.SkipWords(index * kEntryWords + 1);
  const FarAddress body = NextElement<ProcedureEntry>(entry, NameClass::Procedure);
  if (body == 0) RaiseError(ERR_PROCEDURE_UNDEFINED);
  EnterProcedure(cursors, body, 0);
}

}  // namespace

uint8_t* UnwindToReturnFrame(uint8_t* top) {
  // If there is no return frame, the walk ends at the stack's base, and Return raises the error.
  while (top > FarBytes(kControlStackBase) && FrameTypeBelow(top) != FrameType::Return) {
    top = SkipNumberCells(UnwindFrame(top));
  }
  return top;
}

void InstallProcedureHandlers(HandlerTable& table) {
  table.Add({
      {TK_RETURN_STR, ReturnString},
      {TK_ENDFUNC, ReachEndOfFunction},
      {TK_PROC_ADDR, PushProcedureAddress},
      {TK_ON_GOSUB, CallChosenProcedure},
  });
}

}  // namespace zem::core
