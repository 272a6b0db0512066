/*
 * Compiles window, menu and event statements into tokens; CompileWin and TryGetCompound can also
 * report that the text matches none of the forms they know.
 */
#pragma once

// Statements for windows, menus and events.

#include "compiler/line_compiler.h"

namespace zem::compiler {

void CompileOpenWindow(LineCompiler& line);
void CompileNewWindow(LineCompiler& line, int windowCount, TokenId plain, TokenId placed);
void CompileClear(LineCompiler& line);
ParseResult CompileWin(LineCompiler& line);
void CompileWindowText(LineCompiler& line);
ParseResult CompileMenu(LineCompiler& line);
bool TryGetCompound(LineCompiler& line);
void CompileMouse(LineCompiler& line);
void CompileSendMessage(LineCompiler& line);

}  // namespace zem::compiler
