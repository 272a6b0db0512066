#include "compiler/statements/dialogs.h"

#include "compiler/arguments.h"

namespace zem::compiler {

// DLGBASE (UNIT | PIXEL)
ParseResult CompileDialogBase(LineCompiler& line) {
  const bool inUnits = line.AcceptKeywordTail("UNIT");
  if (!inUnits && !line.AcceptKeywordTail("PIXEL")) return ParseResult::NotThisStatement;
  line.Emit(inUnits ? TK_LIT_LONG_1 : TK_LIT_LONG_0, TK_DLGBASE);
  return ParseResult::Compiled;
}

// DIALOG #dialog, x, y, width, height, title [, style [, font size, font name]]
void CompileDialog(LineCompiler& line) {
  CompileArguments(line, {kChannel, kInt, kInt, kInt, kInt, kString});
  CompileOptionalInteger(line, TK_LIT_LONG_0);
  if (line.AcceptFurtherArgument()) {
    CompileArguments(line, {kInt, kString});
  } else {
    line.Emit(TK_LIT_LONG_0, TK_LIT_LONG_0);
  }
  line.Emit(TK_DIALOG);
}

// PUSHBUTTON text, id, x, y, width, height [, style]
ParseResult CompileDialogControl(LineCompiler& line, TokenId token) {
  CompileArguments(line, {kString, kInt, kInt, kInt, kInt, kInt});
  CompileOptionalInteger(line, TK_LIT_LONG_0);
  line.Emit(token);
  return ParseResult::Compiled;
}

// CONTROL text, id, class, style, x, y, width, height
void CompileCustomControl(LineCompiler& line) {
  CompileStatement(line, {kString, kInt, kString, kInt, kInt, kInt, kInt, kInt}, TK_CONTROL);
}

// SCROLL (ON | OFF) | SCROLLBAR ...
ParseResult CompileScroll(LineCompiler& line) {
  if (CompileOnOffStatement(line, TK_SCROLL) == ParseResult::Compiled) return ParseResult::Compiled;
  line.Restore(line.StatementStart());
  line.AcceptKeywordTail("SCROLLBAR");
  return CompileDialogControl(line, TK_SCROLLBAR);
}

}  // namespace zem::compiler
