#pragma once

#include "compiler/line_compiler.h"

namespace zem::compiler {

/// An operand that begins with a function keyword or a symbol, a Windows constant, or the call of a
/// system function. Consumes nothing if none of them stands at the very position.
bool ParseFunctionKeyword(LineCompiler& line);

}  // namespace zem::compiler
