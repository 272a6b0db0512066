#pragma once

// The operand forms that are more than a list of arguments. Each starts behind its keyword, and
// behind the "(" if its row demands one, and leaves a double.

#include "compiler/line_compiler.h"

namespace zem::compiler {

void CompileParenthesised(LineCompiler& line, TokenId);
void CompileSign(LineCompiler& line, TokenId negation);
void CompileLogicalNot(LineCompiler& line, TokenId token);
void CompileBitwiseNot(LineCompiler& line, TokenId token);
void CompileNotExpression(LineCompiler& line, TokenId token);

void CompileIntegerChain(LineCompiler& line, TokenId token);
void CompileIntegerExtreme(LineCompiler& line, TokenId token);
void CompileNumberExtreme(LineCompiler& line, TokenId token);
void CompileHighHalf(LineCompiler& line, TokenId token);
void CompileRound(LineCompiler& line, TokenId token);
void CompileRnd(LineCompiler& line, TokenId token);
void CompileRandom(LineCompiler& line, TokenId token);
void CompileFre(LineCompiler& line, TokenId token);
void CompileInstr(LineCompiler& line, TokenId token);
void CompileLenArgument(LineCompiler& line, TokenId token);
void CompileDimQuery(LineCompiler& line, TokenId token);
void CompileInpArgument(LineCompiler& line, TokenId portToken);
void CompileRectIntersectArgument(LineCompiler& line, TokenId token);

void CompileFloatInMemory(LineCompiler& line, TokenId token);
void CompileIntegerInMemory(LineCompiler& line, TokenId token);
void CompileBraces(LineCompiler& line, TokenId token);
void CompileAddressOperand(LineCompiler& line, TokenId);
void CompileCharacterAddress(LineCompiler& line, TokenId);

}  // namespace zem::compiler
