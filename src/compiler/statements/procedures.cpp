/*
 * Compiles the headers of procedures and functions, DEFFN, RETURN and LOCAL. PROCEDURE, FUNCTION
 * and DEFFN share CompileHeader, which emits the header token, the name, two more words and then
 * the parameter tokens. The number of parameters is known only after they have been compiled, so
 * it is patched into the first of those two words. A folded header loses its marker and then takes
 * the same path as an unfolded one.
 */
#include "compiler/statements/procedures.h"

#include <algorithm>

#include "compiler/arguments.h"
#include "compiler/numeric_expression.h"
#include "compiler/string_expression.h"
#include "compiler/variables.h"

namespace zem::compiler {
namespace {

// scalar | array(), the latter after VAR only.
bool TryParameter(LineCompiler& line, bool byReference) {
  if (const Variable scalar = ScanVariable(line, kScalars)) {
    const ScalarTokens& tokens = ScalarTokensOf(scalar.type);
    EmitScalar(line, byReference ? tokens.varParameter : tokens.parameter, scalar.name);
    return true;
  }
  // An array is accepted by reference only. Without VAR this fails, and with it the whole header.
  if (!byReference || !TryWholeArray(line, kArrays)) return false;
  line.Emit(TK_PARAM_ARRAY, 0);
  return true;
}

// [parameter {, parameter}]), where VAR makes all later parameters references. Gives their number.
std::optional<int> CompileFormalParameters(LineCompiler& line) {
  if (line.AcceptChar(')')) return 0;
  std::vector<uint16_t>& code = line.Code();
  // Positions are kept as indices because emitting tokens can make the vector grow and would
  // invalidate iterators.
  const size_t first = code.size();
  bool byReference = line.AcceptKeyword("VAR");
  for (int count = 1;; ++count) {
    const size_t start = code.size();
    if (!TryParameter(line, byReference)) return std::nullopt;
    // The last argument lies on top of the stack, so the last parameter's token must come first.
    std::rotate(code.begin() + first, code.begin() + start, code.end());
    const bool hasComma = line.AcceptComma();
    // VAR may follow a comma or stand in place of one: (a, VAR b) and (a VAR b) both work. Once
    // references have begun, a repeated VAR is accepted only after a comma.
    if ((hasComma || !byReference) && line.AcceptKeyword("VAR")) {
      byReference = true;
    } else if (!hasComma) {
      line.ExpectCloseParen();
      return count;
    }
  }
}

// name[(parameters)] | name$[(parameters)]. Gives the token that it took.
std::optional<TokenId> CompileHeader(LineCompiler& line, TokenId plainToken,
                                     std::optional<TokenId> stringToken) {
  line.SkipBlanks();
  // Looks at the character right behind the name without consuming anything. A statement without a
  // string form passes no string token, so for PROCEDURE a "$" is not considered.
  const bool isString = stringToken && line.Peek(NameLength(line.Rest())) == '$';
  const TokenId token = isString ? *stringToken : plainToken;
  // Gives zero if no name with an opening parenthesis follows. The name is then scanned again on
  // its own, and the header has no parameters.
  NameWord name = isString ? ScanStringNameAndParen(line) : ScanNameAndParen(line);
  const bool hasParameters = name != 0;
  if (!name) name = ScanName(line, isString ? StringFunction : Procedure);
  if (!name) return std::nullopt;

  line.Emit(token, name);
  const size_t countWord = line.Code().size();
  line.Emit(0, 0);  // the structure pass fills the second word
  const std::optional<int> count = hasParameters ? CompileFormalParameters(line) : 0;
  // Failed is checked too, because a missing closing parenthesis is reported through the line and
  // not through the count.
  if (!count || line.Failed()) return std::nullopt;
  line.Code()[countWord] = static_cast<uint16_t>(*count);
  return token;
}

// Marks the line as a header only once the header has compiled completely. DEFFN calls
// CompileHeader directly and so does not set the mark.
ParseResult CompileBlockHeader(LineCompiler& line, TokenId plainToken,
                               std::optional<TokenId> stringToken) {
  if (!CompileHeader(line, plainToken, stringToken)) return ParseResult::NotThisStatement;
  line.isHeader = true;
  return ParseResult::Compiled;
}

}  // namespace

// PROCEDURE name[(parameters)]
ParseResult CompileProcedure(LineCompiler& line) {
  return CompileBlockHeader(line, TK_PROCEDURE, std::nullopt);
}

// FUNCTION name[$][(parameters)]
ParseResult CompileFunction(LineCompiler& line) {
  return CompileBlockHeader(line, TK_FUNCTION, TK_FUNCTION_STR);
}

// > PROCEDURE ... | > FUNCTION ..., as the editor shows a folded one. The ">" is not stored.
ParseResult CompileFoldedHeader(LineCompiler& line) {
  line.SkipBlanks();
  // Combines the output state from the start of the statement with the current reading position.
  // Restoring this mix drops what was written for the marker but does not read the marker again.
  auto withoutMarker = line.StatementStart();
  withoutMarker.source = line.Here().source;
  line.Restore(withoutMarker);
  if (line.AcceptKeywordTail("PROCEDURE")) return CompileProcedure(line);
  if (line.AcceptKeywordTail("FUNCTION")) return CompileFunction(line);
  return ParseResult::NotThisStatement;
}

// DEFFN name[$][(parameters)] = expression
ParseResult CompileDefFn(LineCompiler& line) {
  // Unlike PROCEDURE and FUNCTION, DEFFN has its body on the same line, and the jump token goes
  // out ahead of the header. The "$" of the name then decides whether the expression must be a
  // string or a number.
  line.EmitJump(TK_DEFFN_SKIP);
  const std::optional<TokenId> header = CompileHeader(line, TK_DEFFN, TK_DEFFN_STR);
  if (!header) return ParseResult::NotThisStatement;
  line.ExpectAssignOp();
  if (header == TK_DEFFN_STR) {
    CompileStatement(line, {kString}, TK_RETURN_STR);
  } else {
    CompileStatement(line, {kNumber}, TK_RETURN_VALUE);
  }
  return ParseResult::Compiled;
}

// RETURN, which closes a procedure | RETURN result
ParseResult CompileReturn(LineCompiler& line) {
  // A bare RETURN closes a block and so is refused in a THEN part, where it would be conditional.
  if (line.AtEnd()) {
    return line.inThenPart ? ParseResult::NotThisStatement : CompileNoArgStatement(line, TK_RETURN);
  }
  // With a result, RETURN leaves a function but closes no block, so the line must not count as the
  // end of one.
  line.kind = LineKind::Ordinary;
  CompileStringOrNumber(line, TK_RETURN_STR, TK_RETURN_VALUE);
  return ParseResult::Compiled;
}

// LOCAL scalar [= value] {, scalar [= value]}
ParseResult CompileLocal(LineCompiler& line) {
  do {
    const Variable scalar = ScanVariable(line, kScalars);
    if (!scalar) return ParseResult::NotThisStatement;
    // The local token precedes the value, so in LOCAL x = x + 1 the expression on the right is
    // evaluated after x has become local.
    EmitScalar(line, ScalarTokensOf(scalar.type).local, scalar.name);
    if (line.AcceptAssignOp()) {
      CompileValueOfClass(line, scalar.type);
      EmitScalar(line, ScalarTokensOf(scalar.type).store, scalar.name);
    }
  } while (line.AcceptFurtherArgument());
  return ParseResult::Compiled;
}

}  // namespace zem::compiler
