#include "platform/cpu/machine_code.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/base/far_buffer.h"
#include "platform/cpu/coprocessor.h"
#include "platform/cpu/host_x87.h"
#include "platform/dos/test_switches.h"
#include "platform/kernel/modules.h"

namespace zem {
namespace {

using namespace std::string_literals;
using Kind = MachineFault::Kind;

struct Endless {};

std::string Far(FarAddress address) {
  return {reinterpret_cast<const char*>(&address), sizeof address};
}

/// As a routine that a run calls first.
uint32_t Execute(const std::string& code, FarArguments arguments = {}) {
  StartProcessor({.poll = [] { throw Endless(); }});
  cpu::ResetCoprocessor();
  return CallFarProcedure(FarBuffer::OfText(code).Address(), arguments);
}

TEST(MachineCode, CallsHostProceduresThatCallBack) {
  // mov bx, sp; mov ax, [ss:bx+4]; inc ax; xor dx, dx; retf 2
  const auto increment = FarBuffer::OfText("\x89\xE3\x36\x8B\x47\x04\x40\x31\xD2\xCA\x02\x00"s);
  const FarAddress host = RegisterFarProcedure(
      {2, [&](FarArguments words) {
         return 100 * words[0] + CallFarProcedure(increment.Address(), words.last(1));
       }});
  // push 3; push 4; call far host; retf
  EXPECT_EQ(Execute("\x6A\x03\x6A\x04\x9A" + Far(host) + "\xCB"), 305u);
}

TEST(MachineCode, FaultsAreThrown) {
  // Without the host's x87 every coprocessor instruction is refused before its operand is reached.
  const auto coprocessor = [](Kind kind) { return ZEM_HOST_X87 ? kind : Kind::InvalidInstruction; };
  const std::pair<std::string, Kind> cases[] = {
      {"\x31\xC0\x8E\xC0\x26\xA0\x00\x00\xCB"s, Kind::BadAddress},  // a read through selector 0
      {"\x2E\xA1\x05\x00\xCB"s, Kind::BadAddress},                  // a word across the block's end
      {"\xEB\x40", Kind::BadAddress},
      {"\x0F\x22\xC0\xCB", Kind::InvalidInstruction},  // mov cr0, eax
      {"\xD9\xD1\xCB", Kind::InvalidInstruction},      // no coprocessor instruction
      {"\xDD\xC8\xCB", Kind::InvalidInstruction},      // an alias of fxch that the 387 lacks
      {"\xF0\xD9\xE8\xCB", Kind::InvalidInstruction},  // lock fld1
      {"\x31\xC0\x8E\xC0\x26\xDD\x07\xCB"s,
       coprocessor(Kind::BadAddress)},  // fld qword [es:bx], es 0
      {"\x2E\xDD\x06\x02\x00\xCB"s,
       coprocessor(Kind::BadAddress)},  // fld qword [cs:2] across the end
      // With one exception unmasked: fldcw [bp]; then 1/0, the root of -1, a float too large.
      {"\x68\x7B\x03\x89\xE5\xD9\x6E\x00\xD9\xE8\xD9\xEE\xDE\xF9\x58\xCB"s,
       coprocessor(Kind::DivideError)},
      {"\x68\x7E\x03\x89\xE5\xD9\x6E\x00\xD9\xE8\xD9\xE0\xD9\xFA\x58\xCB"s,
       coprocessor(Kind::InvalidOperation)},
      {"\x68\x77\x03\x68\x77\x03\x89\xE5\xD9\x6E\x00\xDF\x46\x00\xD9\xE8\xD9\xFD"
       "\xD9\x5E\x02\x58\x58\xCB"s,
       coprocessor(Kind::NumericOverflow)},
      {"\xFF\xFF\xCB", Kind::InvalidInstruction},
      {std::string(40, '\x26') + "\x90\xCB", Kind::InvalidInstruction},
      {"\x31\xC9\xF7\xF1\xCB", Kind::DivideError},
      {"\xD4\x00\xCB"s, Kind::DivideError},
      {"\xBA\x00\x80\x31\xC0\xB9\xFF\xFF\xF7\xF9\xCB"s, Kind::DivideError},  // 80000000h idiv -1
      {"\xE8\xFD\xFF", Kind::StackOverflow},
  };
  for (const auto& [code, kind] : cases) {
    try {
      Execute(code);
      ADD_FAILURE() << testing::PrintToString(code);
    } catch (const MachineFault& fault) {
      EXPECT_EQ(fault.kind, kind) << testing::PrintToString(code);
    }
  }
  EXPECT_EQ(LowWord(Execute("\xB8\x34\x12\xCB")), 0x1234);
}

TEST(MachineCode, EndlessRoutinesAndRecursionCanBeStopped) {
  EXPECT_THROW(Execute("\xEB\xFE"), Endless);
  std::string code;
  const FarAddress host = RegisterFarProcedure({0, [&](FarArguments) { return Execute(code); }});
  code = "\x9A" + Far(host) + "\xCB";
  EXPECT_THROW(Execute(code), MachineFault);
}

TEST(MachineCode, ReachesDosAndThePorts) {
  EXPECT_EQ(LowWord(Execute("\xB4\x30\xCD\x21\xCB")), 5);
  EXPECT_EQ(LowWord(Execute("\xE5\x80\xCB")), 0xFFFF);
}

TEST(MachineCode, ThrowReturnsFromCatchAgain) {
  const ModuleHandle kernel = GetModuleHandle("KERNEL");
  const FarBuffer buffer(18);
  const std::string pushBuffer = "\x68" + Far(buffer.Address()).substr(2) + "\x6A\x00"s;
  const std::string throwSeven = pushBuffer + "\x6A\x07\x9A" + Far(GetProcAddress(kernel, "Throw"));
  // Catch; or ax, ax; jz on; retf
  EXPECT_EQ(LowWord(Execute(pushBuffer + "\x9A" + Far(GetProcAddress(kernel, "Catch")) +
                            "\x09\xC0\x74\x01\xCB" + throwSeven)),
            7);
}

TEST(MachineCode, RandomBytesNeverEndTheProcess) {
  ConfineFilesTo(".");
  std::mt19937 random(1);
  for (int round = 0; round < 5000; ++round) {
    std::string code(24, 0);
    for (char& byte : code) byte = static_cast<char>(random());
    try {
      Execute(code);
    } catch (const MachineFault&) {
    } catch (const Endless&) {
    }
  }
  EXPECT_EQ(LowWord(Execute("\xB8\x34\x12\xCB")), 0x1234);
}

}  // namespace
}  // namespace zem
