#pragma once

// Statements that define dialogs.

#include "compiler/line_compiler.h"

namespace zem::compiler {

ParseResult CompileDialogBase(LineCompiler& line);
void CompileDialog(LineCompiler& line);
ParseResult CompileDialogControl(LineCompiler& line, TokenId token);
void CompileCustomControl(LineCompiler& line);
ParseResult CompileScroll(LineCompiler& line);

}  // namespace zem::compiler
