/*
 * Translates the output statements PRINT, LPRINT and WRITE and the input statements INPUT, LINE
 * INPUT and READ into tokens. An output statement first emits a token that selects its channel or
 * the printer, then its items in source order, then a newline token unless a final separator
 * suppresses it. The input statements share the code for prompts and targets and differ in the
 * reader tokens that they pass along. The helpers look at the tokens already emitted to see
 * whether the output goes to the screen, so the selection must come before the items.
 */
#include "compiler/statements/print_input.h"

#include "compiler/arguments.h"
#include "compiler/numeric_expression.h"
#include "compiler/string_expression.h"
#include "compiler/variables.h"

namespace zem::compiler {
namespace {

/// Only a statement that begins its line counts, not one after THEN.
bool IsScreenStatement(LineCompiler& line) {
  // front() needs at least one token, so the callers emit the channel selection first. After
  // LPRINT the first token is TK_LPRINT_SELECT, and positions such as AT( are then not recognised.
  return line.Code().front() == TK_SELECT_CHANNEL_0;
}

// AT(column, row) | ATXY(column, row) | ATYX(row, column)
bool TryPrintPosition(LineCompiler& line) {
  if (line.AcceptKeyword("AT(") || line.AcceptKeyword("ATXY(")) {
    CompileLocate(line, TK_HTAB, TK_VTAB);
  } else if (line.AcceptKeyword("ATYX(")) {
    // The arguments keep their source order and the tokens are swapped instead: ATYX(3, 10) gives
    // 3 to TK_VTAB and 10 to TK_HTAB.
    CompileLocate(line, TK_VTAB, TK_HTAB);
  } else {
    return false;
  }
  line.ExpectCloseParen();
  return true;
}

// TAB(column) | SPC(count). They are compiled like functions although they leave nothing: the
// conversion acts on the stack's base slot, which no statement uses.
bool TryPrintSpacing(LineCompiler& line, std::string_view keyword, TokenId token) {
  if (!line.AcceptKeywordAndParen(keyword)) return false;
  CompileIntArgs(line, 1, token);
  line.ExpectCloseParen();
  line.Emit(TK_CVT_DOUBLE);
  return true;
}

// Copies one separator to the text. A semicolon emits no token, as items follow each other
// directly anyway; it matters to the caller, which leaves out the newline after a final separator.
bool TryPrintSeparator(LineCompiler& line) {
  const char separator = line.Next();
  if (separator != ',' && separator != ';' && separator != '\'') return false;
  line.Copy();
  if (separator != ';') line.Emit(separator == ',' ? TK_PRINT_COMMA : TK_PRINT_BLANK);
  return true;
}

bool AcceptFinalSemicolon(LineCompiler& line) {
  // A semicolon with more text behind it is given back, because it then separates two items and
  // must not end the statement.
  const auto start = line.Here();
  if (line.AcceptChar(';') && line.AtEnd()) return true;
  line.Restore(start);
  return false;
}

// USING format {, item} [;]
void CompilePrintUsing(LineCompiler& line) {
  // The format is compiled once, ahead of the items. TK_PRINT_STR_FROM closes the statement on
  // both ways out, and only the way without a final semicolon adds the newline.
  CompileStatement(line, {kString}, TK_PRINT_OFFSET0);
  while (!AcceptFinalSemicolon(line)) {
    if (!line.AcceptFurtherArgument()) return line.Emit(TK_PRINT_STR_FROM, TK_PRINT_NEWLINE);
    CompileStringOrNumber(line, TK_PRINT_USING_STRING, TK_PRINT_USING_NUMBER);
  }
  line.Emit(TK_PRINT_STR_FROM);
}

// {position | spacing | item | separator} [USING ...]
void CompilePrintItems(LineCompiler& line) {
  const bool toScreen = IsScreenStatement(line);
  // True after an item or spacing with no separator behind it. A position leaves the flag as it
  // was, so PRINT AT(1, 2) "x" gets no semicolon inserted before "x".
  bool lacksSeparator = false;
  while (!line.AtEnd()) {
    if (toScreen && TryPrintPosition(line)) continue;
    if (line.AcceptKeyword("USING")) return CompilePrintUsing(line);
    if (TryPrintSeparator(line)) {
      lacksSeparator = false;
      // A separator at the end of the statement leaves by this path and so skips the newline
      // below. An empty PRINT does not enter the loop and emits just the newline.
      if (!line.AtEnd()) continue;
      if (toScreen) line.Emit(TK_PRINT_END);
      return;
    }
    if (!TryPrintSpacing(line, "TAB", TK_PRINT_TAB) &&
        !TryPrintSpacing(line, "SPC", TK_PRINT_SPC)) {
      // Two items written side by side get a semicolon in the stored text: PRINT a$ b$ becomes
      // PRINT a$;b$. The blank in between is dropped first so that the semicolon follows the item
      // directly.
      if (lacksSeparator) {
        line.DropBlank();
        line.Write(';');
      }
      CompileStringOrNumber(line, TK_PRINT_STR, TK_PRINT_NUMBER);
    }
    lacksSeparator = true;
  }
  line.Emit(TK_PRINT_NEWLINE);
}

// The character is the operand word of TK_LIT_WORD, so the three words must stay in this order.
void EmitPrintCharacter(LineCompiler& line, char c) {
  line.Emit(TK_LIT_WORD, c, TK_PRINT_CHR_STR);
}

/// A string is written in quotes.
void CompileWriteItem(LineCompiler& line) {
  const auto start = line.Here();
  // The opening quote has to be printed before the string, so it is emitted before the item's type
  // is known. If the item turns out to be a number, Restore below removes the quote again.
  EmitPrintCharacter(line, '"');
  if (TryStringExpression(line)) {
    line.Emit(TK_PRINT_STR);
    return EmitPrintCharacter(line, '"');
  }
  line.Restore(start);
  CompileStatement(line, {kNumber}, TK_PRINT_NUMBER);
}

// "prompt" (; | ,) | [#channel,]. Tells whether it was a prompt.
bool CompilePromptOrChannel(LineCompiler& line) {
  if (line.Next() != '"') {
    CompileChannelPrefix(line);
    return false;
  }
  line.Emit(TK_SELECT_CHANNEL_0);
  CompileStatement(line, {kString}, TK_PRINT_STR);
  // The separator decides about TK_INPUT_COUNT here: a semicolon after the prompt emits it and a
  // comma does not.
  if (line.AcceptChar(';')) {
    line.Emit(TK_INPUT_COUNT);
  } else {
    line.AcceptCommaOrInsert();
  }
  return true;
}

/// The tokens that fetch one item from the keyboard, a channel or DATA.
struct ItemReaders {
  TokenId intoString, asDouble, asInteger;
};

// Tries a string target first, then a numeric scalar or array element. Subscripts are compiled
// before the reader token, so that the indices already lie on the stack below the value when the
// store runs.
void CompileReadTarget(LineCompiler& line, const ItemReaders& readers) {
  if (TryStringTarget(line)) return line.Emit(readers.intoString);
  const Variable target = ScanVariable(line, kNumerics | ArraysOf(kNumerics));
  if (!target) return line.SyntaxError();
  const int indexCount = target.isArray ? CompileSubscripts(line) : 0;
  line.Emit(kIntegers & SetOf(target.type) ? readers.asInteger : readers.asDouble);
  // A Bool target needs this step between reading and storing, since the reader delivers a plain
  // number.
  if (target.type == Bool) line.Emit(TK_TRUTH);
  if (target.isArray) {
    line.Emit(ArrayTokensOf(target.type).write.many, target.name, indexCount);
  } else {
    EmitScalar(line, ScalarTokensOf(target.type).store, target.name);
  }
}

void CompileReadTargets(LineCompiler& line, const ItemReaders& readers) {
  do {
    CompileReadTarget(line, readers);
  } while (line.AcceptComma());
}

// Looks ahead without consuming the variable. A prompt, a channel or a string variable means LINE
// INPUT; other text is taken as the coordinates of a drawn line.
bool StartsLineInput(LineCompiler& line) {
  if (line.Next() == '"' || line.Peek() == '#') return true;
  const auto start = line.Here();
  const bool isString = static_cast<bool>(ScanVariable(line, SetOf(String, StringArray)));
  line.Restore(start);
  return isString;
}

}  // namespace

// PRINT [#channel,] items
void CompilePrint(LineCompiler& line) {
  line.SetApostropheIsText(true);
  if (line.AcceptChar('#')) {
    CompileIntArgs(line, 1, TK_SELECT_CHANNEL);
    // The result of AcceptFurtherArgument is ignored because the items are optional: PRINT #1 on
    // its own is valid and prints a newline to that channel.
    if (!line.AcceptChar(';')) line.AcceptFurtherArgument();
  } else {
    line.Emit(TK_SELECT_CHANNEL_0);
  }
  CompilePrintItems(line);
}

// LPRINT items
void CompileLprint(LineCompiler& line) {
  line.SetApostropheIsText(true);
  line.Emit(TK_LPRINT_SELECT);
  CompilePrintItems(line);
}

// WRITE [#channel,] item {, item} [;]
void CompileWrite(LineCompiler& line) {
  line.SetApostropheIsText(true);
  CompileChannelPrefix(line);
  CompileWriteItem(line);
  while (line.AcceptComma()) {
    EmitPrintCharacter(line, ',');
    CompileWriteItem(line);
  }
  if (!line.AcceptChar(';')) line.Emit(TK_PRINT_NEWLINE);
}

// LOCATE column, row | LOCAYX row, column
void CompileLocate(LineCompiler& line, TokenId first, TokenId second) {
  // The first token goes out before the second argument is compiled, so the two arguments are not
  // on the stack together.
  CompileIntArgs(line, 1, first);
  line.AcceptCommaOrInsert();
  CompileIntArgs(line, 1, second);
}

// INPUT ["prompt" (; | ,) | #channel,] target {, target}
void CompileInput(LineCompiler& line) {
  // After a prompt, CompilePromptOrChannel has already settled TK_INPUT_COUNT by the separator.
  // Without a prompt, the token depends on whether the line's first token selects channel 0.
  if (!CompilePromptOrChannel(line) && IsScreenStatement(line)) line.Emit(TK_INPUT_COUNT);
  CompileReadTargets(line, {TK_INPUT_STRING, TK_INPUT_DOUBLE, TK_INPUT_INTEGER});
}

// LINE [INPUT] ["prompt" (; | ,) | #channel,] target$ {, target$} | LINE x1, y1, x2, y2
ParseResult CompileLine(LineCompiler& line) {
  const auto start = line.Here();
  line.AcceptKeywordOrInsert("INPUT");
  if (!StartsLineInput(line)) {
    // Returns to the state before the word INPUT was accepted or inserted, so the drawing form
    // does not keep it in its text.
    line.Restore(start);
    CompileIntArgs(line, 4, TK_LINE_DRAW);
    return ParseResult::Compiled;
  }
  CompilePromptOrChannel(line);
  do {
    if (!TryStringTarget(line)) return ParseResult::NotThisStatement;
    line.Emit(TK_INPUT_LINE);
  } while (line.AcceptFurtherArgument());
  return ParseResult::Compiled;
}

// READ target {, target}
void CompileRead(LineCompiler& line) {
  CompileReadTargets(line, {TK_READ_STR, TK_READ_NUMBER, TK_READ_LONG});
}

}  // namespace zem::compiler
