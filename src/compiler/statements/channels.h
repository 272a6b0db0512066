#pragma once

// Statements that open, close and use channels.

#include "compiler/line_compiler.h"

namespace zem::compiler {

ParseResult CompileOpen(LineCompiler& line);
ParseResult CompileClose(LineCompiler& line);
void CompileSeek(LineCompiler& line, TokenId token);
void CompileBlockTransfer(LineCompiler& line, TokenId token);
ParseResult CompileField(LineCompiler& line);
void CompileRecord(LineCompiler& line);
ParseResult CompileGet(LineCompiler& line);
ParseResult CompilePut(LineCompiler& line);
void CompileStore(LineCompiler& line);
void CompileRecall(LineCompiler& line);
ParseResult CompileOut(LineCompiler& line);

}  // namespace zem::compiler
