/*
 * Parses the operands of machine-code calls, interrupts, DLL calls and CALL, and emits them before
 * the token that makes the call. INTR and CALL share the routines for register lists. The argument
 * loops of C:, P: and DLL calls run until AcceptListEnd, which also lets them out after a syntax
 * error. The forms that give a value end with TK_CVT_DOUBLE, so that the result can stand in a
 * numeric expression; CALL is a statement and emits none.
 */
#include "compiler/machine_calls.h"

#include "compiler/arguments.h"
#include "compiler/numeric_expression.h"
#include "compiler/variables.h"

namespace zem::compiler {
namespace {

struct Register {
  std::string_view name;
  TokenId setToken;
};

/// _ESI stands before _ES, which would hide it.
constexpr Register kRegisters[] = {
    {"_AL", TK_REG_AL_SET},   {"_BL", TK_REG_BL_SET},   {"_CL", TK_REG_CL_SET},
    {"_DL", TK_REG_DL_SET},   {"_AH", TK_REG_AH_SET},   {"_BH", TK_REG_BH_SET},
    {"_CH", TK_REG_CH_SET},   {"_DH", TK_REG_DH_SET},   {"_AX", TK_REG_AX_SET},
    {"_BX", TK_REG_BX_SET},   {"_CX", TK_REG_CX_SET},   {"_DX", TK_REG_DX_SET},
    {"_SI", TK_REG_SI_SET},   {"_DI", TK_REG_DI_SET},   {"_BP", TK_REG_BP_SET},
    {"_ESI", TK_REG_ESI_SET}, {"_ES", TK_REG_ES_SET},   {"_DS", TK_REG_DS_SET},
    {"_EAX", TK_REG_EAX_SET}, {"_EBX", TK_REG_EBX_SET}, {"_ECX", TK_REG_ECX_SET},
    {"_EDX", TK_REG_EDX_SET}, {"_EBP", TK_REG_EBP_SET}, {"_EDI", TK_REG_EDI_SET},
};

// register = value
void CompileRegisterAssignment(LineCompiler& line) {
  for (const Register& candidate : kRegisters) {
    if (!line.AcceptKeyword(candidate.name)) continue;
    line.ExpectAssignOp();
    return CompileIntArgs(line, 1, candidate.setToken);
  }
  // Reached only if no register name stands here.
  line.SyntaxError();
}

// The comma may be missing before the next register, as in "_AX=1 _BX=2", where the underscore is
// enough and the comma is inserted. After a syntax error Next gives 0, so the callers' loops end
// here.
bool AcceptRegisterSeparator(LineCompiler& line) {
  if (line.Next() != ',' && line.Peek() != '_') return false;
  line.AcceptCommaOrInsert();
  return true;
}

// variable%( | address [(]. Tells whether the "(" was there.
bool CompileCallTarget(LineCompiler& line) {
  // With its "(" the variable looks like an array.
  if (const Variable variable = ScanVariable(line, SetOf(LongArray))) {
    // The name word is only a place in the text, so a name scanned as an array can go to a scalar
    // token; resolution takes the class from the token.
    EmitScalar(line, TK_VAR_LONG_PUSH, variable.name);
    return true;
  }
  CompileArgument(line, kAddress);
  return line.AcceptOpenParen();
}

// [L:] integer. Gives the bytes that it takes on the machine's stack.
int CompileMachineArgument(LineCompiler& line, TokenId callToken) {
  const bool isLong = line.AcceptKeyword("L:");
  CompileIntegerExpression(line);
  // Only P: swaps the halves of a long argument; C: passes it as it is.
  if (isLong && callToken == TK_MCALL_P) line.Emit(TK_SWAP_HALVES);
  line.Emit(isLong ? TK_MCALL_ARG_LONG : TK_MCALL_ARG_WORD);
  return isLong ? 4 : 2;
}

}  // namespace

// INTR(number {, register = value})
void CompileInterrupt(LineCompiler& line, TokenId token) {
  CompileIntegerExpression(line);
  while (AcceptRegisterSeparator(line)) CompileRegisterAssignment(line);
  line.ExpectCloseParen();
  line.Emit(token, TK_CVT_DOUBLE);
}

// C:target(arguments) | P:target(arguments)
void CompileMachineCall(LineCompiler& line, TokenId token) {
  if (!CompileCallTarget(line)) line.SyntaxError();
  int bytes = 0;
  while (!line.AcceptListEnd()) {
    // Each argument adds at least 2, so 0 bytes means that this is the first one and needs no
    // comma.
    if (bytes > 0) line.AcceptCommaOrInsert();
    bytes += CompileMachineArgument(line, token);
  }
  // The size of the arguments goes in behind them: (L:a, b) gives 4 + 2 = 6.
  line.EmitLongLiteral(bytes);
  line.Emit(token, TK_CVT_DOUBLE);
}

// @@name(arguments) | ^name(arguments)
void CompileDllCall(LineCompiler& line, TokenId token) {
  const NameWord name = ScanNameAndParen(line);
  if (!name) line.SyntaxError();
  int count = 0;
  for (; !line.AcceptListEnd(); ++count) {
    if (count > 0) line.AcceptCommaOrInsert();
    CompileApiArgument(line);
  }
  line.Emit(token, name, count, TK_CVT_DOUBLE);
}

// CALL target [({register = value})]
void CompileCallStatement(LineCompiler& line) {
  if (CompileCallTarget(line)) {
    // The list may be empty, and "(" directly followed by ")" passes.
    while (line.Next() == '_') {
      CompileRegisterAssignment(line);
      if (!AcceptRegisterSeparator(line)) break;
    }
    line.ExpectCloseParen();
  }
  line.Emit(TK_CALL);
}

}  // namespace zem::compiler
