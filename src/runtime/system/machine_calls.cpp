// C: and P:, string arguments for routines outside the language, and the watch over machine code.

#include "runtime/system/machine_calls.h"

#include <algorithm>
#include <vector>

#include "core/event_procedures.h"
#include "core/line_start.h"
#include "core/run_environment.h"
#include "core/run_loop.h"
#include "core/stacks.h"
#include "platform/base/system_selectors.h"
#include "runtime/system/system_statements.h"
#include "strings/string_stack.h"

namespace zem {
namespace {

constexpr uint32_t kTextArgumentBytes = 256;
constexpr uint32_t kTextArguments = 4;

enum class CallOrder { Pascal, C };

/// An argument keeps its whole slot, and is only marked with its width.
template <uint8_t kBytes>
void MarkArgument(Cursors& cursors) {
  cursors.Top().SetAddress(cursors.Top().Address(), kBytes);
}

// address, arguments..., their bytes. For P: the compiler has swapped the halves of each long.
template <CallOrder kOrder>
void CallWithArguments(Cursors& cursors) {
  const size_t count = LowWord(cursors.PopLong()) / sizeof(uint16_t);
  std::vector<uint16_t> words;
  while (words.size() < count) {
    CheckValueStack(cursors);
    const ValueSlot& argument = cursors.Pop();
    if (argument.Detail() == sizeof(uint32_t)) words.push_back(HighWord(argument.Long()));
    words.push_back(LowWord(argument.Long()));
  }
  if (kOrder == CallOrder::Pascal) std::reverse(words.begin(), words.end());
  const FarAddress routine = cursors.PopAddress();
  cursors.PushLong(CallRoutine(cursors, routine, words, kInterpreterStackSelector));
}

/// Replaces a string by the address of a zero-terminated copy, good until four more were made.
void PassText(Cursors& cursors) {
  static uint32_t uses = 0;
  const std::string_view text = PopStringView(cursors);
  if (text.size() >= kTextArgumentBytes - 1) RaiseError(ERR_STRING_TOO_LONG);
  const FarAddress copy =
      MakeFar(kTextArgumentSelector) + uses++ % kTextArguments * kTextArgumentBytes;
  CheckedWriteText(copy, kTextArgumentBytes, text);
  cursors.PushAddress(copy);
}

/// A program's hooks and window procedures stay behind when it ends. An error in one of them then
/// concerns nobody, and whoever happened to send the message is not prepared for it.
uint32_t ContainStrayErrors(const std::function<uint32_t()>& call) {
  try {
    return call();
  } catch (const RaisedError&) {
    if (IsInsideRun()) throw;
    return 0;
  }
}

void RaiseFault(const MachineFault& fault) {
  switch (fault.kind) {
    case MachineFault::Kind::BadAddress:
      RaiseError(ERR_BAD_ADDRESS);
    case MachineFault::Kind::InvalidInstruction:
      RaiseError(ERR_EXEC_FORMAT);
    case MachineFault::Kind::DivideError:
      RaiseError(ERR_DIVISION_BY_ZERO);
    case MachineFault::Kind::StackOverflow:
      RaiseError(ERR_STACK_OVERFLOW);
    case MachineFault::Kind::InvalidOperation:
      RaiseError(ERR_DOMAIN);
    case MachineFault::Kind::NumericOverflow:
      RaiseError(ERR_OVERFLOW);
  }
}

}  // namespace

MachineStack FreeInterpreterStack(const Cursors& cursors) {
  constexpr int kGuardBytes = 64;  // The floor is looked at between instructions only.
  return {kInterpreterStack + gStackTop,
          LowWord(OffsetOfPointer(cursors.controlTop) + kGuardBytes)};
}

uint32_t CallRoutine(const Cursors& cursors, FarAddress routine, FarArguments words,
                     Selector dataSegment) {
  Registers registers;
  registers.ax.value = registers.ds.value = dataSegment;
  registers.es.value = kApplicationDataSelector;
  CallMachineCode(routine, registers, words, FreeInterpreterStack(cursors));
  return registers.LongResult();
}

void runtime::WatchForBreak() {
  if (IsInsideRun()) RequireHostMemory();
  if (gRunEnvironment == nullptr || !gRunEnvironment->IsBreakKeyDown() || IsBreakIgnored()) return;
  if (gEventProcTable.IsArmed(EventSlot::Break) && !IsBreakRequested()) return RequestBreak();
  if (gRunEnvironment->AskStop()) RaiseError(ERR_STOPPED);
}

void runtime::InstallMachineCalls(HandlerTable& table) {
  StartProcessor(
      {.poll = WatchForBreak, .onFault = RaiseFault, .aroundCallback = ContainStrayErrors});
  ResizeFixedBlock(kTextArgumentSelector, kTextArguments * kTextArgumentBytes);
  table.Add({
      {TK_MCALL_ARG_WORD, MarkArgument<sizeof(uint16_t)>},
      {TK_MCALL_ARG_LONG, MarkArgument<sizeof(uint32_t)>},
      {TK_MCALL_P, CallWithArguments<CallOrder::Pascal>},
      {TK_MCALL_C, CallWithArguments<CallOrder::C>},
      {TK_API_STR_ARG, PassText},
  });
}

}  // namespace zem
