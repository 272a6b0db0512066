// The register variables, and INTR and CALL, which work on them.

#include <bit>

#include "common/error.h"
#include "runtime/system/machine_calls.h"
#include "runtime/system/system_statements.h"

namespace zem {
namespace {

// Shared by the register variables, INTR and CALL. Values stay here between statements, so a
// program sets registers first, calls, and then reads the results.
Registers gRegisterBlock;

// The bits of a register that a variable stands for.
constexpr uint32_t kWhole = 0xFFFFFFFF;
constexpr uint32_t kWord = 0xFFFF;
constexpr uint32_t kLowByte = 0x00FF;
constexpr uint32_t kHighByte = 0xFF00;

// The mask gives the shift too: kHighByte has 8 trailing zeros, so 0x1234 in AX reads as 0x12 for
// AH. Parts narrower than the whole register are read without a sign.
template <Register Registers::*kRegister, uint32_t kBits>
void AddReading(HandlerTable& table, TokenId get) {
  table.Add(get, [](Cursors& cursors) {
    cursors.PushLong(((gRegisterBlock.*kRegister).value & kBits) >> std::countr_zero(kBits));
  });
}

// Bits outside the mask survive a write, and excess bits of the new value are dropped. With 0x1234
// in AX, setting AH to 0x156 gives 0x5634.
template <Register Registers::*kRegister, uint32_t kBits>
void AddVariable(HandlerTable& table, TokenId get, TokenId set) {
  AddReading<kRegister, kBits>(table, get);
  table.Add(set, [](Cursors& cursors) {
    uint32_t& value = (gRegisterBlock.*kRegister).value;
    const uint32_t bits = static_cast<uint32_t>(cursors.PopLong()) << std::countr_zero(kBits);
    value = (value & ~kBits) | (bits & kBits);
  });
}

// INTR(number)
void Interrupt(Cursors& cursors) {
  // The number is cut to a byte before the test, so 0x121 counts as 0x21.
  const auto number = static_cast<uint8_t>(cursors.PopLong());
  if (number != 0x21 && number != 0x5C) RaiseError(ERR_VERSION);
  // The interrupt gets the free part of the interpreter stack. SS and SP are written to the shared
  // block, so whatever the program reads from them afterwards is no longer what it was before
  // INTR.
  const FarAddress stackTop = FreeInterpreterStack(cursors).top;
  gRegisterBlock.ss.SetWord(SelectorOf(stackTop));
  gRegisterBlock.sp.SetWord(OffsetOf(stackTop));
  // A carry left by an earlier call must not be taken for the outcome of this one.
  gRegisterBlock.SetCarry(false);
  CallInterrupt(number, gRegisterBlock);
  // The result is just AX, from 0 to 65535; the other registers are read through their variables.
  cursors.PushLong(gRegisterBlock.ax.Word());
}

// CALL address
void CallWithRegisters(Cursors& cursors) {
  // The routine works on a copy, so an error raised during the call leaves the shared block as it
  // was.
  Registers registers = gRegisterBlock;
  // The order in which these arguments are evaluated does not matter: the free stack depends on
  // the control stack, not on the value stack that the address is popped from.
  CallMachineCode(cursors.PopAddress(), registers, {}, FreeInterpreterStack(cursors));
  // CS and IP keep their values from before the copy is stored back, so CALL does not change what
  // their variables read. All other registers take the routine's values.
  registers.cs = gRegisterBlock.cs;
  registers.ip = gRegisterBlock.ip;
  gRegisterBlock = registers;
}

}  // namespace

void runtime::InstallRegisterStatements(HandlerTable& table) {
  table.Add({{TK_INTR, Interrupt}, {TK_CALL, CallWithRegisters}});
  AddVariable<&Registers::ax, kWhole>(table, TK_REG_EAX_GET, TK_REG_EAX_SET);
  AddVariable<&Registers::ax, kWord>(table, TK_REG_AX_GET, TK_REG_AX_SET);
  AddVariable<&Registers::ax, kLowByte>(table, TK_REG_AL_GET, TK_REG_AL_SET);
  AddVariable<&Registers::ax, kHighByte>(table, TK_REG_AH_GET, TK_REG_AH_SET);
  AddVariable<&Registers::bx, kWhole>(table, TK_REG_EBX_GET, TK_REG_EBX_SET);
  AddVariable<&Registers::bx, kWord>(table, TK_REG_BX_GET, TK_REG_BX_SET);
  AddVariable<&Registers::bx, kLowByte>(table, TK_REG_BL_GET, TK_REG_BL_SET);
  AddVariable<&Registers::bx, kHighByte>(table, TK_REG_BH_GET, TK_REG_BH_SET);
  AddVariable<&Registers::cx, kWhole>(table, TK_REG_ECX_GET, TK_REG_ECX_SET);
  AddVariable<&Registers::cx, kWord>(table, TK_REG_CX_GET, TK_REG_CX_SET);
  AddVariable<&Registers::cx, kLowByte>(table, TK_REG_CL_GET, TK_REG_CL_SET);
  AddVariable<&Registers::cx, kHighByte>(table, TK_REG_CH_GET, TK_REG_CH_SET);
  AddVariable<&Registers::dx, kWhole>(table, TK_REG_EDX_GET, TK_REG_EDX_SET);
  AddVariable<&Registers::dx, kWord>(table, TK_REG_DX_GET, TK_REG_DX_SET);
  AddVariable<&Registers::dx, kLowByte>(table, TK_REG_DL_GET, TK_REG_DL_SET);
  AddVariable<&Registers::dx, kHighByte>(table, TK_REG_DH_GET, TK_REG_DH_SET);
  // SI, DI and BP have no byte halves on this processor, so they get the whole and the word only.
  AddVariable<&Registers::si, kWhole>(table, TK_REG_ESI_GET, TK_REG_ESI_SET);
  AddVariable<&Registers::si, kWord>(table, TK_REG_SI_GET, TK_REG_SI_SET);
  AddVariable<&Registers::di, kWhole>(table, TK_REG_EDI_GET, TK_REG_EDI_SET);
  AddVariable<&Registers::di, kWord>(table, TK_REG_DI_GET, TK_REG_DI_SET);
  AddVariable<&Registers::bp, kWhole>(table, TK_REG_EBP_GET, TK_REG_EBP_SET);
  AddVariable<&Registers::bp, kWord>(table, TK_REG_BP_GET, TK_REG_BP_SET);
  AddVariable<&Registers::flags, kWhole>(table, TK_REG_EFL_GET, TK_REG_EFL_SET);
  AddVariable<&Registers::flags, kWord>(table, TK_REG_FL_GET, TK_REG_FL_SET);
  // The stack pointer and the instruction pointer can be read but not assigned, so they get no set
  // token.
  AddReading<&Registers::sp, kWhole>(table, TK_REG_ESP_GET);
  AddReading<&Registers::sp, kWord>(table, TK_REG_SP_GET);
  AddReading<&Registers::ip, kWhole>(table, TK_REG_EIP_GET);
  AddReading<&Registers::ip, kWord>(table, TK_REG_IP_GET);
  // Segment registers are 16 bits wide, hence the word mask alone. CS and SS below are again for
  // reading only.
  AddVariable<&Registers::ds, kWord>(table, TK_REG_DS_GET, TK_REG_DS_SET);
  AddVariable<&Registers::es, kWord>(table, TK_REG_ES_GET, TK_REG_ES_SET);
  AddVariable<&Registers::fs, kWord>(table, TK_REG_FS_GET, TK_REG_FS_SET);
  AddVariable<&Registers::gs, kWord>(table, TK_REG_GS_GET, TK_REG_GS_SET);
  AddReading<&Registers::cs, kWord>(table, TK_REG_CS_GET);
  AddReading<&Registers::ss, kWord>(table, TK_REG_SS_GET);
}

}  // namespace zem
