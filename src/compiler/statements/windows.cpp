#include "compiler/statements/windows.h"

#include "compiler/arguments.h"
#include "compiler/numeric_expression.h"
#include "compiler/string_expression.h"
#include "compiler/variables.h"

namespace zem::compiler {
namespace {

/// x, y, width, height and style.
constexpr int kPlacementArguments = 5;

// first {, item}. The items go with the indices first, first + 1 and so on. Every item but the last
// works on a copy of the index.
void CompileIndexedItems(LineCompiler& line, void (*compileItem)(LineCompiler&)) {
  CompileIntegerExpression(line);
  std::vector<uint16_t>& code = line.Code();
  for (;;) {
    line.AcceptCommaOrInsert();
    const size_t copy = code.size();
    line.Emit(TK_DUP_LONG);
    compileItem(line);
    if (line.AtEnd()) {
      code.erase(code.begin() + copy);
      return;
    }
    line.Emit(TK_SUCC);
  }
}

void CompileWindGetItem(LineCompiler& line) {
  line.Emit(TK_WIND_GET);
  CompileResultTarget(line);
}

void CompileWindSetItem(LineCompiler& line) {
  CompileIntArgs(line, 1, TK_WIN_SCROLL);
}

}  // namespace

// OPENW #window [, x, y, width, height, style], from the W on.
void CompileOpenWindow(LineCompiler& line) {
  auto afterKeyword = line.StatementStart();
  afterKeyword.source = line.Here().source + 1;
  line.Restore(afterKeyword);
  line.Write("OPENW ");
  line.SkipBlanksSilently();
  CompileNewWindow(line, 1, TK_OPENW, TK_OPENW_FULL);
}

// PARENTW #window [, placement] | CHILDW #window, frame [, placement]
void CompileNewWindow(LineCompiler& line, int windowCount, TokenId plain, TokenId placed) {
  line.AcceptCharOrInsert('#');
  CompileIntegers(line, windowCount);
  if (!line.AcceptFurtherArgument()) return line.Emit(plain);
  CompileIntArgs(line, kPlacementArguments, placed);
}

// CLEAR | CLEAR[W] #window
void CompileClear(LineCompiler& line) {
  const auto start = line.Here();
  if (line.AtEnd()) return line.Emit(TK_CLEAR);
  line.Restore(start);
  line.DropBlank();
  if (line.PeekUpper() == 'W') line.Skip();
  line.Write('W');
  CompileChannelIntArgs(line, 1, TK_CLEARW);
}

// WIN #window | WINDGET first, targets | WINDSET first, values | WINDFIND x, y, target
ParseResult CompileWin(LineCompiler& line) {
  if (!line.AcceptGluedLetter('D')) {
    CompileChannelIntArgs(line, 1, TK_WIN_SELECT);
  } else if (line.AcceptKeywordTail("GET")) {
    CompileIndexedItems(line, CompileWindGetItem);
  } else if (line.AcceptKeywordTail("SET")) {
    CompileIndexedItems(line, CompileWindSetItem);
  } else if (line.AcceptKeywordTail("FIND")) {
    CompileWithResults(line, {kInt, kInt}, TK_WIND_FIND, 1);
  } else {
    return ParseResult::NotThisStatement;
  }
  return ParseResult::Compiled;
}

// _WIN$(window) = text
void CompileWindowText(LineCompiler& line) {
  line.DropBlank();
  line.ExpectOpenParen();
  CompileIntegerExpression(line);
  line.ExpectCloseParen();
  line.ExpectAssignOp();
  CompileStatement(line, {kName}, TK_WIN_STR_SET);
}

// MENU items$() | MENU KILL | MENU item, flags, (text | integer)
ParseResult CompileMenu(LineCompiler& line) {
  if (TryWholeArray(line, SetOf(StringArray))) {
    line.Emit(TK_MENU_ARRAY);
    return ParseResult::Compiled;
  }
  if (line.AcceptKeyword("KILL")) return CompileNoArgStatement(line, TK_MENU_KILL);
  CompileIntegers(line, 2);
  line.AcceptCommaOrInsert();
  if (TryStringExpression(line)) {
    line.Emit(TK_API_STR_ARG);
  } else {
    CompileIntegerExpression(line);
  }
  return CompileNoArgStatement(line, TK_MENU_MODIFY);
}

// GETEVENT | GET_EVENT | GETFONT font | GETFIRST #window, 4 targets | GETNEXT 4 targets |
// GETWINRECT window, 4 targets
bool TryGetCompound(LineCompiler& line) {
  if (line.AcceptGluedTail("EVENT") || line.AcceptGluedTail("_EVENT")) {
    line.Emit(TK_GETEVENT);
  } else if (line.AcceptGluedKeyword("FIRST")) {
    CompileWithResults(line, {kChannel}, TK_GETFIRST, 4);
  } else if (line.AcceptGluedTail("FONT")) {
    CompileIntArgs(line, 1, TK_GETFONT);
  } else if (line.AcceptGluedTail("NEXT")) {
    CompileWithResults(line, {}, TK_GETNEXT, 4);
  } else if (line.AcceptGluedTail("WINRECT")) {
    CompileWithResults(line, {kInt}, TK_GETWINRECT, 4);
  } else {
    return false;
  }
  return true;
}

// MOUSE x, y, buttons [, shift keys]
void CompileMouse(LineCompiler& line) {
  const size_t token = line.Code().size();
  CompileWithResults(line, {}, TK_MOUSE, 3);
  if (line.AtEnd()) return;
  CompileResultTargets(line, 1);
  line.Code()[token] = TK_MOUSE_4;
}

// SENDMESSAGE window, message, wParam, lParam [, result]
void CompileSendMessage(LineCompiler& line) {
  CompileIntegers(line, 4);
  if (line.AtEnd()) return line.Emit(TK_SENDMESSAGE);
  line.Emit(TK_SENDMESSAGE_RESULT);
  CompileResultTargets(line, 1);
}

}  // namespace zem::compiler
