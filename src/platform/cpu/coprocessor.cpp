#include "platform/cpu/coprocessor.h"

#include <array>
#include <cstring>
#include <utility>

#include "platform/cpu/host_x87.h"
#include "platform/kernel/bios.h"

namespace zem::cpu {

#if ZEM_HOST_X87

namespace {

using Kind = MachineFault::Kind;

// Status word.
constexpr uint16_t kInvalidFlag = 0x01;
constexpr uint16_t kDenormalFlag = 0x02;
constexpr uint16_t kZeroDivideFlag = 0x04;
constexpr uint16_t kExceptionFlags = 0x3F;
constexpr uint16_t kErrorSummary = 0x80;
constexpr uint16_t kBusy = 0x8000;
constexpr uint16_t kKeptByFnclex = 0x7F00;  // the condition codes and the top of the stack

constexpr uint16_t kInitialControl = 0x037F;
constexpr uint32_t kAllEmpty = 0xFFFF'FFFF;

constexpr uint8_t kWait = 0x9B;
constexpr uint8_t kFirstEscape = 0xD8;
constexpr uint8_t kRegisterForms = 0xC0;
constexpr int kLongestInstruction = 14 + 4;  // prefixes, escape, ModRM and displacement

/// As the host's FNSAVE writes it outside 16-bit code; the registers go from ST(0) up.
struct HostImage {
  uint32_t control;
  uint32_t status;
  uint32_t tags;
  uint32_t pointers[4];
  uint8_t registers[8][10];
};
static_assert(sizeof(HostImage) == 108);

struct State {
  HostImage image;  // its control word is the program's, with the exceptions it unmasked
  // The last instruction that was not a control instruction, and its memory operand.
  uint16_t instructionOffset;
  Selector instructionSelector;
  uint16_t opcode;  // 11 bits: the escape's low three and the ModRM byte
  uint16_t operandOffset;
  Selector operandSelector;
};

State gState;

/// The environment's fields in the two layouts that 16-bit code can ask for.
struct Environment {
  uint16_t control, status, tags;
  uint16_t instructionOffset, instructionSelector, operandOffset, operandSelector;
  uint16_t opcode;
};

constexpr uint32_t kShortEnvironmentBytes = 14;
constexpr uint32_t kLongEnvironmentBytes = 28;
constexpr uint32_t kRegisterBytes = 80;

// The host runs one instruction on the image. It takes the instruction's own bytes; a memory
// operand is addressed as [rax], the host buffer that holds it. The host's control word is kept,
// and FNSAVE leaves its coprocessor empty, as the rest of the process expects it.
using HostStep = void (*)(HostImage& image, void* operand);

template <uint8_t kEscape, uint8_t kModRm>
void RunOnHost(HostImage& image, void* operand) {
  uint16_t hostControl;
  asm volatile(
      "fnstcw %[host]\n\t"
      "frstor %[image]\n\t"
      ".byte %c[escape], %c[modrm]\n\t"
      "fnsave %[image]\n\t"
      "fldcw %[host]"
      : [image] "+m"(image), [host] "=m"(hostControl)
      : [escape] "i"(kEscape), [modrm] "i"(kModRm), "a"(operand)
      : "memory");
}

/// Loads the image and stores it again, which brings tags and the error summary into line.
void RoundTrip(HostImage& image) {
  uint16_t hostControl;
  asm volatile("fnstcw %[host]\n\tfrstor %[image]\n\tfnsave %[image]\n\tfldcw %[host]"
               : [image] "+m"(image), [host] "=m"(hostControl)
               :
               : "memory");
}

template <size_t... kIndex>
constexpr std::array<HostStep, sizeof...(kIndex)> MemorySteps(std::index_sequence<kIndex...>) {
  return {&RunOnHost<kFirstEscape + kIndex / 8, (kIndex % 8) << 3>...};
}

template <size_t... kIndex>
constexpr std::array<HostStep, sizeof...(kIndex)> RegisterSteps(std::index_sequence<kIndex...>) {
  return {&RunOnHost<kFirstEscape + kIndex / 64, kRegisterForms + kIndex % 64>...};
}

constexpr auto kMemorySteps = MemorySteps(std::make_index_sequence<64>());
constexpr auto kRegisterSteps = RegisterSteps(std::make_index_sequence<512>());

enum class Action : uint8_t {
  Invalid,
  Compute,  // on the host, as the instruction stands
  LoadControl,
  StoreControl,
  StoreStatus,
  StoreStatusInAx,
  LoadEnvironment,
  StoreEnvironment,
  Restore,
  Save,
  Initialize,
  ClearExceptions,
  Ignore,  // FENI, FDISI and FSETPM, which this coprocessor has no use for
};

struct MemoryForm {
  Action action;
  uint8_t bytes;
  bool stores;
};

constexpr MemoryForm Reads(uint8_t bytes) {
  return {Action::Compute, bytes, false};
}

constexpr MemoryForm Writes(uint8_t bytes) {
  return {Action::Compute, bytes, true};
}

constexpr MemoryForm kNone{Action::Invalid, 0, false};

/// By escape, then by the ModRM's middle field.
constexpr MemoryForm kMemoryForms[8][8] = {
    // D8: arithmetic with a 32-bit real
    {Reads(4), Reads(4), Reads(4), Reads(4), Reads(4), Reads(4), Reads(4), Reads(4)},
    // D9: FLD, FST, FSTP m32; FLDENV, FLDCW, FNSTENV, FNSTCW
    {Reads(4),
     kNone,
     Writes(4),
     Writes(4),
     {Action::LoadEnvironment, 0, false},
     {Action::LoadControl, 2, false},
     {Action::StoreEnvironment, 0, true},
     {Action::StoreControl, 2, true}},
    // DA: arithmetic with a 32-bit integer
    {Reads(4), Reads(4), Reads(4), Reads(4), Reads(4), Reads(4), Reads(4), Reads(4)},
    // DB: FILD, FIST, FISTP m32; FLD, FSTP m80
    {Reads(4), kNone, Writes(4), Writes(4), kNone, Reads(10), kNone, Writes(10)},
    // DC: arithmetic with a 64-bit real
    {Reads(8), Reads(8), Reads(8), Reads(8), Reads(8), Reads(8), Reads(8), Reads(8)},
    // DD: FLD, FST, FSTP m64; FRSTOR, FNSAVE, FNSTSW
    {Reads(8),
     kNone,
     Writes(8),
     Writes(8),
     {Action::Restore, 0, false},
     kNone,
     {Action::Save, 0, true},
     {Action::StoreStatus, 2, true}},
    // DE: arithmetic with a 16-bit integer
    {Reads(2), Reads(2), Reads(2), Reads(2), Reads(2), Reads(2), Reads(2), Reads(2)},
    // DF: FILD, FIST, FISTP m16; FBLD, FILD m64, FBSTP, FISTP m64
    {Reads(2), kNone, Writes(2), Writes(2), Reads(10), Reads(8), Writes(10), Writes(8)},
};

/// The register forms of the 387, by escape and the ModRM's low six bits. Others are refused,
/// among them the undocumented aliases that later processors gave meanings of their own.
Action RegisterAction(uint8_t escape, uint8_t form) {
  const uint8_t group = form >> 3;
  switch (escape) {
    case 0:
      return Action::Compute;
    case 1:
      if (group <= 1 || form == 0x10) return Action::Compute;  // FLD, FXCH, FNOP
      switch (form) {
        case 0x20:  // FCHS
        case 0x21:  // FABS
        case 0x24:  // FTST
        case 0x25:  // FXAM
          return Action::Compute;
        default:
          // The constants, and from F2XM1 on the functions and stack operations.
          if ((form >= 0x28 && form <= 0x2E) || form >= 0x30) return Action::Compute;
          return Action::Invalid;
      }
    case 2:
      return form == 0x29 ? Action::Compute : Action::Invalid;  // FUCOMPP
    case 3:
      switch (form) {
        case 0x20:  // FNENI
        case 0x21:  // FNDISI
        case 0x24:  // FSETPM
          return Action::Ignore;
        case 0x22:
          return Action::ClearExceptions;
        case 0x23:
          return Action::Initialize;
        default:
          return Action::Invalid;
      }
    case 4:
      return group == 2 || group == 3 ? Action::Invalid : Action::Compute;
    case 5:  // FFREE, FST, FSTP, FUCOM, FUCOMP
      return group == 0 || (group >= 2 && group <= 5) ? Action::Compute : Action::Invalid;
    case 6:
      return group == 2 || (group == 3 && form != 0x19) ? Action::Invalid : Action::Compute;
    default:
      return form == 0x20 ? Action::StoreStatusInAx : Action::Invalid;
  }
}

bool IsWaiting(Action action) {
  switch (action) {
    case Action::StoreControl:
    case Action::StoreStatus:
    case Action::StoreStatusInAx:
    case Action::StoreEnvironment:
    case Action::Save:
    case Action::Initialize:
    case Action::ClearExceptions:
    case Action::Ignore:
      return false;
    default:
      return true;
  }
}

uint16_t Status() {
  return static_cast<uint16_t>(gState.image.status);
}

uint16_t Control() {
  return static_cast<uint16_t>(gState.image.control);
}

uint16_t UnmaskedExceptions(const HostImage& image) {
  return image.status & ~image.control & kExceptionFlags;
}

Kind FaultOfExceptions(uint16_t exceptions) {
  if (exceptions & (kInvalidFlag | kDenormalFlag)) return Kind::InvalidOperation;
  if (exceptions & kZeroDivideFlag) return Kind::DivideError;
  return Kind::NumericOverflow;
}

/// An unmasked exception ends the routine. Reporting it is what handles it, so the flags go.
Kind Raise(uint16_t exceptions) {
  gState.image.status &= ~(kExceptionFlags | kErrorSummary | kBusy);
  return FaultOfExceptions(exceptions);
}

/// What an instruction that waits finds: an unmasked exception that an earlier one left pending.
std::optional<Kind> PendingFault() {
  if (!(Status() & kErrorSummary)) return std::nullopt;
  return Raise(UnmaskedExceptions(gState.image));
}

void Initialize() {
  gState = {};
  gState.image.control = kInitialControl;
  gState.image.tags = kAllEmpty;
}

int Top(uint32_t status) {
  return status >> 11 & 7;
}

/// The image holds the registers from ST(0) on, so a new top of the stack turns them around.
void MoveTop(int oldTop, int newTop) {
  uint8_t registers[8][10];
  for (int i = 0; i < 8; ++i) {
    std::memcpy(registers[(oldTop + i - newTop) & 7], gState.image.registers[i], 10);
  }
  std::memcpy(gState.image.registers, registers, sizeof registers);
}

/// FNINIT, which leaves the registers' contents where they are.
void Reinitialize() {
  const int top = Top(gState.image.status);
  const HostImage image = gState.image;
  Initialize();
  std::memcpy(gState.image.registers, image.registers, kRegisterBytes);
  MoveTop(top, 0);
}

Environment CurrentEnvironment() {
  return {Control(),
          Status(),
          static_cast<uint16_t>(gState.image.tags),
          gState.instructionOffset,
          gState.instructionSelector,
          gState.operandOffset,
          gState.operandSelector,
          gState.opcode};
}

void WriteEnvironment(uint8_t* memory, bool isLong) {
  const Environment environment = CurrentEnvironment();
  if (!isLong) {
    const uint16_t words[] = {environment.control,
                              environment.status,
                              environment.tags,
                              environment.instructionOffset,
                              environment.instructionSelector,
                              environment.operandOffset,
                              environment.operandSelector};
    std::memcpy(memory, words, sizeof words);
    return;
  }
  const uint32_t fields[] = {0xFFFF'0000u | environment.control,
                             0xFFFF'0000u | environment.status,
                             0xFFFF'0000u | environment.tags,
                             environment.instructionOffset,
                             environment.instructionSelector | uint32_t{environment.opcode} << 16,
                             environment.operandOffset,
                             0xFFFF'0000u | environment.operandSelector};
  std::memcpy(memory, fields, sizeof fields);
}

/// FLDENV moves the top of the stack over the registers; FRSTOR brings registers for the new top.
void ReadEnvironment(const uint8_t* memory, bool isLong, bool isWithRegisters) {
  const int oldTop = Top(gState.image.status);
  const auto field = [&](int index) -> uint32_t {
    if (!isLong) return Load<uint16_t>(memory + 2 * index);
    return Load<uint32_t>(memory + 4 * index);
  };
  gState.image.control = LowWord(field(0));
  gState.image.status = LowWord(field(1));
  gState.image.tags = 0xFFFF'0000u | LowWord(field(2));
  gState.instructionOffset = LowWord(field(3));
  gState.instructionSelector = LowWord(field(4));
  gState.opcode = isLong ? HighWord(field(4)) & 0x7FF : 0;
  gState.operandOffset = LowWord(field(5));
  gState.operandSelector = LowWord(field(6));
  if (!isWithRegisters) MoveTop(oldTop, Top(gState.image.status));
  // The host's own control word and error summary follow from what was loaded, as the tags do.
  RoundTrip(gState.image);
}

/// One instruction, once decoded: its bytes up to the operand, and where that lies.
struct Instruction {
  FarAddress start;
  uint16_t length = 0;
  std::optional<uint8_t> segment;  // an override
  bool isLongOperand = false;
  bool isLocked = false;
  uint8_t escape = 0;  // 0 to 7, or kWait
  uint8_t modRm = 0;
  FarAddress operand = 0;
};

class Decoder {
 public:
  Decoder(const EscapeContext& context, const uint8_t* bytes, uint32_t available)
      : context_(context), bytes_(bytes), available_(available) {}

  /// Nothing if the instruction runs past the code that is there.
  std::optional<Instruction> Decode() {
    Instruction instruction{.start = MakeFar(context_.segments[kCs], context_.ip)};
    for (;;) {
      const auto byte = Next();
      if (!byte) return std::nullopt;
      if (*byte == kWait) {
        instruction.escape = kWait;
        break;
      }
      if ((*byte & 0xF8) == kFirstEscape) {
        instruction.escape = *byte & 7;
        break;
      }
      switch (*byte) {
        case 0x26:
          instruction.segment = kEs;
          break;
        case 0x2E:
          instruction.segment = kCs;
          break;
        case 0x36:
          instruction.segment = kSs;
          break;
        case 0x3E:
          instruction.segment = kDs;
          break;
        case 0x64:
          instruction.segment = kFs;
          break;
        case 0x65:
          instruction.segment = kGs;
          break;
        case 0x66:
          instruction.isLongOperand = true;
          break;
        case 0xF0:
          instruction.isLocked = true;
          break;
        default:
          break;  // a repeat prefix, which changes nothing
      }
    }
    if (instruction.escape != kWait) {
      const auto modRm = Next();
      if (!modRm) return std::nullopt;
      instruction.modRm = *modRm;
      if (*modRm < kRegisterForms && !DecodeOperand(instruction)) return std::nullopt;
    }
    instruction.length = static_cast<uint16_t>(position_);
    return instruction;
  }

 private:
  static constexpr int kEs = 0, kCs = 1, kSs = 2, kDs = 3, kFs = 4, kGs = 5;
  static constexpr int kBx = 3, kBp = 5, kSi = 6, kDi = 7;
  static constexpr int kNoRegister = -1;

  std::optional<uint8_t> Next() {
    if (position_ >= available_) return std::nullopt;
    return bytes_[position_++];
  }

  /// The 16-bit forms: a base, an index, both or neither, and a displacement.
  bool DecodeOperand(Instruction& instruction) {
    struct Form {
      int base, index;
    };
    // Every form has a base; with mode 0, the one that would be BP alone is a direct address.
    constexpr Form kForms[8] = {{kBx, kSi},         {kBx, kDi},         {kBp, kSi},
                                {kBp, kDi},         {kSi, kNoRegister}, {kDi, kNoRegister},
                                {kBp, kNoRegister}, {kBx, kNoRegister}};
    const int mode = instruction.modRm >> 6;
    const int memory = instruction.modRm & 7;
    const bool isDirect = mode == 0 && memory == 6;
    uint16_t offset = 0;
    int displacementBytes = isDirect ? 2 : mode;
    for (int shift = 0; displacementBytes > 0; --displacementBytes, shift += 8) {
      const auto byte = Next();
      if (!byte) return false;
      offset |= *byte << shift;
    }
    if (mode == 1) offset = static_cast<uint16_t>(static_cast<int8_t>(offset));
    const Form form = kForms[memory];
    if (!isDirect) offset += context_.general[form.base];
    if (!isDirect && form.index != kNoRegister) offset += context_.general[form.index];
    const bool isStackBased = !isDirect && form.base == kBp;
    const int segment = instruction.segment.value_or(isStackBased ? kSs : kDs);
    instruction.operand = MakeFar(context_.segments[segment], offset);
    return true;
  }

  const EscapeContext& context_;
  const uint8_t* bytes_;
  uint32_t available_;
  uint32_t position_ = 0;
};

/// The far bytes of an operand, if they lie in one block and do not wrap around their segment.
uint8_t* OperandBytes(FarAddress address, uint32_t length) {
  if (OffsetOf(address) + length > kSegmentBytes) return nullptr;
  if (SelectorOf(address) == kBiosDataSelector) RefreshBiosData();
  const auto bytes = CheckedBytes(address, length);
  return bytes ? bytes->data() : nullptr;
}

void NoteInstruction(const EscapeContext& context, const Instruction& instruction,
                     bool hasOperand) {
  gState.instructionOffset = context.ip;
  gState.instructionSelector = context.segments[1];
  gState.opcode = static_cast<uint16_t>(instruction.escape << 8 | instruction.modRm);
  if (!hasOperand) return;
  gState.operandOffset = OffsetOf(instruction.operand);
  gState.operandSelector = SelectorOf(instruction.operand);
}

/// Runs one computing instruction on the host, with every exception masked there. One that the
/// program left unmasked undoes the instruction and ends the routine.
std::optional<Kind> Compute(HostStep step, void* operand, bool isControlLoad) {
  HostImage image = gState.image;
  if (!isControlLoad) image.control |= kExceptionFlags;
  image.status &= ~(kErrorSummary | kBusy);
  step(image, operand);
  if (isControlLoad) {
    // The error summary is now as the new control word makes it; a pending exception is reported
    // by the next instruction that waits.
    gState.image = image;
    return std::nullopt;
  }
  image.control = gState.image.control;
  if (const uint16_t unmasked = UnmaskedExceptions(image)) return Raise(unmasked);
  gState.image = image;
  return std::nullopt;
}

std::optional<Kind> RunMemoryForm(const EscapeContext& context, const Instruction& instruction) {
  const uint8_t field = instruction.modRm >> 3 & 7;
  const MemoryForm form = kMemoryForms[instruction.escape][field];
  if (form.action == Action::Invalid) return Kind::InvalidInstruction;
  if (IsWaiting(form.action)) {
    if (const auto fault = PendingFault()) return fault;
  }

  const uint32_t environmentBytes =
      instruction.isLongOperand ? kLongEnvironmentBytes : kShortEnvironmentBytes;
  uint32_t bytes = form.bytes;
  if (form.action == Action::LoadEnvironment || form.action == Action::StoreEnvironment) {
    bytes = environmentBytes;
  } else if (form.action == Action::Restore || form.action == Action::Save) {
    bytes = environmentBytes + kRegisterBytes;
  }
  uint8_t* memory = OperandBytes(instruction.operand, bytes);
  if (memory == nullptr) return Kind::BadAddress;

  switch (form.action) {
    case Action::Compute: {
      NoteInstruction(context, instruction, true);
      alignas(16) uint8_t buffer[16] = {};
      if (!form.stores) std::memcpy(buffer, memory, bytes);
      const auto fault = Compute(kMemorySteps[instruction.escape * 8 + field], buffer, false);
      if (!fault && form.stores) std::memcpy(memory, buffer, bytes);
      return fault;
    }
    case Action::LoadControl: {
      alignas(16) uint8_t buffer[16] = {};
      std::memcpy(buffer, memory, bytes);
      return Compute(kMemorySteps[instruction.escape * 8 + field], buffer, true);
    }
    case Action::StoreControl:
      Store<uint16_t>(memory, Control());
      return std::nullopt;
    case Action::StoreStatus:
      Store<uint16_t>(memory, Status());
      return std::nullopt;
    case Action::LoadEnvironment:
      ReadEnvironment(memory, instruction.isLongOperand, false);
      return std::nullopt;
    case Action::StoreEnvironment:
      WriteEnvironment(memory, instruction.isLongOperand);
      gState.image.control |= kExceptionFlags;
      RoundTrip(gState.image);
      return std::nullopt;
    case Action::Restore:
      std::memcpy(gState.image.registers, memory + environmentBytes, kRegisterBytes);
      ReadEnvironment(memory, instruction.isLongOperand, true);
      return std::nullopt;
    case Action::Save: {
      WriteEnvironment(memory, instruction.isLongOperand);
      std::memcpy(memory + environmentBytes, gState.image.registers, kRegisterBytes);
      Reinitialize();
      return std::nullopt;
    }
    default:
      return Kind::InvalidInstruction;
  }
}

std::optional<Kind> RunRegisterForm(EscapeContext& context, const Instruction& instruction) {
  const uint8_t form = instruction.modRm & 0x3F;
  const Action action = RegisterAction(instruction.escape, form);
  if (action == Action::Invalid) return Kind::InvalidInstruction;
  if (IsWaiting(action)) {
    if (const auto fault = PendingFault()) return fault;
  }
  switch (action) {
    case Action::Compute:
      NoteInstruction(context, instruction, false);
      return Compute(kRegisterSteps[instruction.escape * 64 + form], nullptr, false);
    case Action::StoreStatusInAx:
      context.general[0] = Status();
      return std::nullopt;
    case Action::Initialize:
      Reinitialize();
      return std::nullopt;
    case Action::ClearExceptions:
      gState.image.status &= kKeptByFnclex;
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

/// About what the instruction would keep the bus busy with.
int BusCycles(const Instruction& instruction) {
  return 1 + instruction.length / 2;
}

}  // namespace

std::optional<Kind> Escape(EscapeContext& context, int& budget) {
  const FarAddress start = MakeFar(context.segments[1], context.ip);
  const uint32_t available = std::min<uint32_t>(
      {BytesLeftInBlock(start), kSegmentBytes - context.ip, kLongestInstruction});
  const auto instruction = Decoder(context, FarBytes(start), available).Decode();
  if (!instruction) return Kind::BadAddress;
  budget -= BusCycles(*instruction);
  if (instruction->isLocked) return Kind::InvalidInstruction;

  std::optional<Kind> fault;
  if (instruction->escape == kWait) {
    fault = PendingFault();
  } else if (instruction->modRm >= kRegisterForms) {
    fault = RunRegisterForm(context, *instruction);
  } else {
    fault = RunMemoryForm(context, *instruction);
  }
  if (!fault) context.ip += instruction->length;
  return fault;
}

void ResetCoprocessor() {
  Initialize();
}

#else

// Without the host's x87 there is nothing to run them on.
std::optional<MachineFault::Kind> Escape(EscapeContext&, int&) {
  return MachineFault::Kind::InvalidInstruction;
}

void ResetCoprocessor() {}

#endif

}  // namespace zem::cpu
