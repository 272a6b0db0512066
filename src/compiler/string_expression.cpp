/*
 * Compiles string expressions, which are terms joined by "+". TryStringTerm runs through the kinds
 * of terms in order and restores the line after each failure, so a term may consume text and emit
 * tokens before it gives up. Built-in functions come from a table whose entries name the routine
 * that compiles their arguments. The Compile functions report a syntax error where no string is
 * found, while the Try functions put the line back so that the caller can try a number instead.
 */
#include "compiler/string_expression.h"

#include "compiler/arguments.h"
#include "compiler/calls.h"
#include "compiler/numeric_expression.h"
#include "compiler/variables.h"

namespace zem::compiler {
namespace {

constexpr char kQuote = '"';

/// Compiles a literal from behind its opening quote. It ends at the closing quote, or is closed in
/// the text before `stop` or the end of the line.
void CompileLiteralBody(LineCompiler& line, char stop = '\0') {
  std::string value;
  while (line.Peek() != '\0' && line.Peek() != stop) {
    const char c = line.Peek();
    // A single quote ends the literal, and a doubled one stands for one quote in the value
    // although both are copied to the text: "a""b" has the value a"b.
    if (c == kQuote && line.Peek(1) != kQuote) {
      line.Skip();
      break;
    }
    value += c;
    line.Copy(c == kQuote ? 2 : 1);
  }
  // The closing quote from the source was skipped above, so this writes exactly one, whether or
  // not the source had it.
  line.Write(kQuote);
  line.Emit(TK_LIT_STR);
  line.EmitCountedText(value);
}

// One row of the function table. The routine gets the row itself, so one routine can serve several
// functions and take the token from it.
struct BuiltIn {
  std::string_view keyword;
  void (*compileArguments)(LineCompiler&, const BuiltIn&);  ///< null if it takes no "("
  TokenId token;
  TokenId longerForm = TK_END;  ///< for a call with the optional argument
};

// Serves functions with a fixed list of arguments, which is given as template parameters so that
// each instance fits the plain function pointer in the table.
template <Argument... kArguments>
void Fixed(LineCompiler& line, const BuiltIn& function) {
  CompileStatement(line, {kArguments...}, function.token);
  line.ExpectCloseParen();
}

// first [, second])
template <Argument kFirst, Argument kSecond>
void OneOrTwo(LineCompiler& line, const BuiltIn& function) {
  CompileArgument(line, kFirst);
  const bool hasSecond = line.AcceptComma();
  if (hasSecond) CompileArgument(line, kSecond);
  line.ExpectCloseParen();
  // The number of arguments selects the token: LEFT$(a$) uses TK_LEFT_STR_1 and LEFT$(a$, 3) uses
  // TK_LEFT_STR.
  line.Emit(hasSecond ? function.longerForm : function.token);
}

// code {, code}), which stands for one call for each code, joined.
void RepeatedCodes(LineCompiler& line, const BuiltIn& function) {
  // The first code needs no joining; each later one is converted and then appended. CHR$(65, 66)
  // gives 65, TK_CHR_STR, 66, TK_CHR_STR, TK_CONCAT.
  CompileIntArgs(line, 1, function.token);
  while (!line.AcceptListEnd()) {
    line.AcceptCommaOrInsert();
    CompileIntArgs(line, 1, function.token);
    line.Emit(TK_CONCAT);
  }
}

// STRING$(count, code | string)
void CountAndFiller(LineCompiler& line, const BuiltIn& function) {
  CompileIntegerExpression(line);
  line.AcceptCommaOrInsert();
  // The type of the filler selects the token, so it has to be remembered until the closing
  // parenthesis has been read.
  const bool isString = TryStringExpression(line);
  if (!isString) CompileIntegerExpression(line);
  line.ExpectCloseParen();
  line.Emit(isString ? function.longerForm : function.token);
}

// STR$(number [, width [, decimals]])
void NumberAndLayout(LineCompiler& line, const BuiltIn& function) {
  CompileNumericExpression(line);
  TokenId token = function.token;
  // Each further argument replaces the token chosen so far: STR$(x, 8) ends with TK_STR_STR_WIDTH
  // and STR$(x, 8, 2) with TK_STR_STR_DIGITS.
  for (const TokenId longerForm : {TK_STR_STR_WIDTH, TK_STR_STR_DIGITS}) {
    if (!line.AcceptComma()) break;
    CompileIntegerExpression(line);
    token = longerForm;
  }
  line.ExpectCloseParen();
  line.Emit(token);
}

// MID$(string, start [, length])
void StringAndRange(LineCompiler& line, const BuiltIn& function) {
  CompileStringExpression(line);
  line.AcceptCommaOrInsert();
  CompileStringRange(line);
  line.Emit(function.token);
}

// XLATE$(string, table())
void StringAndTable(LineCompiler& line, const BuiltIn& function) {
  CompileStringExpression(line);
  line.AcceptCommaOrInsert();
  ExpectWholeArray(line, SetOf(LongArray, WordArray));
  line.ExpectCloseParen();
  line.Emit(function.token);
}

// The table is searched from the top and the first keyword that matches decides. A new row needs a
// longerForm if its routine chooses between two tokens, since the default is TK_END.
constexpr BuiltIn kStringFunctions[] = {
    {"CHR$", RepeatedCodes, TK_CHR_STR},
    {"ERR$", Fixed<kInt>, TK_ERR_STR},
    {"MKI$", RepeatedCodes, TK_MKI_STR},
    {"MKL$", RepeatedCodes, TK_MKL_STR},
    {"MKD$", Fixed<kNumber>, TK_MKD_STR},
    {"MKS$", Fixed<kNumber>, TK_MKS_STR},
    {"SPACE$", Fixed<kInt>, TK_SPACE_STR},
    {"STRING$", CountAndFiller, TK_STRING_STR, TK_STRING_STR_S},
    {"HEX$", OneOrTwo<kInt, kInt>, TK_HEX_STR, TK_HEX_STR_WIDTH},
    {"OCT$", OneOrTwo<kInt, kInt>, TK_OCT_STR, TK_OCT_STR_WIDTH},
    {"BIN$", OneOrTwo<kInt, kInt>, TK_BIN_STR, TK_BIN_STR_WIDTH},
    {"DEC$", OneOrTwo<kInt, kInt>, TK_DEC_STR, TK_DEC_STR_WIDTH},
    {"STR$", NumberAndLayout, TK_STR_STR},
    {"LEFT$", OneOrTwo<kString, kInt>, TK_LEFT_STR_1, TK_LEFT_STR},
    {"RIGHT$", OneOrTwo<kString, kInt>, TK_RIGHT_STR_1, TK_RIGHT_STR},
    {"MID$", StringAndRange, TK_MID_STR},
    {"TRIM$", Fixed<kString>, TK_TRIM_STR},
    {"UCASE$", Fixed<kString>, TK_UCASE_STR},
    {"LCASE$", Fixed<kString>, TK_LCASE_STR},
    {"UPPER$", Fixed<kString>, TK_UPPER_STR},
    {"LOWER$", Fixed<kString>, TK_LOWER_STR},
    {"PEEK$", Fixed<kAddress, kInt>, TK_PEEK_STR},
    {"INPUT$", OneOrTwo<kInt, kChannel>, TK_INPUT_CHARS, TK_INPUT_STR_CHANNEL},
    {"MIRROR$", Fixed<kString>, TK_MIRROR_STR},
    {"XLATE$", StringAndTable, TK_XLATE_STR},
    {"INKEY$", nullptr, TK_INKEY_STR},
    {"DATE$", nullptr, TK_DATE_STR},
    {"_dosCmd$", nullptr, TK_DOSCMD_STR},
    {"TIME$", nullptr, TK_TIME_STR},
    {"TRACE$", nullptr, TK_TRACE_STR},
    {"DIR$", Fixed<kInt>, TK_DIR_STR},
    {"_WIN$", Fixed<kInt>, TK_WIN_STR},
};

// The kinds of terms. Their caller takes back what one of them has consumed in vain.

bool TryStringFunction(LineCompiler& line) {
  // Every keyword in the table ends in "$", so a name without it is ruled out before the search.
  if (line.Peek(NameLength(line.Rest())) != '$') return false;
  for (const BuiltIn& function : kStringFunctions) {
    if (!line.AcceptKeyword(function.keyword)) continue;
    if (!function.compileArguments) {
      line.Emit(function.token);
      return true;
    }
    // A function name without its parenthesis ends the search, and the remaining kinds of terms
    // can still claim the name.
    if (!line.AcceptOpenParen()) return false;
    function.compileArguments(line, function);
    return true;
  }
  return false;
}

// CHAR{address}
bool TryTextInMemory(LineCompiler& line) {
  if (!line.AcceptKeyword("CHAR{")) return false;
  CompileStatement(line, {kAddress}, TK_CHAR_MEM);
  line.AcceptCharOrInsert('}');
  return true;
}

// MIN(string {, string}) | MAX(string {, string})
bool TryExtremeString(LineCompiler& line) {
  // MIN and MAX exist for numbers too, so a first argument that is not a string gives the call
  // back. After a string, the others must be strings as well. They are reduced in pairs: MIN(a$,
  // b$, c$) emits a$, b$, TK_MIN_STR, c$, TK_MIN_STR.
  const bool isMinimum = line.AcceptKeywordAndParen("MIN");
  if (!isMinimum && !line.AcceptKeywordAndParen("MAX")) return false;
  if (!TryStringExpression(line)) return false;
  while (line.AcceptComma()) CompileStatement(line, {kString}, isMinimum ? TK_MIN_STR : TK_MAX_STR);
  line.ExpectCloseParen();
  return true;
}

bool TryLiteral(LineCompiler& line) {
  if (!line.AcceptChar(kQuote)) return false;
  CompileLiteralBody(line);
  return true;
}

// record.field$
bool TryRecordField(LineCompiler& line) {
  const NameWord record = ScanName(line, TypeVariable);
  const NameWord field = record ? ScanName(line, StringField) : 0;
  if (field) line.Emit(TK_TVAR_STR_READ, record, field);
  return field != 0;
}

// {address}.field$
bool TryFieldAtAddress(LineCompiler& line) {
  if (!line.AcceptChar('{')) return false;
  CompileArgument(line, kAddress);
  // Braces without a field are a number in memory and not a string, so a missing dot is a failed
  // attempt and no syntax error.
  if (!line.AcceptChar('}') || !line.AcceptChar('.')) return false;
  const NameWord field = ScanName(line, StringField);
  if (field) line.Emit(TK_PTR_STR_READ, field);
  return field != 0;
}

// PRED(string) | SUCC(string)
bool TryNeighbouringCharacter(LineCompiler& line) {
  const bool isBefore = line.AcceptKeywordAndParen("PRED");
  if (!isBefore && !line.AcceptKeywordAndParen("SUCC")) return false;
  if (!TryStringExpression(line) || !line.AcceptChar(')')) return false;
  // The string is reduced to a character code, the code is moved by one and turned back into a
  // string: SUCC("A") goes from 65 to 66 and gives "B".
  line.Emit(TK_ASC, isBefore ? TK_PRED : TK_SUCC, TK_CHR_STR);
  return true;
}

// The order matters where a text fits several kinds: a built-in function is tried before a user's
// function, and both before a variable.
constexpr bool (*kTermKinds[])(LineCompiler&) = {
    TryLiteral,       TryStringFunction,     TryTextInMemory,
    TryExtremeString, TryStringFunctionCall, TryStringTarget,
    TryRecordField,   TryFieldAtAddress,     TryNeighbouringCharacter,
};

// Every attempt starts from the same position behind the blanks. After a failure the line is back
// there, with the tokens of the failed attempt removed.
bool TryStringTerm(LineCompiler& line) {
  line.SkipBlanks();
  const auto start = line.Here();
  for (const auto tryTerm : kTermKinds) {
    if (tryTerm(line)) return true;
    line.Restore(start);
  }
  return false;
}

// {+ term}
bool TryFurtherTerms(LineCompiler& line) {
  // TK_CONCAT follows each further term at once, so a$ + b$ + c$ is joined from left to right.
  while (line.AcceptChar('+')) {
    if (!TryStringTerm(line)) return false;
    line.Emit(TK_CONCAT);
  }
  return true;
}

// A comparison of strings yields a number, so an operator behind a string means that the whole is
// a numeric expression.
bool StartsComparison(char c) {
  return c == '=' || c == '!' || c == '<' || c == '>';
}

}  // namespace

void CompileStringExpression(LineCompiler& line) {
  if (!TryStringTerm(line) || !TryFurtherTerms(line)) line.SyntaxError();
}

// Succeeds only for a complete string expression. With a$ = "x" the term compiles, but the "="
// behind it makes this fail, and the caller compiles the comparison as a number.
bool TryStringExpression(LineCompiler& line) {
  if (line.IsKnownNotToBeString()) return false;
  const auto start = line.Here();
  if (TryStringTerm(line) && TryFurtherTerms(line) && !StartsComparison(line.Next())) return true;
  line.Restore(start);
  // Noted after the restore, so it applies to the position where the attempt began. The next
  // attempt there returns at once, which spares nested parentheses from being scanned again and
  // again.
  line.NoteThatNoStringFollows();
  return false;
}

// Accepts only an expression that begins with MIN, MAX or a call of a string function. Unlike
// TryStringExpression, it does not look for a comparison behind the expression.
bool TryStringExpressionLikeFunction(LineCompiler& line) {
  const auto start = line.Here();
  for (const auto tryTerm : {TryExtremeString, TryStringFunctionCall}) {
    if (tryTerm(line) && TryFurtherTerms(line)) return true;
    line.Restore(start);
  }
  return false;
}

// Writes the opening quote itself, so text entered without quotes is stored as a proper literal.
// It runs to the end of the line unless a quote ends it earlier.
void CompileUnquotedText(LineCompiler& line) {
  line.Write(kQuote);
  CompileLiteralBody(line);
}

// Here a blank ends the literal too, so that further terms can follow: abc + a$ is stored with abc
// in quotes and joined with a$.
void CompileUnquotedWord(LineCompiler& line) {
  line.Write(kQuote);
  CompileLiteralBody(line, ' ');
  if (!TryFurtherTerms(line)) line.SyntaxError();
}

}  // namespace zem::compiler
