#pragma once

// Fields of types, default types, DLL functions, DATA and remarks.

#include "compiler/line_compiler.h"

namespace zem::compiler {

ParseResult CompileFieldLine(LineCompiler& line);
void CompileDefType(LineCompiler& line, NameClass type);
ParseResult CompileDec(LineCompiler& line);
void CompileRemark(LineCompiler& line);
void CompileDirective(LineCompiler& line);
void CompileData(LineCompiler& line);
ParseResult CompileOption(LineCompiler& line);

}  // namespace zem::compiler
