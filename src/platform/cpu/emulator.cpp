#include "platform/cpu/emulator.h"

#include <optional>

#include "platform/cpu/coprocessor.h"
#include "platform/cpu/ports.h"
#include "platform/kernel/bios.h"

// Last, because it defines macros with names like u8.
#include <x86emu.h>

namespace zem::cpu {
namespace {

using Kind = MachineFault::Kind;
using Reason = Pause::Reason;

constexpr size_t kMaxPrefixes = 14;
constexpr uint32_t kProgramFlags = F_CF | F_PF | F_AF | F_ZF | F_SF | F_IF | F_DF | F_OF;

struct Slice {
  const MachineStack& stack;
  int& budget;
  std::optional<Pause> pause;
};

Slice& SliceOf(x86emu_t* emulator) {
  return *static_cast<Slice*>(emulator->_private);
}

/// The first reason holds.
void Stop(x86emu_t* emulator, Pause pause) {
  if (!SliceOf(emulator).pause) SliceOf(emulator).pause = pause;
  x86emu_stop(emulator);
}

Pause FaultOf(Kind kind) {
  return {.reason = Reason::Fault, .fault = kind};
}

bool IsPlainPrefix(uint8_t byte) {
  constexpr std::string_view kPrefixes = "\x26\x2E\x36\x3E\x64\x65\x66\xF0\xF2\xF3";
  return kPrefixes.find(static_cast<char>(byte)) != std::string_view::npos;
}

/// Of the two-byte opcodes, the jumps, bit operations and moves; none that changes the processor's
/// mode.
bool IsUnprivileged(uint8_t opcode) {
  constexpr uint8_t kCpuid = 0xA2;
  constexpr uint8_t kResume = 0xAA;
  return (opcode >= 0x80 && opcode <= 0xBF && opcode != kCpuid && opcode != kResume) ||
         (opcode >= 0xC8 && opcode <= 0xCF);
}

/// The most negative dividend overflows with any divisor, and with -1 would do so on the host.
bool IsHopelessDividend(const x86emu_regs_t& x86, bool isLong) {
  return isLong ? x86.R_EDX == 0x80000000 && x86.R_EAX == 0 : x86.R_DX == 0x8000 && x86.R_AX == 0;
}

/// Finds the instructions that the library lacks, or would not survive. Those for the coprocessor
/// are only marked.
std::optional<Kind> Screen(const x86emu_regs_t& x86, const uint8_t* code, bool& isEscape) {
  constexpr uint8_t kOperandSizePrefix = 0x66;
  constexpr int kSignedDivide = 7;
  bool isLong = false;
  for (size_t prefixes = 0; IsPlainPrefix(*code); ++code) {
    const bool isSizePrefix = *code == kOperandSizePrefix;
    if (++prefixes > kMaxPrefixes || (isLong && isSizePrefix)) return Kind::InvalidInstruction;
    isLong = isLong || isSizePrefix;
  }
  switch (code[0]) {
    case 0x0F:  // a two-byte opcode
      if (IsUnprivileged(code[1])) break;
      return Kind::InvalidInstruction;
    case 0x67:  // 32-bit addressing
    case 0xF4:  // hlt
      return Kind::InvalidInstruction;
    case 0xD4:  // aam
      if (code[1] == 0) return Kind::DivideError;
      break;
    case 0xF7:  // a group that holds idiv
      if ((code[1] >> 3 & 7) == kSignedDivide && IsHopelessDividend(x86, isLong)) {
        return Kind::DivideError;
      }
      break;
    default:
      isEscape = IsEscape(code[0]);
  }
  return std::nullopt;
}

std::optional<Pause> Inspect(const x86emu_regs_t& x86, const Slice& slice, bool& isEscape) {
  if (x86.R_EIP > UINT16_MAX) return FaultOf(Kind::BadAddress);
  if (x86.R_SS == SelectorOf(slice.stack.top) && x86.R_SP < slice.stack.floor) {
    return FaultOf(Kind::StackOverflow);
  }
  const FarAddress instruction = MakeFar(x86.R_CS, x86.R_IP);
  if (BytesLeftInBlock(instruction) == 0) return Pause{Reason::OutsideMemory};
  if (slice.budget <= 0) return Pause{Reason::TimeSliceUsed};
  // An instruction that wrapped around its segment would not be the one that is screened.
  if (x86.R_IP > UINT16_MAX - (kMaxPrefixes + 2)) {
    if (IsPlainPrefix(*FarBytes(instruction)) || x86.R_IP == UINT16_MAX) {
      return FaultOf(Kind::BadAddress);
    }
  }
  if (const auto fault = Screen(x86, FarBytes(instruction), isEscape)) return FaultOf(*fault);
  return std::nullopt;
}

/// Hands the instruction to the coprocessor, which moves IP on past it.
std::optional<Pause> RunEscape(x86emu_regs_t& x86, Slice& slice) {
  EscapeContext context{
      .general = {x86.R_AX, x86.R_CX, x86.R_DX, x86.R_BX, x86.R_SP, x86.R_BP, x86.R_SI, x86.R_DI},
      .segments = {x86.R_ES, x86.R_CS, x86.R_SS, x86.R_DS, x86.R_FS, x86.R_GS},
      .ip = x86.R_IP};
  const auto fault = Escape(context, slice.budget);
  x86.R_AX = context.general[0];
  x86.R_EIP = context.ip;
  if (fault) return FaultOf(*fault);
  return std::nullopt;
}

/// The processor is in real mode, and takes a segment to begin at 16 times its number.
int BeforeInstruction(x86emu_t* emulator) {
  for (int index = R_ES_INDEX; index <= R_GS_INDEX; ++index) {
    emulator->x86.seg[index].base = MakeFar(emulator->x86.seg[index].sel);
  }
  Slice& slice = SliceOf(emulator);
  if (slice.pause) return 1;
  // The library knows no coprocessor, so its instructions run here, and the one that follows them
  // is looked at as any other.
  for (bool isEscape = false; !slice.pause; isEscape = false) {
    slice.pause = Inspect(emulator->x86, slice, isEscape);
    if (slice.pause || !isEscape) break;
    slice.pause = RunEscape(emulator->x86, slice);
  }
  return slice.pause.has_value();
}

unsigned OnBusCycle(x86emu_t* emulator, uint32_t address, uint32_t* value, unsigned type) {
  constexpr int kWidths[] = {1, 2, 4, 1};
  const int bytes = kWidths[type & 3];
  const unsigned access = type & ~0xFFu;
  const bool isWrite = access == X86EMU_MEMIO_W || access == X86EMU_MEMIO_O;
  Slice& slice = SliceOf(emulator);
  --slice.budget;
  if (!isWrite) *value = 0;
  if (slice.pause) return 1;  // The rest of an instruction that has failed.

  if (access == X86EMU_MEMIO_I) {
    *value = ReadPort(LowWord(address), bytes);
  } else if (access == X86EMU_MEMIO_O) {
    WritePort(LowWord(address), *value, bytes);
  } else {
    if (SelectorOf(address) == kBiosDataSelector) RefreshBiosData();
    if (BytesLeftInBlock(address) < static_cast<uint32_t>(bytes)) {
      Stop(emulator, FaultOf(Kind::BadAddress));
      return 1;
    }
    void* memory = FarBytes(address);
    std::memcpy(isWrite ? memory : value, isWrite ? value : memory, bytes);
  }
  return 0;
}

int OnInterrupt(x86emu_t* emulator, uint8_t number, unsigned type) {
  constexpr uint8_t kDivideError = 0;
  constexpr uint8_t kInvalidOpcode = 6;
  if (number == kDivideError) {
    Stop(emulator, FaultOf(Kind::DivideError));
  } else if ((type & 0xFF) == INTR_TYPE_FAULT || (type & INTR_MODE_RESTART) != 0) {
    Stop(emulator, FaultOf(number == kInvalidOpcode ? Kind::InvalidInstruction : Kind::BadAddress));
  } else {
    Stop(emulator, {Reason::Interrupt, number});
  }
  return 1;
}

x86emu_t* Instance() {
  static x86emu_t* const instance = [] {
    x86emu_t* emulator = x86emu_new(X86EMU_PERM_RWX, X86EMU_PERM_RW);
    x86emu_set_code_handler(emulator, BeforeInstruction);
    x86emu_set_memio_handler(emulator, OnBusCycle);
    x86emu_set_intr_handler(emulator, OnInterrupt);
    return emulator;
  }();
  return instance;
}

template <typename Visitor>
void ForEachRegister(Registers& registers, x86emu_regs_t& x86, Visitor visit) {
  visit(registers.ax, x86.R_EAX);
  visit(registers.bx, x86.R_EBX);
  visit(registers.cx, x86.R_ECX);
  visit(registers.dx, x86.R_EDX);
  visit(registers.si, x86.R_ESI);
  visit(registers.di, x86.R_EDI);
  visit(registers.bp, x86.R_EBP);
  visit(registers.sp, x86.R_ESP);
  visit(registers.cs, x86.R_CS);
  visit(registers.ds, x86.R_DS);
  visit(registers.es, x86.R_ES);
  visit(registers.ss, x86.R_SS);
  visit(registers.fs, x86.R_FS);
  visit(registers.gs, x86.R_GS);
  visit(registers.ip, x86.R_EIP);
  visit(registers.flags, x86.R_EFLG);
}

}  // namespace

Pause Emulate(Registers& registers, const MachineStack& stack, int& budget) {
  x86emu_t* emulator = Instance();
  Slice slice{stack, budget};
  emulator->_private = &slice;
  registers.flags.value = (registers.flags.value & kProgramFlags) | F_ALWAYS_ON;
  ForEachRegister(registers, emulator->x86, [](Register ours, auto& theirs) {
    theirs = static_cast<std::remove_reference_t<decltype(theirs)>>(ours.value);
  });
  x86emu_run(emulator, 0);
  ForEachRegister(registers, emulator->x86,
                  [](Register& ours, uint32_t theirs) { ours.value = theirs; });
  emulator->_private = nullptr;
  return slice.pause.value_or(FaultOf(Kind::InvalidInstruction));
}

}  // namespace zem::cpu
