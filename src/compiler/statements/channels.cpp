/*
 * Compiles the statements that open, close, position, read and write channels, along with output
 * to ports. Most of them emit a token that selects the channel, followed by the operands and the
 * token for the transfer. OPEN, CLOSE, GET and PUT share their keywords with windows, dialogs and
 * bitmaps, so they look at the next characters first and pass those forms on where needed.
 */
#include "compiler/statements/channels.h"

#include "compiler/arguments.h"
#include "compiler/numeric_expression.h"
#include "compiler/statements/bitmaps.h"
#include "compiler/statements/windows.h"
#include "compiler/string_expression.h"
#include "compiler/variables.h"

namespace zem::compiler {
namespace {

// Used by OPEN when the statement gives no record length.
constexpr int32_t kDefaultRecordLength = 128;

// string | letter, which is listed in quotes.
void CompileOpenMode(LineCompiler& line) {
  const char letter = line.Next();
  if (letter == '"' || (line.Peek(1) != ' ' && line.Peek(1) != ',')) {
    return CompileStatement(line, {kString}, TK_ASC);
  }
  line.Write('"');
  line.Copy();
  line.Write('"');
  if (line.Peek() == ' ') line.Skip();
  // The cast keeps a character above 127 from turning into a negative number.
  line.Emit(TK_LIT_WORD, static_cast<uint8_t>(letter));
}

// #channel, where the "#" and the comma may be left out.
void CompileChannelAndComma(LineCompiler& line, TokenId selection) {
  CompileChannelIntArgs(line, 1, selection);
  line.AcceptCommaOrInsert();
}

// channel [, record], after the "#".
ParseResult CompileRecordTransfer(LineCompiler& line, TokenId token) {
  CompileIntArgs(line, 1, TK_RECORD_CHANNEL);
  // The record is set before the transfer; without a number no TK_RECORD is emitted.
  if (line.AcceptFurtherArgument()) CompileIntArgs(line, 1, TK_RECORD);
  return CompileNoArgStatement(line, token);
}

// AS variable$ | AT(address)
bool TryFieldPlace(LineCompiler& line) {
  if (line.AcceptKeyword("AS")) {
    const Variable variable = ScanVariable(line, SetOf(String));
    EmitScalar(line, TK_VAR_STR_PUSH, variable.name);
    line.Emit(TK_ADD_FIELD_AS);
    return static_cast<bool>(variable);
  }
  if (!line.AcceptKeyword("AT")) return false;
  line.ExpectOpenParen();
  CompileStatement(line, {kAddress}, TK_ADD_FIELD_AT);
  line.ExpectCloseParen();
  return true;
}

// The two tokens for one width, of which CompileOut uses one once it knows the destination.
struct OutTokens {
  TokenId toChannel, toPort;
};

// [| | & | %]
OutTokens ScanOutWidth(LineCompiler& line) {
  line.DropBlank();
  if (line.Peek() == ' ' && line.Peek(1) != ' ') line.Skip();
  // Kept in a variable because Copy moves past it. No suffix and "|" both fall through to the byte
  // tokens.
  const char suffix = line.Peek();
  if (suffix == '|' || suffix == '&' || suffix == '%') line.Copy();
  line.SeparateKeyword();
  if (suffix == '%') return {TK_PRINT_MKL_STR, TK_OUT_LONG};
  if (suffix == '&') return {TK_PRINT_MKI_STR, TK_OUT_WORD};
  return {TK_PRINT_CHR_STR, TK_OUT_BYTE};
}

}  // namespace

// OPEN mode, #channel, name [, record length] | OPENW ...
ParseResult CompileOpen(LineCompiler& line) {
  // The letter is only looked at here, not consumed. A W always leads to the window statement, so
  // a bare W cannot serve as a mode.
  if (AsciiUpper(line.Next()) == 'W') {
    CompileOpenWindow(line);
    return ParseResult::Compiled;
  }
  CompileOpenMode(line);
  line.AcceptCommaOrInsert();
  CompileArgument(line, kChannel);
  line.AcceptCommaOrInsert();
  if (!TryBareName(line)) return ParseResult::NotThisStatement;
  if (line.AcceptFurtherArgument()) {
    CompileIntegerExpression(line);
  } else {
    line.EmitLongLiteral(kDefaultRecordLength);
  }
  line.Emit(TK_OPEN);
  return ParseResult::Compiled;
}

// CLOSE [#channel] | CLOSEW #window | CLOSEDIALOG #dialog | CLOSEMETA
ParseResult CompileClose(LineCompiler& line) {
  if (line.AcceptGluedTail("META")) return CompileNoArgStatement(line, TK_CLOSEMETA);
  if (line.AcceptGluedTail("W")) {
    CompileChannelIntArgs(line, 1, TK_CLOSEW);
  } else if (line.AcceptGluedTail("DIALOG")) {
    CompileChannelIntArgs(line, 1, TK_CLOSEDIALOG);
  } else if (line.AtEnd()) {
    // Without a channel, CLOSE applies to all of them.
    line.Emit(TK_CLOSE_ALL);
  } else {
    CompileChannelIntArgs(line, 1, TK_CLOSE_CHANNEL);
  }
  return ParseResult::Compiled;
}

// SEEK #channel, position
void CompileSeek(LineCompiler& line, TokenId token) {
  CompileChannelIntArgs(line, 1, TK_SELECT_CHANNEL);
  // A semicolon is accepted in place of the comma, and if both are missing a comma is inserted.
  if (!line.AcceptChar(';')) line.AcceptCommaOrInsert();
  CompileIntArgs(line, 1, token);
}

// BPUT #channel, address, length
void CompileBlockTransfer(LineCompiler& line, TokenId token) {
  CompileChannelAndComma(line, TK_SELECT_CHANNEL);
  CompileStatement(line, {kAddress, kInt}, token);
}

// FIELD #channel {, width place}
ParseResult CompileField(LineCompiler& line) {
  CompileChannelIntArgs(line, 1, TK_SELECT_FIELD_CHANNEL);
  // Each round takes one width and its place, with the width emitted first. A channel with no
  // fields after it is accepted too.
  while (line.AcceptFurtherArgument()) {
    CompileIntegerExpression(line);
    if (!TryFieldPlace(line)) return ParseResult::NotThisStatement;
  }
  return ParseResult::Compiled;
}

// RECORD #channel, record
void CompileRecord(LineCompiler& line) {
  CompileChannelAndComma(line, TK_RECORD_CHANNEL);
  CompileIntArgs(line, 1, TK_RECORD);
}

// GET #channel [, record] | GET x1, y1, x2, y2, target | GETEVENT and the like
ParseResult CompileGet(LineCompiler& line) {
  // Compounds such as GETEVENT begin with the same letters and must be tried first. After that,
  // "#" alone separates a record from a bitmap.
  if (TryGetCompound(line)) return ParseResult::Compiled;
  if (line.AcceptChar('#')) return CompileRecordTransfer(line, TK_GET_RECORD);
  CompileGetBitmap(line);
  return ParseResult::Compiled;
}

// PUT #channel [, record] | PUT x, y, bitmap [, operation]
ParseResult CompilePut(LineCompiler& line) {
  if (line.AcceptChar('#')) return CompileRecordTransfer(line, TK_PUT_RECORD);
  CompilePutBitmap(line);
  return ParseResult::Compiled;
}

// STORE #channel, array$() [, count]
void CompileStore(LineCompiler& line) {
  CompileChannelAndComma(line, TK_SELECT_CHANNEL);
  ExpectWholeArray(line, SetOf(StringArray));
  // A missing count is passed on as -1.
  CompileOptionalInteger(line, TK_LIT_LONG_M1);
  line.Emit(TK_STORE);
}

// RECALL #channel, array$(), count, result
void CompileRecall(LineCompiler& line) {
  CompileChannelAndComma(line, TK_SELECT_CHANNEL);
  ExpectWholeArray(line, SetOf(StringArray));
  line.AcceptCommaOrInsert();
  // A second comma directly after the first is skipped, so the two count as one.
  if (line.Next() == ',') line.Skip();
  CompileIntArgs(line, 1, TK_RECALL);
  // The target comes after TK_RECALL, because the result exists only once that token has run.
  CompileResultTargets(line, 1);
}

// OUT[width] #channel {, value} | OUT[width] (PORT | ^) port, value
ParseResult CompileOut(LineCompiler& line) {
  // The width stands directly after OUT, so it is read before the destination is known.
  const OutTokens tokens = ScanOutWidth(line);
  if (line.AcceptChar('#')) {
    // The channel is selected once, and each value then gets a token of its own: OUT #1, 65, 66
    // emits two output tokens.
    CompileIntArgs(line, 1, TK_SELECT_CHANNEL);
    while (line.AcceptFurtherArgument()) CompileIntArgs(line, 1, tokens.toChannel);
    return ParseResult::Compiled;
  }
  if (!line.AcceptChar('^') && !line.AcceptKeyword("PORT")) return ParseResult::NotThisStatement;
  CompileIntArgs(line, 2, tokens.toPort);
  return ParseResult::Compiled;
}

}  // namespace zem::compiler
