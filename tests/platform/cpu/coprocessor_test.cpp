// The coprocessor against the host's own. Each case starts from a random state, restored by FRSTOR
// in machine code, runs one instruction and saves the state again with FNSAVE. The host runs the
// same instruction, written here by its name, from the same state, and both must agree in every
// bit: registers, status, control and tag words, and what the instruction stores.

#include "platform/cpu/coprocessor.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <variant>
#include <vector>

#include "platform/base/far_buffer.h"
#include "platform/cpu/host_x87.h"
#include "platform/cpu/machine_code.h"

namespace zem {
namespace {

using namespace std::string_literals;
using Kind = MachineFault::Kind;

#if ZEM_HOST_X87

/// As FNSAVE writes it on the host.
struct HostImage {
  uint32_t control, status, tags, pointers[4];
  uint8_t registers[80];
};

/// As FNSAVE writes it in 16-bit code.
struct ShortImage {
  uint16_t control, status, tags, pointers[4];
  uint8_t registers[80];
};
static_assert(sizeof(ShortImage) == 94);

using Reference = void (*)(HostImage& image, void* operand);

#define ON_HOST(text)                                           \
  [](HostImage& image, void* operand) {                         \
    asm volatile("frstor %0\n\t.intel_syntax noprefix\n\t" text \
                 "\n\t.att_syntax prefix\n\tfnsave %0"          \
                 : "+m"(image)                                  \
                 : "a"(operand)                                 \
                 : "memory");                                   \
  }

struct Case {
  const char* name;
  uint8_t escape;
  uint8_t modRm;     // for a memory operand only the middle field counts
  int operandBytes;  // 0 for the register forms
  bool stores;
  Reference reference;
};

#define MEMORY(name, escape, field, bytes, stores) \
  { name, escape, field << 3, bytes, stores, ON_HOST(name " [rax]") }
#define REGISTER(name, escape, modRm) \
  { name, escape, modRm, 0, false, ON_HOST(name) }
#define EACH_REGISTER(form, escape, modRm)                                        \
  REGISTER(form(0), escape, modRm + 0), REGISTER(form(1), escape, modRm + 1),     \
      REGISTER(form(2), escape, modRm + 2), REGISTER(form(3), escape, modRm + 3), \
      REGISTER(form(4), escape, modRm + 4), REGISTER(form(5), escape, modRm + 5), \
      REGISTER(form(6), escape, modRm + 6), REGISTER(form(7), escape, modRm + 7)

// Forms with ST(i), by the number i.
#define FADD_TOP(i) "fadd st, st(" #i ")"
#define FMUL_TOP(i) "fmul st, st(" #i ")"
#define FCOM_I(i) "fcom st(" #i ")"
#define FCOMP_I(i) "fcomp st(" #i ")"
#define FSUB_TOP(i) "fsub st, st(" #i ")"
#define FSUBR_TOP(i) "fsubr st, st(" #i ")"
#define FDIV_TOP(i) "fdiv st, st(" #i ")"
#define FDIVR_TOP(i) "fdivr st, st(" #i ")"
#define FADD_I(i) "fadd st(" #i "), st"
#define FMUL_I(i) "fmul st(" #i "), st"
#define FSUBR_I(i) "fsubr st(" #i "), st"
#define FSUB_I(i) "fsub st(" #i "), st"
#define FDIVR_I(i) "fdivr st(" #i "), st"
#define FDIV_I(i) "fdiv st(" #i "), st"
#define FADDP_I(i) "faddp st(" #i "), st"
#define FMULP_I(i) "fmulp st(" #i "), st"
#define FSUBRP_I(i) "fsubrp st(" #i "), st"
#define FSUBP_I(i) "fsubp st(" #i "), st"
#define FDIVRP_I(i) "fdivrp st(" #i "), st"
#define FDIVP_I(i) "fdivp st(" #i "), st"
#define FLD_I(i) "fld st(" #i ")"
#define FXCH_I(i) "fxch st(" #i ")"
#define FFREE_I(i) "ffree st(" #i ")"
#define FST_I(i) "fst st(" #i ")"
#define FSTP_I(i) "fstp st(" #i ")"
#define FUCOM_I(i) "fucom st(" #i ")"
#define FUCOMP_I(i) "fucomp st(" #i ")"

const Case kCases[] = {
    MEMORY("fadd dword ptr", 0xD8, 0, 4, false),
    MEMORY("fmul dword ptr", 0xD8, 1, 4, false),
    MEMORY("fcom dword ptr", 0xD8, 2, 4, false),
    MEMORY("fcomp dword ptr", 0xD8, 3, 4, false),
    MEMORY("fsub dword ptr", 0xD8, 4, 4, false),
    MEMORY("fsubr dword ptr", 0xD8, 5, 4, false),
    MEMORY("fdiv dword ptr", 0xD8, 6, 4, false),
    MEMORY("fdivr dword ptr", 0xD8, 7, 4, false),
    MEMORY("fld dword ptr", 0xD9, 0, 4, false),
    MEMORY("fst dword ptr", 0xD9, 2, 4, true),
    MEMORY("fstp dword ptr", 0xD9, 3, 4, true),
    MEMORY("fldcw word ptr", 0xD9, 5, 2, false),
    MEMORY("fiadd dword ptr", 0xDA, 0, 4, false),
    MEMORY("fimul dword ptr", 0xDA, 1, 4, false),
    MEMORY("ficom dword ptr", 0xDA, 2, 4, false),
    MEMORY("ficomp dword ptr", 0xDA, 3, 4, false),
    MEMORY("fisub dword ptr", 0xDA, 4, 4, false),
    MEMORY("fisubr dword ptr", 0xDA, 5, 4, false),
    MEMORY("fidiv dword ptr", 0xDA, 6, 4, false),
    MEMORY("fidivr dword ptr", 0xDA, 7, 4, false),
    MEMORY("fild dword ptr", 0xDB, 0, 4, false),
    MEMORY("fist dword ptr", 0xDB, 2, 4, true),
    MEMORY("fistp dword ptr", 0xDB, 3, 4, true),
    MEMORY("fld tbyte ptr", 0xDB, 5, 10, false),
    MEMORY("fstp tbyte ptr", 0xDB, 7, 10, true),
    MEMORY("fadd qword ptr", 0xDC, 0, 8, false),
    MEMORY("fmul qword ptr", 0xDC, 1, 8, false),
    MEMORY("fcom qword ptr", 0xDC, 2, 8, false),
    MEMORY("fcomp qword ptr", 0xDC, 3, 8, false),
    MEMORY("fsub qword ptr", 0xDC, 4, 8, false),
    MEMORY("fsubr qword ptr", 0xDC, 5, 8, false),
    MEMORY("fdiv qword ptr", 0xDC, 6, 8, false),
    MEMORY("fdivr qword ptr", 0xDC, 7, 8, false),
    MEMORY("fld qword ptr", 0xDD, 0, 8, false),
    MEMORY("fst qword ptr", 0xDD, 2, 8, true),
    MEMORY("fstp qword ptr", 0xDD, 3, 8, true),
    MEMORY("fiadd word ptr", 0xDE, 0, 2, false),
    MEMORY("fimul word ptr", 0xDE, 1, 2, false),
    MEMORY("ficom word ptr", 0xDE, 2, 2, false),
    MEMORY("ficomp word ptr", 0xDE, 3, 2, false),
    MEMORY("fisub word ptr", 0xDE, 4, 2, false),
    MEMORY("fisubr word ptr", 0xDE, 5, 2, false),
    MEMORY("fidiv word ptr", 0xDE, 6, 2, false),
    MEMORY("fidivr word ptr", 0xDE, 7, 2, false),
    MEMORY("fild word ptr", 0xDF, 0, 2, false),
    MEMORY("fist word ptr", 0xDF, 2, 2, true),
    MEMORY("fistp word ptr", 0xDF, 3, 2, true),
    MEMORY("fbld tbyte ptr", 0xDF, 4, 10, false),
    MEMORY("fild qword ptr", 0xDF, 5, 8, false),
    MEMORY("fbstp tbyte ptr", 0xDF, 6, 10, true),
    MEMORY("fistp qword ptr", 0xDF, 7, 8, true),

    EACH_REGISTER(FADD_TOP, 0xD8, 0xC0),
    EACH_REGISTER(FMUL_TOP, 0xD8, 0xC8),
    EACH_REGISTER(FCOM_I, 0xD8, 0xD0),
    EACH_REGISTER(FCOMP_I, 0xD8, 0xD8),
    EACH_REGISTER(FSUB_TOP, 0xD8, 0xE0),
    EACH_REGISTER(FSUBR_TOP, 0xD8, 0xE8),
    EACH_REGISTER(FDIV_TOP, 0xD8, 0xF0),
    EACH_REGISTER(FDIVR_TOP, 0xD8, 0xF8),
    EACH_REGISTER(FLD_I, 0xD9, 0xC0),
    EACH_REGISTER(FXCH_I, 0xD9, 0xC8),
    REGISTER("fnop", 0xD9, 0xD0),
    REGISTER("fchs", 0xD9, 0xE0),
    REGISTER("fabs", 0xD9, 0xE1),
    REGISTER("ftst", 0xD9, 0xE4),
    REGISTER("fxam", 0xD9, 0xE5),
    REGISTER("fld1", 0xD9, 0xE8),
    REGISTER("fldl2t", 0xD9, 0xE9),
    REGISTER("fldl2e", 0xD9, 0xEA),
    REGISTER("fldpi", 0xD9, 0xEB),
    REGISTER("fldlg2", 0xD9, 0xEC),
    REGISTER("fldln2", 0xD9, 0xED),
    REGISTER("fldz", 0xD9, 0xEE),
    REGISTER("f2xm1", 0xD9, 0xF0),
    REGISTER("fyl2x", 0xD9, 0xF1),
    REGISTER("fptan", 0xD9, 0xF2),
    REGISTER("fpatan", 0xD9, 0xF3),
    REGISTER("fxtract", 0xD9, 0xF4),
    REGISTER("fprem1", 0xD9, 0xF5),
    REGISTER("fdecstp", 0xD9, 0xF6),
    REGISTER("fincstp", 0xD9, 0xF7),
    REGISTER("fprem", 0xD9, 0xF8),
    REGISTER("fyl2xp1", 0xD9, 0xF9),
    REGISTER("fsqrt", 0xD9, 0xFA),
    REGISTER("fsincos", 0xD9, 0xFB),
    REGISTER("frndint", 0xD9, 0xFC),
    REGISTER("fscale", 0xD9, 0xFD),
    REGISTER("fsin", 0xD9, 0xFE),
    REGISTER("fcos", 0xD9, 0xFF),
    REGISTER("fucompp", 0xDA, 0xE9),
    REGISTER("fnclex", 0xDB, 0xE2),
    REGISTER("fninit", 0xDB, 0xE3),
    EACH_REGISTER(FADD_I, 0xDC, 0xC0),
    EACH_REGISTER(FMUL_I, 0xDC, 0xC8),
    EACH_REGISTER(FSUBR_I, 0xDC, 0xE0),
    EACH_REGISTER(FSUB_I, 0xDC, 0xE8),
    EACH_REGISTER(FDIVR_I, 0xDC, 0xF0),
    EACH_REGISTER(FDIV_I, 0xDC, 0xF8),
    EACH_REGISTER(FFREE_I, 0xDD, 0xC0),
    EACH_REGISTER(FST_I, 0xDD, 0xD0),
    EACH_REGISTER(FSTP_I, 0xDD, 0xD8),
    EACH_REGISTER(FUCOM_I, 0xDD, 0xE0),
    EACH_REGISTER(FUCOMP_I, 0xDD, 0xE8),
    EACH_REGISTER(FADDP_I, 0xDE, 0xC0),
    EACH_REGISTER(FMULP_I, 0xDE, 0xC8),
    REGISTER("fcompp", 0xDE, 0xD9),
    EACH_REGISTER(FSUBRP_I, 0xDE, 0xE0),
    EACH_REGISTER(FSUBP_I, 0xDE, 0xE8),
    EACH_REGISTER(FDIVRP_I, 0xDE, 0xF0),
    EACH_REGISTER(FDIVP_I, 0xDE, 0xF8),
};

/// Values that take every path: ordinary and tiny ones, the boundaries of each format, zeros,
/// infinities, both kinds of NaN, denormals and the encodings that the 387 no longer supports.
class Values {
 public:
  explicit Values(uint32_t seed) : random_(seed) {}

  uint32_t Bits() { return static_cast<uint32_t>(random_()); }
  uint64_t Bits64() { return uint64_t{Bits()} << 32 | Bits(); }
  int Below(int limit) { return static_cast<int>(Bits() % limit); }

  void Extended(uint8_t* bytes) {
    constexpr uint64_t kInteger = uint64_t{1} << 63;
    constexpr uint64_t kQuiet = uint64_t{1} << 62;
    uint64_t mantissa = Bits64() | kInteger;
    uint16_t exponent = 0x3FFF + Below(140) - 70;
    switch (Below(16)) {
      case 0:
        exponent = 0;
        mantissa = 0;
        break;  // zero
      case 1:
        exponent = 0x7FFF;
        mantissa = kInteger;
        break;  // infinity
      case 2:
        exponent = 0x7FFF;
        mantissa |= kQuiet;
        break;  // quiet NaN
      case 3:
        exponent = 0x7FFF;
        mantissa = (mantissa & ~kQuiet) | 1;
        break;  // signalling
      case 4:
        exponent = 0;
        mantissa &= ~kInteger;
        break;  // denormal
      case 5:
        exponent = Below(2) ? 1 + Below(40) : 0x7FFE - Below(40);
        break;  // the ends
      case 6:
        mantissa &= ~kInteger;
        break;  // unnormal
      case 7:
        mantissa = kInteger | (Bits64() & 0xFFF) << 40;
        exponent = 0x3FFF + Below(70);
        break;
      case 8:
        exponent = 0x3FFF - 1 - Below(4);
        break;  // below one
      case 9:
        exponent = 0x3BFF + Below(0x800);
        break;  // in a double
      default:
        break;
    }
    if (Below(2)) exponent |= 0x8000;
    std::memcpy(bytes, &mantissa, 8);
    std::memcpy(bytes + 8, &exponent, 2);
  }

  void Operand(uint8_t* bytes, int size) {
    for (int i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(Bits());
    if (size == 10 && Below(2)) return Extended(bytes);
    if (size == 10 && Below(2)) {  // packed digits, now and then with one that is no digit
      for (int i = 0; i < 9; ++i) bytes[i] = static_cast<uint8_t>(Below(10) << 4 | Below(10));
      if (Below(8) == 0) bytes[Below(9)] |= 0xA0;
      bytes[9] &= 0x80;
      return;
    }
    if (size == 10) return;
    if (Below(3) == 0) {  // an edge of the format: its smallest, largest, a zero, an infinity
      const uint64_t edges[] = {0,
                                1,
                                uint64_t{1} << (8 * size - 1),
                                ~uint64_t{0} >> 1,
                                0x7F800000,
                                0x7FF0000000000000,
                                0x007FFFFF,
                                0x000FFFFFFFFFFFFF};
      const uint64_t edge = edges[Below(std::size(edges))] ^ (Below(2) ? 0 : uint64_t{1} << 63);
      std::memcpy(bytes, &edge, size);
    } else if (Below(2)) {  // a small number
      const int64_t small = Below(2000) - 1000;
      const float single = static_cast<float>(small) / 8;
      const double real = static_cast<double>(small) / 8;
      std::memcpy(bytes, &small, size);
      if (size == 4 && Below(2)) std::memcpy(bytes, &single, 4);
      if (size == 8 && Below(2)) std::memcpy(bytes, &real, 8);
    }
  }

  /// A state with every exception masked, in each rounding and precision mode.
  ShortImage State() {
    constexpr uint16_t kPrecisions[] = {0x000, 0x200, 0x300};
    ShortImage image{};
    image.control = 0x107F | kPrecisions[Below(3)] | Below(4) << 10;
    image.status = static_cast<uint16_t>(Bits() & 0x7F7F);  // all but ES and B
    const int kind = Below(8);
    for (int i = 0; i < 8; ++i) {
      const bool isEmpty = kind == 0 || (kind != 1 && Below(4) == 0);
      image.tags |= (isEmpty ? 3 : Below(3)) << (2 * i);
      Extended(image.registers + 10 * i);
    }
    return image;
  }

 private:
  std::mt19937_64 random_;
};

/// The words of a routine: mov ax, buffer; mov es, ax; frstor es:[0]; the instruction, with its
/// operand at es:[kOperand]; fnsave es:[0]; retf.
std::string Harness(Selector buffer, const Case& instruction, uint16_t operand) {
  std::string code = "\xB8"s + char(buffer) + char(buffer >> 8) + "\x8E\xC0\x26\xDD\x26\x00\x00"s;
  code += char(instruction.escape);
  if (instruction.operandBytes == 0) {
    code += char(instruction.modRm);
  } else {
    code.insert(code.size() - 1, "\x26");
    code += char(instruction.modRm | 6);
    code += char(operand);
    code += char(operand >> 8);
  }
  return code + "\x26\xDD\x36\x00\x00\xCB"s;
}

uint32_t RunRoutine(const std::string& code) {
  return CallFarProcedure(FarBuffer::OfText(code).Address(), {});
}

std::string Hex(const void* bytes, size_t size) {
  std::string text;
  for (size_t i = 0; i < size; ++i) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    const uint8_t byte = static_cast<const uint8_t*>(bytes)[i];
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
  }
  return text;
}

class CoprocessorInstructions : public testing::Test {
 protected:
  void SetUp() override {
    StartProcessor();
    cpu::ResetCoprocessor();
  }
};

TEST_F(CoprocessorInstructions, AgreesWithTheHostInEveryBit) {
  constexpr uint16_t kOperand = 0x80;
  constexpr int kRounds = 200;
  const FarBuffer buffer(256);
  Values values(19);
  for (int round = 0; round < kRounds; ++round) {
    for (const Case& instruction : kCases) {
      const ShortImage before = values.State();
      alignas(16) uint8_t operand[16];
      std::memset(operand, 0xCC, sizeof operand);
      if (instruction.operandBytes != 0 && !instruction.stores) {
        values.Operand(operand, instruction.operandBytes);
      }
      const std::string input = Hex(operand, instruction.operandBytes);

      WriteFar<ShortImage>(buffer.Address(), before);
      std::memcpy(FarBytes(buffer.Address() + kOperand), operand, sizeof operand);
      RunRoutine(Harness(SelectorOf(buffer.Address()), instruction, kOperand));
      const auto after = ReadFar<ShortImage>(buffer.Address());

      HostImage expected{
          .control = before.control, .status = before.status, .tags = 0xFFFF0000u | before.tags};
      std::memcpy(expected.registers, before.registers, sizeof expected.registers);
      instruction.reference(expected, operand);

      const std::string context =
          std::string(instruction.name) + " from " + Hex(&before, sizeof before) + " with " + input;
      ASSERT_EQ(after.control, LowWord(expected.control)) << context;
      ASSERT_EQ(after.status, LowWord(expected.status)) << context;
      ASSERT_EQ(after.tags, LowWord(expected.tags)) << context;
      ASSERT_EQ(Hex(after.registers, 80), Hex(expected.registers, 80)) << context;
      ASSERT_EQ(Hex(FarBytes(buffer.Address() + kOperand), instruction.operandBytes),
                Hex(operand, instruction.operandBytes))
          << context;
    }
  }
}

/// Returns AX, or the fault that ended the routine.
std::variant<uint16_t, Kind> RunToAx(const std::string& code) {
  try {
    return LowWord(RunRoutine(code));
  } catch (const MachineFault& fault) {
    return fault.kind;
  }
}

TEST_F(CoprocessorInstructions, ReachesEveryAddressingFormAndSegment) {
  constexpr uint16_t kSlot = 0x1F0;  // in the code's block, where the result goes
  const FarBuffer data(0x400), stack(0x400), extra(0x400), fs(0x400), gs(0x400);
  // Each word at an even offset tells its block and where it lies.
  const std::pair<const FarBuffer*, uint16_t> blocks[] = {
      {&data, 1000}, {&stack, 2000}, {&extra, 3000}, {&fs, 5000}, {&gs, 6000}};
  for (const auto& [block, mark] : blocks) {
    for (uint32_t offset = 0; offset < block->Size(); offset += 2) {
      WriteFar<uint16_t>(block->Address() + offset, mark + offset / 2);
    }
  }
  Registers registers;
  registers.bx.value = 0x10;
  registers.si.value = 0x20;
  registers.di.value = 0x40;
  registers.bp.value = 0x80;
  registers.ds.value = SelectorOf(data.Address());
  registers.es.value = SelectorOf(extra.Address());
  registers.fs.value = SelectorOf(fs.Address());
  registers.gs.value = SelectorOf(gs.Address());
  const MachineStack machineStack{stack.Address() + 0x400, 0x300};

  // fild word <operand>; fistp word [cs:kSlot]; mov ax, [cs:kSlot]; retf
  const auto load = [&](const std::string& operand) {
    const std::string code = operand + "\x2E\xDF\x1E\xF0\x01\x2E\xA1\xF0\x01\xCB"s;
    // The code's block is the one that the routine runs in, so the marks go after it.
    const FarBuffer routine(0x200);
    std::memcpy(FarBytes(routine.Address()), code.data(), code.size());
    for (uint32_t offset = 0x100; offset < kSlot; offset += 2) {
      WriteFar<uint16_t>(routine.Address() + offset, 4000 + offset / 2);
    }
    try {
      Registers copy = registers;
      CallMachineCode(routine.Address(), copy, {}, machineStack);
      return static_cast<int>(copy.ax.Word());
    } catch (const MachineFault&) {
      return -1;
    }
  };
  // By the ModRM's low three bits: the offset, and whether it lies on the stack.
  const std::pair<uint16_t, bool> forms[] = {{0x30, false}, {0x50, false}, {0xA0, true},
                                             {0xC0, true},  {0x20, false}, {0x40, false},
                                             {0x80, true},  {0x10, false}};
  for (int memory = 0; memory < 8; ++memory) {
    const auto [offset, isOnStack] = forms[memory];
    const int mark = isOnStack ? 2000 : 1000;
    const std::string modRm(1, static_cast<char>(memory));
    if (memory != 6) {
      EXPECT_EQ(load("\xDF"s + modRm), mark + offset / 2) << memory;
    }
    EXPECT_EQ(load("\xDF"s + char(0x40 | memory) + "\xFE"), mark + (offset - 2) / 2) << memory;
    EXPECT_EQ(load("\xDF"s + char(0x80 | memory) + "\x00\x01"s), mark + (offset + 0x100) / 2)
        << memory;
  }
  EXPECT_EQ(load("\xDF\x06\x20\x01"s), 1000 + 0x120 / 2);  // a direct address
  const std::pair<char, int> prefixes[] = {{'\x26', 3000}, {'\x2E', 4000}, {'\x36', 2000},
                                           {'\x3E', 1000}, {'\x64', 5000}, {'\x65', 6000}};
  for (const auto& [prefix, mark] : prefixes) {
    EXPECT_EQ(load(std::string(1, prefix) + "\xDF\x06\x20\x01"s), mark + 0x120 / 2) << mark;
    // The last of two overrides counts.
    EXPECT_EQ(load("\x26"s + prefix + "\xDF\x06\x20\x01"s), mark + 0x120 / 2) << mark;
  }
  // An offset wraps around within its segment; a word that would go past it is a bad address.
  registers.bx.value = 0xFFF0;
  EXPECT_EQ(load("\xDF\x47\x20"s), 1000 + 0x10 / 2);
  EXPECT_EQ(load("\xDF\x87\x0F\x00"s), -1);
}

TEST_F(CoprocessorInstructions, KeepsItsEnvironmentAndReportsPendingExceptions) {
  const FarBuffer buffer(0x100);
  const std::string es = "\xB8"s + char(SelectorOf(buffer.Address())) +
                         char(SelectorOf(buffer.Address()) >> 8) + "\x8E\xC0"s;  // mov es, ...
  const auto run = [&](const std::string& code) { return RunToAx(es + code + "\xCB"s); };
  // fninit; fld1; fldz; fnstenv es:[0]; o32 fnstenv es:[0x20]; fnstsw ax
  const std::string fldz_at = "\xDB\xE3\xD9\xE8";
  ASSERT_EQ(run(fldz_at + "\xD9\xEE\x26\xD9\x36\x00\x00\x66\x26\xD9\x36\x20\x00\xDF\xE0"s),
            (std::variant<uint16_t, Kind>(uint16_t{0x3000})));
  const uint16_t fldz = static_cast<uint16_t>(es.size() + fldz_at.size());
  // ST(0), a zero, and ST(1) are tagged 01 and 00.
  const uint16_t environment[7] = {0x037F, 0x3000, 0x1FFF, fldz, 0, 0, 0};
  for (int i = 0; i < 7; ++i) {
    if (i == 4) continue;  // the code's selector
    EXPECT_EQ(ReadFar<uint16_t>(buffer.Address() + 2 * i), environment[i]) << i;
    EXPECT_EQ(ReadFar<uint16_t>(buffer.Address() + 0x20 + 4 * i), environment[i]) << i;
  }
  EXPECT_EQ(ReadFar<uint16_t>(buffer.Address() + 0x20 + 18), 0x1EE);  // FLDZ's opcode

  // With the top moved on by one, FLDENV makes the first value pushed ST(0):
  // fldenv es:[0]; fstp qword es:[0x40]
  WriteFar<uint16_t>(buffer.Address() + 2, 0x3800);
  EXPECT_TRUE(std::holds_alternative<uint16_t>(run("\x26\xD9\x26\x00\x00\x26\xDD\x1E\x40\x00"s)));
  EXPECT_EQ(ReadFar<double>(buffer.Address() + 0x40), 1.0);

  // fninit; fld1; fldz; fdivp: a division by zero, masked. Then fldcw [es:0x80] unmasks it, and
  // it waits: fnstcw [es:0x82] and fnstsw ax show it, and the next FWAIT reports it, once.
  WriteFar<uint16_t>(buffer.Address() + 0x80, 0);
  EXPECT_EQ(run("\xDB\xE3\xD9\xE8\xD9\xEE\xDE\xF9\x26\xD9\x2E\x80\x00\x26\xD9\x3E\x82\x00"
                "\xDF\xE0"s),
            (std::variant<uint16_t, Kind>(uint16_t{0xB884})));
  EXPECT_EQ(ReadFar<uint16_t>(buffer.Address() + 0x82), 0x0040);  // the one bit that stays set
  EXPECT_EQ(run("\x9B"), (std::variant<uint16_t, Kind>(Kind::DivideError)));
  EXPECT_EQ(run("\x9B\xDF\xE0"), (std::variant<uint16_t, Kind>(uint16_t{0x3800})));
}

#else

TEST(CoprocessorInstructions, AreRefusedWithoutTheHostsX87) {
  // fninit; fld1; wait; each on its own, then retf.
  for (const std::string& code : {"\xDB\xE3\xCB"s, "\xD9\xE8\xCB"s, "\x9B\xCB"s}) {
    StartProcessor();
    try {
      CallFarProcedure(FarBuffer::OfText(code).Address(), {});
      ADD_FAILURE() << testing::PrintToString(code);
    } catch (const MachineFault& fault) {
      EXPECT_EQ(fault.kind, Kind::InvalidInstruction) << testing::PrintToString(code);
    }
  }
}

#endif

}  // namespace
}  // namespace zem
