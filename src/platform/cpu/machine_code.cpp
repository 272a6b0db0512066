/*
 * Runs a routine of 16-bit code through the emulator and moves control between it and the host's
 * own procedures. CallMachineCode pushes the arguments and a return address that lies in no block,
 * then steps until CS:IP gets there. A step polls if the cycle budget is spent, then calls a host
 * procedure or emulates up to the next pause. Host procedures may call back into machine code, so
 * the running routines form a chain, and a nested one works on the free part of the outer one's
 * stack.
 */
#include "platform/cpu/machine_code.h"

#include <utility>
#include <vector>

#include "platform/base/system_selectors.h"
#include "platform/cpu/emulator.h"
#include "platform/dos/dos_services.h"
#include "platform/kernel/local_heap.h"
#include "platform/kernel/task.h"

namespace zem {
namespace {

using Kind = MachineFault::Kind;

/// What a routine returns to. No block lies there, and no host procedure.
constexpr FarAddress kReturnAddress = MakeFar(0x11);

// Emulated code, host calls and breakpoints draw on the same budget: 2000 host calls use it up,
// and so do 20 breakpoints.
constexpr int kBusCyclesPerPoll = 2'000'000;
constexpr int kBusCyclesPerHostCall = 1000;
// A breakpoint asks the host whether a debugger is there, which takes as long as this. So a loop of
// them soon comes to the poll, and can be stopped.
constexpr int kBusCyclesPerBreakpoint = 100'000;

/// Each level takes room on the host's stack.
constexpr int kMaxNesting = 64;

constexpr uint16_t kSystemStackBytes = 0x8000;
constexpr uint16_t kSystemStackFloor = 0x100;

MachineSupervisor gSupervisor;

/// One call of a routine, up to its return.
class Routine {
 public:
  /// Null if no machine code is running.
  static inline const Routine* innermost = nullptr;

  Routine(Registers& registers, MachineStack stack)
      : registers_(registers),
        stack_(stack),
        outer_(std::exchange(innermost, this)),
        nesting_(outer_ == nullptr ? 1 : outer_->nesting_ + 1) {}
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { innermost = outer_; }

  void Call(FarAddress address, FarArguments words) {
    // Comes before the nesting check, so that the fault names the routine that was to be called.
    // Level 65 is the first to fail.
    JumpTo(address);
    if (nesting_ > kMaxNesting) Fail(Kind::StackOverflow);
    registers_.ss.value = SelectorOf(stack_.top);
    registers_.sp.value = OffsetOf(stack_.top);
    for (uint16_t word : words) Push(word);
    Push(SelectorOf(kReturnAddress));
    Push(OffsetOf(kReturnAddress));
    while (Position() != kReturnAddress) Step();
  }

  /// The part of the stack that this routine is not using.
  MachineStack FreeStack() const {
    // The floor holds for the block that the routine was started on. Code that has loaded SS with
    // another selector may go down to offset 0 there.
    const bool isSameStack = registers_.ss.Word() == SelectorOf(stack_.top);
    return {StackPointer(), isSameStack ? stack_.floor : uint16_t{0}};
  }

 private:
  FarAddress Position() const { return MakeFar(registers_.cs.Word(), registers_.ip.Word()); }
  FarAddress StackPointer() const { return MakeFar(registers_.ss.Word(), registers_.sp.Word()); }

  void JumpTo(FarAddress address) {
    registers_.cs.value = SelectorOf(address);
    registers_.ip.value = OffsetOf(address);
  }

  [[noreturn]] void Fail(Kind kind) const {
    // The supervisor is told first and may leave by an exception of its own. Either way the
    // destructor takes the routine off the chain.
    const MachineFault fault{kind, Position()};
    gSupervisor.onFault(fault);
    throw fault;
  }

  void Push(uint16_t word) {
    // With a floor of 0x100, an SP of 0x102 still takes a word and 0x101 does not.
    if (registers_.sp.Word() < stack_.floor + sizeof word) Fail(Kind::StackOverflow);
    registers_.sp.SetWord(registers_.sp.Word() - sizeof word);
    if (!CheckedWrite(StackPointer(), word)) Fail(Kind::BadAddress);
  }

  uint16_t Pop() {
    const auto word = CheckedRead<uint16_t>(StackPointer());
    if (!word) Fail(Kind::BadAddress);
    registers_.sp.SetWord(registers_.sp.Word() + sizeof(uint16_t));
    return *word;
  }

  void Step() {
    if (budget_ <= 0) {
      gSupervisor.poll();
      budget_ = kBusCyclesPerPoll;
    }
    if (const HostProcedure* procedure = FindHostProcedure(Position())) return CallHost(*procedure);
    if (BytesLeftInBlock(Position()) == 0) Fail(Kind::BadAddress);
    const cpu::Pause pause = cpu::Emulate(registers_, stack_, budget_);
    // A used-up time slice or a position outside memory needs no handling here: the next step
    // polls, calls the host procedure or fails.
    if (pause.reason == cpu::Pause::Reason::Fault) Fail(pause.fault);
    if (pause.reason == cpu::Pause::Reason::Interrupt) Interrupt(pause.interrupt);
  }

  /// As a routine of the Pascal convention.
  void CallHost(const HostProcedure& procedure) {
    budget_ -= kBusCyclesPerHostCall;
    const uint16_t returnOffset = Pop();
    const FarAddress caller = MakeFar(Pop(), returnOffset);
    std::vector<uint16_t> arguments(procedure.argumentWords);
    // The last argument was pushed last and lies on top, so the list is filled from its end. SP is
    // then above the arguments, and a callback made by the procedure may use the room below it.
    for (auto word = arguments.rbegin(); word != arguments.rend(); ++word) *word = Pop();
    const DataSegmentScope scope(registers_.ds.Word());
    registers_.SetLongResult(procedure.call(arguments));
    JumpTo(caller);
  }

  void Interrupt(uint8_t number) {
    constexpr uint8_t kBreakpoint = 3;
    constexpr uint8_t kFirstService = 0x10;
    const bool isCoprocessorEmulation = number >= 0x34 && number <= 0x3E;
    if (number == kBreakpoint) {
      budget_ -= kBusCyclesPerBreakpoint;
      return DebugBreak();
    }
    if (number < kFirstService || isCoprocessorEmulation) Fail(Kind::InvalidInstruction);
    budget_ -= kBusCyclesPerHostCall;
    CallInterrupt(number, registers_);
  }

  Registers& registers_;
  MachineStack stack_;
  const Routine* outer_;
  int nesting_;
  int budget_ = kBusCyclesPerPoll;
};

uint32_t CallBack(FarAddress address, FarArguments arguments) {
  CreateFixedBlockOnce(kMachineStackSelector, kSystemStackBytes);
  const DataSegmentScope scope(kApplicationDataSelector);
  Registers registers;
  registers.ax.value = registers.ds.value = registers.es.value = CurrentDataSegment();
  // The stack given here counts only if no routine is running. Its first push writes at 0x7FFE,
  // the last word of the block.
  CallMachineCode(address, registers, arguments,
                  {MakeFar(kMachineStackSelector, kSystemStackBytes), kSystemStackFloor});
  return registers.LongResult();
}

}  // namespace

void StartProcessor(MachineSupervisor supervisor) {
  gSupervisor = std::move(supervisor);
  SetMachineCodeCaller([](FarAddress address, FarArguments arguments) {
    return gSupervisor.aroundCallback([&] { return CallBack(address, arguments); });
  });
}

void CallMachineCode(FarAddress routine, Registers& registers, FarArguments words,
                     MachineStack stack) {
  if (Routine::innermost != nullptr) stack = Routine::innermost->FreeStack();
  Routine(registers, stack).Call(routine, words);
}

void CallInterrupt(uint8_t number, Registers& registers) {
  constexpr uint8_t kDos = 0x21;
  constexpr uint8_t kNetBios = 0x5C;
  if (number == kDos) {
    CallDos(registers, [] {
      gSupervisor.poll();
      return true;
    });
  } else if (number == kNetBios) {
    CallNetBios(registers);
  } else {
    registers.SetCarry(true);
  }
}

}  // namespace zem
