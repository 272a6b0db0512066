/*
 * Compiles the statements that write to memory. The address is compiled first, then the value, and
 * the store token goes out last, when both operands precede it in the code.
 */
#include "compiler/statements/memory.h"

#include "compiler/variables.h"

namespace zem::compiler {
namespace {

void CompileAddressInBraces(LineCompiler& line) {
  CompileArgument(line, kAddress);
  line.ExpectChar('}');
}

}  // namespace

// POKE address, byte | POKE$ address, string
void CompilePoke(LineCompiler& line) {
  if (line.AcceptGluedLetter('$')) return CompileStatement(line, {kAddress, kString}, TK_POKE_STR);
  CompileStatement(line, {kAddress, kInt}, TK_POKE_BYTE);
}

// WORD{address} = value
void CompileMemoryAssignment(LineCompiler& line, Argument value, TokenId token) {
  line.DropBlank();
  CompileAddressInBraces(line);
  line.ExpectAssignOp();
  CompileStatement(line, {value}, token);
}

// {address} = long | {address}.field = value
ParseResult CompileBracesAssignment(LineCompiler& line) {
  CompileAddressInBraces(line);
  // Without a dot the target is a long at the address itself. With a dot, the field's type decides
  // how the value is compiled and the field supplies its own store token.
  if (!line.AcceptChar('.')) {
    line.DropBlank();
    line.ExpectAssignOp();
    CompileIntArgs(line, 1, TK_POKE_LONG);
    return ParseResult::Compiled;
  }
  const Field field = ScanField(line);
  if (!field) return ParseResult::NotThisStatement;
  line.ExpectAssignOp();
  CompileValueOfClass(line, field.type);
  line.Emit(field.writeAtAddress, field.name);
  return ParseResult::Compiled;
}

}  // namespace zem::compiler
