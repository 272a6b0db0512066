#pragma once

// Numeric expressions. Every operand and every result is a double here; whatever works on integers
// is wrapped in conversions, which the optimiser takes out again where they cancel.

#include "compiler/line_compiler.h"

namespace zem::compiler {

void CompileNumericExpression(LineCompiler& line);

/// A numeric expression, converted to a 32-bit integer.
void CompileIntegerExpression(LineCompiler& line);

/// What a unary operator applies to.
void CompileNumericOperand(LineCompiler& line);

/// operand [^ operand], which is what a sign applies to: -2^2 is -4.
void CompileSignedOperand(LineCompiler& line);

/// An integer constant as an operand.
void EmitIntegerOperand(LineCompiler& line, int32_t value);

}  // namespace zem::compiler
