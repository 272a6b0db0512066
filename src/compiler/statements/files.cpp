#include "compiler/statements/files.h"

#include "compiler/arguments.h"
#include "compiler/statements/dialogs.h"
#include "compiler/variables.h"

namespace zem::compiler {
namespace {

/// DIR ... TO opens its file on this channel.
constexpr uint16_t kDirectoryChannel = 87;

// FILESELECT [#title,] path, name, target$
ParseResult CompileFileSelect(LineCompiler& line) {
  const bool hasTitle = line.AcceptChar('#');
  if (hasTitle) {
    CompileArguments(line, {kString, kString, kString});
  } else {
    CompileArguments(line, {kString, kString});
  }
  line.AcceptCommaOrInsert();
  if (!TryStringTarget(line)) return ParseResult::NotThisStatement;
  line.Emit(hasTitle ? TK_FILESELECT_DEFAULT : TK_FILESELECT);
  return ParseResult::Compiled;
}

}  // namespace

// BLOAD name, address
ParseResult CompileBload(LineCompiler& line) {
  CompileArguments(line, {kString, kAddress});
  return CompileNoArgStatement(line, TK_BLOAD);
}

// NAME old AS new
ParseResult CompileRename(LineCompiler& line) {
  CompileArgument(line, kString);
  if (!line.AcceptKeyword("AS")) return ParseResult::NotThisStatement;
  CompileStatement(line, {kString}, TK_NAME);
  return ParseResult::Compiled;
}

// KILL name | KILLEVENT | KILL_EVENT | KILLTIMER window, id
ParseResult CompileKill(LineCompiler& line) {
  if (line.AcceptGluedKeyword("EVENT") || line.AcceptGluedKeyword("_EVENT")) {
    return CompileNoArgStatement(line, TK_KILLEVENT);
  }
  if (line.AcceptGluedTail("TIMER")) {
    CompileIntArgs(line, 2, TK_KILLTIMER);
  } else {
    CompileStatement(line, {kName}, TK_KILL);
  }
  return ParseResult::Compiled;
}

// LOAD name | LOADFONT name
void CompileLoad(LineCompiler& line) {
  const bool isFont = line.AcceptGluedTail("FONT");
  if (!isFont) line.DropBlank();
  CompileStatement(line, {kName}, isFont ? TK_LOADFONT : TK_LOAD_PROGRAM);
}

// RUN [name]
void CompileRun(LineCompiler& line) {
  if (line.AtEnd()) return line.Emit(TK_RUN);
  CompileStatement(line, {kName}, TK_CHAIN);
}

// SAVE name | SAVEDC
void CompileSave(LineCompiler& line) {
  if (line.AcceptLooseTail("DC")) return line.Emit(TK_SAVEDC);
  CompileStatement(line, {kName}, TK_SAVE);
}

// LIST name | LISTBOX ...
ParseResult CompileListProgram(LineCompiler& line) {
  if (line.AcceptGluedTail("BOX")) return CompileDialogControl(line, TK_LISTBOX);
  CompileStatement(line, {kName}, TK_LIST);
  return ParseResult::Compiled;
}

// DIR [pattern] [TO name]
void CompileDirectory(LineCompiler& line, TokenId token) {
  if (!TryBareName(line)) line.Emit(TK_LIT_STR, 0);
  if (line.AtEnd()) return line.Emit(TK_SELECT_CHANNEL_0, token);
  line.AcceptKeywordOrInsert("TO");
  line.Emit(TK_LIT_WORD, 'O', TK_LIT_WORD, kDirectoryChannel);
  CompileArgument(line, kName);
  line.Emit(TK_LIT_LONG_0, TK_OPEN);
  line.Emit(token, TK_LIT_WORD, kDirectoryChannel, TK_CLOSE_CHANNEL);
}

// FILES [pattern] [TO name] | FILESELECT ...
ParseResult CompileFiles(LineCompiler& line) {
  if (line.AcceptGluedTail("ELECT")) return CompileFileSelect(line);
  CompileDirectory(line, TK_FILES);
  return ParseResult::Compiled;
}

}  // namespace zem::compiler
