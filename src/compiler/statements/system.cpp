/*
 * Compiles statements for other programs, the clock, the drives and program exit. SHELL and EXEC
 * leave a result on the stack, which is dropped at once because a statement has no use for it.
 */
#include "compiler/statements/system.h"

#include "compiler/arguments.h"
#include "compiler/string_expression.h"

namespace zem::compiler {

// SHELL command
void CompileShell(LineCompiler& line) {
  CompileStatement(line, {kName}, TK_SHELL);
  line.Emit(TK_DROP_VALUE);
}

// EXEC program, arguments
void CompileExecStatement(LineCompiler& line) {
  CompileStatement(line, {kString, kString}, TK_EXEC);
  line.Emit(TK_CVT_DOUBLE, TK_DROP_VALUE);
}

// SETTIME [time] [, date] | SETTIMER window, id, interval
void CompileSetTime(LineCompiler& line) {
  // SETTIMER arrives here as SETTIME with an R glued to it, so it must be ruled out first.
  if (line.AcceptGluedTail("R")) return CompileIntArgs(line, 3, TK_SETTIMER);
  if (!line.AtEnd() && line.Peek() != ',') CompileStatement(line, {kString}, TK_TIME_SET);
  if (line.AcceptFurtherArgument() && !line.AtEnd()) CompileStatement(line, {kString}, TK_DATE_SET);
}

// CHDRIVE letter$ | CHDRIVE number
void CompileChangeDrive(LineCompiler& line) {
  if (TryStringExpression(line)) return line.Emit(TK_ASC, TK_CHDRIVE);
  CompileIntArgs(line, 1, TK_CHDRIVE);
}

// QUIT [code] | MONITOR [value]
void CompileOptionalCode(LineCompiler& line, TokenId token) {
  // A missing code is replaced by a literal zero, so the token finds an operand in either case.
  if (line.AtEnd()) return line.Emit(TK_LIT_LONG_0, token);
  CompileIntArgs(line, 1, token);
}

// DELAY seconds
void CompileDelay(LineCompiler& line) {
  constexpr double kTicksPerSecond = 18.2;
  CompileStatement(line, {kNumber}, TK_MUL_DOUBLE_CONST);
  // The factor is the operand of the multiplication token and must follow it directly. DELAY 2
  // gives 2 * 18.2 = 36.4 ticks, which is then converted to a long.
  line.EmitDouble(kTicksPerSecond);
  line.Emit(TK_CVT_LONG, TK_DELAY);
}

}  // namespace zem::compiler
