#pragma once

#include "compiler/line_compiler.h"

namespace zem::compiler {

/// A statement that begins with a command keyword or an abbreviation of one. Only the first keyword
/// that matches is tried. If its routine fails, even with a syntax error, nothing is consumed.
ParseResult DispatchCommandKeyword(LineCompiler& line);

}  // namespace zem::compiler
