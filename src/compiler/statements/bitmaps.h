#pragma once

// Statements that take bitmaps from a window and draw them.

#include "compiler/line_compiler.h"

namespace zem::compiler {

void CompileGetBitmap(LineCompiler& line);
void CompilePutBitmap(LineCompiler& line);
void CompileStretch(LineCompiler& line);

}  // namespace zem::compiler
