#pragma once

// Drawing statements that are more than a list of arguments.

#include "compiler/line_compiler.h"

namespace zem::compiler {

void CompileRoundShape(LineCompiler& line, int count, TokenId whole, TokenId part);
void CompilePolygon(LineCompiler& line, TokenId token);
void CompileText(LineCompiler& line, TokenId token);
void CompileDefLine(LineCompiler& line);
void CompileGraphMode(LineCompiler& line);
void CompileColor(LineCompiler& line, TokenId foreground, TokenId background);
void CompileDefFill(LineCompiler& line);
void CompileFill(LineCompiler& line);
void CompileDraw(LineCompiler& line);
ParseResult CompileCls(LineCompiler& line);
void CompileClip(LineCompiler& line);
void CompileDragBox(LineCompiler& line);

}  // namespace zem::compiler
