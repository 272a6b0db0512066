/*
 * Compiles the statements that declare, erase, fill, edit and sort arrays. Operands are emitted
 * before the token that uses them, so the order of the calls here is the order of the tokens. DIM
 * and ERASE hand an item function to CompileList, while the others take one array and answer
 * NotThisStatement when no suitable one is found.
 */
#include "compiler/statements/arrays.h"

#include "compiler/arguments.h"
#include "compiler/numeric_expression.h"
#include "compiler/variables.h"

namespace zem::compiler {
namespace {

// array(bounds) | type: record.
bool TryDimItem(LineCompiler& line) {
  if (const Variable array = ScanVariable(line, kArrays)) {
    const int count = CompileSubscripts(line);
    EmitIndexed(line, ArrayTokensOf(array.type).dim, array.name, count);
    return true;
  }
  const NameWord type = ScanName(line, Type);
  // Looked for only after a type name; 0 means none was found, and makes the item fail.
  const NameWord record = type ? ScanName(line, TypeVariable) : 0;
  line.Emit(TK_TVAR_DECL, type, record);
  return record != 0;
}

// array() | record.
bool TryEraseItem(LineCompiler& line) {
  if (const Variable array = ScanVariable(line, kArrays)) {
    line.ExpectCloseParen();
    line.Emit(ArrayTokensOf(array.type).erase, array.name);
    return true;
  }
  const NameWord record = ScanName(line, TypeVariable);
  line.Emit(TK_TARR_ERASE, record);
  return record != 0;
}

// [WITH table()] [OFFSET characters], for strings only.
void CompileCollation(LineCompiler& line, NameClass type) {
  // Two operands are emitted whatever the type, with a literal 0 for a clause that is absent, so
  // the sort token finds its operands in fixed places.
  if (type == String && line.AcceptKeyword("WITH")) {
    ExpectWholeArray(line, ArraysOf(kIntegers));
  } else {
    line.Emit(TK_LIT_LONG_0);
  }
  if (type == String && line.AcceptKeyword("OFFSET")) {
    CompileIntegerExpression(line);
  } else {
    line.Emit(TK_LIT_LONG_0);
  }
}

}  // namespace

// DIM item {, item}
ParseResult CompileDim(LineCompiler& line) {
  return CompileList(line, TryDimItem);
}

// ERASE item {, item}
ParseResult CompileErase(LineCompiler& line) {
  return CompileList(line, TryEraseItem);
}

// ARRAYFILL array(), value | ARRAYFILL array() = value
ParseResult CompileArrayFill(LineCompiler& line) {
  const Variable array = TryWholeArray(line, ArraysOf(kNumerics));
  if (!array) return ParseResult::NotThisStatement;
  if (!line.AcceptComma()) line.ExpectAssignOp();
  CompileValueOfClass(line, array.type);
  line.Emit(TK_ARRAYFILL);
  return ParseResult::Compiled;
}

// INSERT array(index) = value | DELETE array(index)
ParseResult CompileInsertOrDelete(LineCompiler& line, TokenId token) {
  // Boolean arrays are taken out of the set, so they end as NotThisStatement.
  const Variable array = ScanVariable(line, kArrays & ~SetOf(BoolArray));
  if (!array) return ParseResult::NotThisStatement;
  EmitWholeArray(line, array);
  CompileIntegerExpression(line);
  // The opening parenthesis went with the array's name, so only the closing one is left.
  line.ExpectCloseParen();
  if (token == TK_INSERT) {
    line.ExpectAssignOp();
    CompileValueOfClass(line, array.type);
  }
  line.Emit(token);
  return ParseResult::Compiled;
}

// QSORT array([+ | -]) [WITH table()] [OFFSET characters] [, count [, companion%()]]
ParseResult CompileSort(LineCompiler& line, TokenId token) {
  const Variable array = ScanVariable(line, kArrays);
  if (!array) return ParseResult::NotThisStatement;
  EmitWholeArray(line, array);
  // A plus sign is the same as no sign. QSORT a$(-) emits the array, then 1, 0, 0, -1, 0 and the
  // sort token.
  const bool descending = line.AcceptChar('-');
  if (!descending) line.AcceptChar('+');
  line.Emit(descending ? TK_LIT_LONG_1 : TK_LIT_LONG_0);
  line.ExpectCloseParen();
  CompileCollation(line, array.type);
  CompileOptionalInteger(line, TK_LIT_LONG_M1);
  // The companion must be a Long array; 0 stands for none.
  if (line.AcceptFurtherArgument()) {
    ExpectWholeArray(line, SetOf(LongArray));
  } else {
    line.Emit(TK_LIT_LONG_0);
  }
  line.Emit(token);
  return ParseResult::Compiled;
}

}  // namespace zem::compiler
