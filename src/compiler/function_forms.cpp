/*
 * Translates operands whose syntax is more than a plain argument list into postfix code: as a rule
 * a routine compiles its operands first and then emits the token that works on them. Routines with
 * an integer result end in TK_CVT_DOUBLE, so that the expression around them deals with doubles
 * alone. Source position, rewritten text and code words live in the LineCompiler that is passed
 * through. A syntax error does not throw but moves the line to its end, so a routine simply runs
 * on after one.
 */
#include "compiler/function_forms.h"

#include "compiler/arguments.h"
#include "compiler/numeric_expression.h"
#include "compiler/string_expression.h"
#include "compiler/variables.h"

namespace zem::compiler {
namespace {

void CloseIntegerFunction(LineCompiler& line, TokenId token) {
  line.ExpectCloseParen();
  line.Emit(token, TK_CVT_DOUBLE);
}

/// An argument that is accepted but never evaluated, and its ")".
void CompileIgnoredArgument(LineCompiler& line) {
  // Only the code words are taken back below. Source position and text stay advanced, so the
  // argument is still checked for syntax and kept in the text.
  const size_t start = line.Code().size();
  CompileNumericExpression(line);
  line.ExpectCloseParen();
  line.Code().resize(start);
}

// {, argument}), each combined with what is there already.
void CompileFurtherOperands(LineCompiler& line, Argument argument, TokenId token) {
  while (line.AcceptComma()) CompileStatement(line, {argument}, token);
  line.ExpectCloseParen();
}

// record.
void CompileRecordAddress(LineCompiler& line) {
  const NameWord record = ScanName(line, TypeVariable);
  if (!record) line.SyntaxError();
  line.Emit(TK_TVAR_ADDR, record);
}

// Any port token other than the long and the word one gives the byte channel, which INP and INP|
// share.
TokenId ChannelTokenOfInp(TokenId portToken) {
  if (portToken == TK_INP_LONG) return TK_INP_CHANNEL_LONG;
  return portToken == TK_INP_WORD ? TK_INP_CHANNEL_WORD : TK_INP_CHANNEL_BYTE;
}

}  // namespace

// (expression)
void CompileParenthesised(LineCompiler& line, TokenId) {
  CompileNumericExpression(line);
  line.ExpectCloseParen();
}

// +operand | -operand
void CompileSign(LineCompiler& line, TokenId negation) {
  CompileSignedOperand(line);
  // The row for "+" names no token and so passes TK_END: the operand is left as it is.
  if (negation != TK_END) line.Emit(negation);
}

// !operand
void CompileLogicalNot(LineCompiler& line, TokenId token) {
  CompileNumericOperand(line);
  line.Emit(token, TK_CVT_DOUBLE);
}

// ~operand
void CompileBitwiseNot(LineCompiler& line, TokenId token) {
  CompileNumericOperand(line);
  // The operand leaves a double, but the token works on a long: ~5 goes 5.0, 5, -6, -6.0.
  line.Emit(TK_CVT_LONG, token, TK_CVT_DOUBLE);
}

// NOT expression, so that NOT a AND b is NOT (a AND b).
void CompileNotExpression(LineCompiler& line, TokenId token) {
  CompileIntegerExpression(line);
  line.Emit(token, TK_CVT_DOUBLE);
}

// ADD(a, b {, c})
void CompileIntegerChain(LineCompiler& line, TokenId token) {
  CompileIntegerExpression(line);
  // Next only looks at the comma, because the loop in CompileFurtherOperands has to take it.
  // ADD(1) is thus an error, while IMIN(1) passes.
  if (line.Next() != ',') line.SyntaxError();
  CompileFurtherOperands(line, kInt, token);
  line.Emit(TK_CVT_DOUBLE);
}

// IMIN(a {, b})
void CompileIntegerExtreme(LineCompiler& line, TokenId token) {
  CompileIntegerExpression(line);
  CompileFurtherOperands(line, kInt, token);
  line.Emit(TK_CVT_DOUBLE);
}

// MIN(a {, b})
void CompileNumberExtreme(LineCompiler& line, TokenId token) {
  // The first number is the running result: MIN(7, 3, 5) emits 7, 3, TK_MIN, 5, TK_MIN, and MIN(7)
  // emits no token at all.
  CompileNumericExpression(line);
  CompileFurtherOperands(line, kNumber, token);
}

// HIWORD(long)
void CompileHighHalf(LineCompiler& line, TokenId token) {
  // With the halves swapped, the token for the low half yields the high one: 0x12345678 becomes
  // 0x56781234, whose low half is 0x1234.
  CompileIntArgs(line, 1, TK_SWAP_HALVES);
  CloseIntegerFunction(line, token);
}

// ROUND(number [, places])
void CompileRound(LineCompiler& line, TokenId token) {
  CompileNumericExpression(line);
  if (line.AcceptComma()) {
    CompileIntArgs(line, 1, TK_ROUND_PLACES);
  } else {
    line.Emit(token);
  }
  line.ExpectCloseParen();
}

// RND [(ignored)]
void CompileRnd(LineCompiler& line, TokenId token) {
  if (line.AcceptOpenParen()) CompileIgnoredArgument(line);
  line.Emit(token);
}

// RANDOM(n), which is FIX(n * RND).
void CompileRandom(LineCompiler& line, TokenId token) {
  CompileParenthesised(line, token);
  // With n already on the stack and RND at 0.75, RANDOM(6) is FIX(4.5), hence 4.
  line.Emit(token, TK_MUL_DOUBLE, TK_FIX);
}

// FRE() | FRE(ignored)
void CompileFre(LineCompiler& line, TokenId token) {
  if (line.AcceptChar(')')) return line.Emit(token, TK_CVT_DOUBLE);
  CompileIgnoredArgument(line);
  line.Emit(TK_FRE0, TK_CVT_DOUBLE);
}

// INSTR(start, text, wanted) | INSTR(text, wanted [, start])
void CompileInstr(LineCompiler& line, TokenId token) {
  line.SkipBlanks();
  if (!TryStringExpression(line)) {
    // This order leaves the start below both strings. TK_ROT3 brings it to the top, where the
    // other form has it, so one token serves both.
    CompileStatement(line, {kInt, kString, kString}, TK_ROT3);
    return CloseIntegerFunction(line, token);
  }
  line.AcceptCommaOrInsert();
  CompileStringExpression(line);
  if (line.AcceptComma()) {
    CompileIntegerExpression(line);
  } else if (token == TK_INSTR) {
    line.Emit(TK_LIT_LONG_0);
  } else {
    // RINSTR without a start gets -1 where INSTR gets 0, since the token expects a start in either
    // case.
    line.EmitLongLiteral(-1);
  }
  CloseIntegerFunction(line, token);
}

// LEN(string | record. | type:)
void CompileLenArgument(LineCompiler& line, TokenId token) {
  if (TryStringExpression(line)) {
    line.Emit(token);
  } else if (const NameWord record = ScanName(line, TypeVariable)) {
    line.Emit(TK_TVAR_SIZE, record);
  } else if (const NameWord type = ScanName(line, Type)) {
    line.Emit(TK_TYPE_SIZE, type);
  } else {
    line.SyntaxError();
  }
  line.ExpectCloseParen();
  line.Emit(TK_CVT_DOUBLE);
}

// DIM?(array())
void CompileDimQuery(LineCompiler& line, TokenId token) {
  ExpectWholeArray(line, kArrays);
  CloseIntegerFunction(line, token);
}

// INP(#channel) | INP(PORT port) | INP(^port)
void CompileInpArgument(LineCompiler& line, TokenId portToken) {
  const bool isChannel = line.AcceptChar('#');
  if (!isChannel && !line.AcceptChar('^') && !line.AcceptKeyword("PORT")) line.SyntaxError();
  CompileIntegerExpression(line);
  CloseIntegerFunction(line, isChannel ? ChannelTokenOfInp(portToken) : portToken);
}

// RC_INTERSECT(x, y, w, h, x2, y2, w2, h2). The second four are read twice: as values, and as the
// variables that take the intersection.
void CompileRectIntersectArgument(LineCompiler& line, TokenId token) {
  CompileIntegers(line, 4);
  auto secondRectangle = line.Here();
  line.AcceptCommaOrInsert();
  CompileIntArgs(line, 4, token);
  // Moving the mark's code size up to the present end makes Restore rewind source and text but
  // keep the code emitted so far. The same four operands are then read again as targets, and their
  // text is still written only once.
  secondRectangle.code = line.Code().size();
  line.Restore(secondRectangle);
  CompileResultTargets(line, 4);
  line.ExpectCloseParen();
  line.Emit(TK_CVT_DOUBLE);
}

// DOUBLE{address}
void CompileFloatInMemory(LineCompiler& line, TokenId token) {
  CompileStatement(line, {kAddress}, token);
  // A missing "}" is added to the text instead of being an error, unlike in CompileBraces.
  line.AcceptCharOrInsert('}');
}

// WORD{address}
void CompileIntegerInMemory(LineCompiler& line, TokenId token) {
  CompileFloatInMemory(line, token);
  line.Emit(TK_CVT_DOUBLE);
}

// {address} [.field]
void CompileBraces(LineCompiler& line, TokenId token) {
  CompileArgument(line, kAddress);
  line.ExpectChar('}');
  if (!line.AcceptChar('.')) return line.Emit(token, TK_CVT_DOUBLE);
  const Field field = ScanField(line);
  if (!field || field.type == String) return line.SyntaxError();
  // The field brings its own read token, so the one from the table serves only the form without a
  // field.
  line.Emit(field.readAtAddress, field.name);
  if (field.type != Float) line.Emit(TK_CVT_DOUBLE);
}

// *variable | *array() | *record.
void CompileAddressOperand(LineCompiler& line, TokenId) {
  if (const Variable scalar = ScanVariable(line, kScalars)) {
    CompileReference(line, scalar);
  } else if (!TryWholeArray(line, kArrays)) {
    CompileRecordAddress(line);
  }
  line.Emit(TK_CVT_DOUBLE);
}

// V:variable | V:array(indices) | V:record. For a string this is where its characters lie.
void CompileCharacterAddress(LineCompiler& line, TokenId) {
  if (const Variable variable = ScanVariable(line, kScalars | kArrays)) {
    CompileReference(line, variable);
    // A reference to a string variable is not yet the address of its characters, which takes this
    // further step. The "*" operand leaves it out.
    if (variable.type == String) line.Emit(TK_STR_ADDR);
  } else {
    CompileRecordAddress(line);
  }
  line.Emit(TK_CVT_DOUBLE);
}

}  // namespace zem::compiler
