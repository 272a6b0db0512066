#include "compiler/statements/jumps.h"

#include "compiler/arguments.h"
#include "compiler/calls.h"
#include "compiler/name_scanner.h"
#include "compiler/numeric_expression.h"
#include "compiler/statements/dialogs.h"

namespace zem::compiler {
namespace {

// name | name()
NameWord ScanProcedureWithoutArguments(LineCompiler& line) {
  const NameWord name = ScanNameAndParen(line);
  if (!name) return ScanName(line, Procedure);
  return line.AcceptChar(')') ? name : 0;
}

// [GOSUB | @] procedure, which is always listed with GOSUB.
ParseResult CompileEventGosub(LineCompiler& line, TokenId token) {
  if (!line.AcceptKeywordTail("GOSUB")) {
    if (line.Peek() == '@') line.Skip();
    if (!line.Text().ends_with(' ')) line.Write(' ');
    line.Write("GOSUB");
    line.SeparateKeyword();
  }
  const NameWord name = ScanProcedureWithoutArguments(line);
  if (!name) return ParseResult::NotThisStatement;
  line.Emit(TK_PROC_ADDR, name, token);
  return ParseResult::Compiled;
}

ParseResult CompileEvent(LineCompiler& line, TokenId alone, TokenId withProcedure) {
  if (line.AtEnd()) return CompileNoArgStatement(line, alone);
  return CompileEventGosub(line, withProcedure);
}

// ON MENU [[MESSAGE | KEY | BUTTON] GOSUB procedure]
ParseResult CompileOnMenu(LineCompiler& line) {
  if (line.AcceptKeywordTail("MESSAGE")) return CompileEventGosub(line, TK_ON_EVENT_GOSUB_0);
  if (line.AcceptKeywordTail("KEY")) return CompileEventGosub(line, TK_ON_EVENT_GOSUB_1);
  if (line.AcceptKeywordTail("BUTTON")) return CompileEventGosub(line, TK_ON_EVENT_GOSUB_3);
  return CompileEvent(line, TK_ON_MENU, TK_ON_MENU_GOSUB);
}

// ON integer GOSUB procedure {, procedure}
ParseResult CompileComputedGosub(LineCompiler& line) {
  CompileIntegerExpression(line);
  if (!line.AcceptKeywordTail("GOSUB")) line.AcceptChar('@');
  line.Emit(TK_ON_GOSUB, 0);
  const size_t countWord = line.Code().size() - 1;
  while (!line.AtEnd()) {
    if (line.Code()[countWord]++ > 0) line.AcceptCommaOrInsert();
    const NameWord name = ScanProcedureWithoutArguments(line);
    if (!name) return ParseResult::NotThisStatement;
    line.Emit(TK_ON_GOSUB_ENTRY, name);
  }
  return ParseResult::Compiled;
}

}  // namespace

// name:
ParseResult CompileLabel(LineCompiler& line) {
  return CompileNamedToken(line, Type, TK_LABEL);
}

// GOTO label
ParseResult CompileLabelStatement(LineCompiler& line, TokenId token) {
  return CompileNamedToken(line, Procedure, token);
}

// @name[(arguments)]
ParseResult CompileAtCall(LineCompiler& line) {
  line.DropBlank();
  line.SkipBlanksSilently();
  return CompileProcedureCall(line);
}

// RESUME [NEXT | label]
ParseResult CompileResume(LineCompiler& line) {
  if (line.AcceptKeyword("NEXT")) return CompileNoArgStatement(line, TK_RESUME_NEXT);
  if (line.AtEnd()) return CompileNoArgStatement(line, TK_RESUME);
  return CompileLabelStatement(line, TK_RESUME_LABEL);
}

// RESTORE [label] | RESTOREDC
ParseResult CompileRestore(LineCompiler& line) {
  if (line.AcceptLooseTail("DC")) {
    line.Emit(TK_RESTOREDC);
    return ParseResult::Compiled;
  }
  if (line.AtEnd()) return CompileNoArgStatement(line, TK_RESTORE);
  return CompileLabelStatement(line, TK_RESTORE_LABEL);
}

// CONT | CONTROL ...
ParseResult CompileCont(LineCompiler& line) {
  if (!line.AcceptLooseTail("ROL")) return CompileNoArgStatement(line, TK_CONT);
  CompileCustomControl(line);
  return ParseResult::Compiled;
}

// EDIT | EDITTEXT ...
ParseResult CompileEditStatement(LineCompiler& line) {
  if (line.AcceptLooseTail("TEXT")) return CompileDialogControl(line, TK_EDITTEXT);
  return CompileNoArgStatement(line, TK_EDIT);
}

// ON MENU ... | ON BREAK [CONT | GOSUB procedure] | ON ERROR [GOSUB procedure] | ON integer ...
ParseResult CompileOnStatement(LineCompiler& line) {
  const auto start = line.Here();
  if (line.AcceptKeyword("MENU") && line.Next() != '(') return CompileOnMenu(line);
  line.Restore(start);
  if (line.AcceptKeyword("BREAK")) {
    if (line.AcceptKeyword("CONT")) return CompileNoArgStatement(line, TK_ON_BREAK_CONT);
    return CompileEvent(line, TK_ON_BREAK, TK_ON_BREAK_GOSUB);
  }
  if (line.AcceptKeyword("ERROR")) return CompileEvent(line, TK_ON_ERROR, TK_ON_ERROR_GOSUB);
  return CompileComputedGosub(line);
}

// TRON [#channel | procedure]
ParseResult CompileTron(LineCompiler& line) {
  if (line.AcceptChar('#')) {
    CompileIntArgs(line, 1, TK_TRON);
  } else if (line.AtEnd()) {
    line.Emit(TK_LIT_LONG_M1, TK_TRON);
  } else if (const NameWord name = ScanName(line, Procedure)) {
    line.Emit(TK_PROC_ADDR, name, TK_TRON_PROC);
  } else {
    return ParseResult::NotThisStatement;
  }
  return ParseResult::Compiled;
}

}  // namespace zem::compiler
