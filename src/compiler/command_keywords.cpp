#include "compiler/command_keywords.h"

#include <type_traits>

#include "compiler/arguments.h"
#include "compiler/calls.h"
#include "compiler/keyword_list.h"
#include "compiler/machine_calls.h"
#include "compiler/name_scanner.h"
#include "compiler/statements/arrays.h"
#include "compiler/statements/assignments.h"
#include "compiler/statements/bitmaps.h"
#include "compiler/statements/blocks.h"
#include "compiler/statements/channels.h"
#include "compiler/statements/declarations.h"
#include "compiler/statements/dialogs.h"
#include "compiler/statements/files.h"
#include "compiler/statements/fonts.h"
#include "compiler/statements/graphics.h"
#include "compiler/statements/jumps.h"
#include "compiler/statements/matrices.h"
#include "compiler/statements/memory.h"
#include "compiler/statements/print_input.h"
#include "compiler/statements/procedures.h"
#include "compiler/statements/select_case.h"
#include "compiler/statements/system.h"
#include "compiler/statements/windows.h"

namespace zem::compiler {
namespace {

using enum LineKind;

/// Calls a parse routine with its row's arguments. One that gives no result never declines.
template <auto kRoutine, auto... kArguments>
ParseResult By(LineCompiler& line) {
  if constexpr (std::is_void_v<decltype(kRoutine(line, kArguments...))>) {
    kRoutine(line, kArguments...);
    return ParseResult::Compiled;
  } else {
    return kRoutine(line, kArguments...);
  }
}

template <TokenId kToken>
constexpr auto Alone = By<CompileNoArgStatement, kToken>;

template <int kCount, TokenId kToken>
constexpr auto Integers = By<CompileIntArgs, kCount, kToken>;

template <TokenId kToken, Argument... kArguments>
ParseResult Takes(LineCompiler& line) {
  CompileStatement(line, {kArguments...}, kToken);
  return ParseResult::Compiled;
}

template <int kResultCount, TokenId kToken, Argument... kArguments>
ParseResult Gives(LineCompiler& line) {
  CompileWithResults(line, {kArguments...}, kToken, kResultCount);
  return ParseResult::Compiled;
}

template <TokenId kToken>
ParseResult Jump(LineCompiler& line) {
  line.EmitJump(kToken);
  return ParseResult::Compiled;
}

struct CommandKeyword {
  std::string_view keyword;
  ParseResult (*parse)(LineCompiler&);
  LineKind kind = Ordinary;
};

/// A keyword that begins with an earlier one (CLOSEMETA, CONTROL, DOUBLE{ and others) could never
/// be matched here. It has no row: the earlier keyword's routine reads the rest of it.
constexpr CommandKeyword kCommandKeywords[] = {
    {"ADD", By<CompileVariableCommand, Update::Add>},
    {"AND", By<CompileVariableCommand, Update::And>},
    {"ARRAYFILL", By<CompileArrayFill>},
    {"ALERT", Gives<1, TK_ALERT, kInt, kString, kInt, kString>},
    {"ADJUSTW", Takes<TK_ADJUSTW, kChannel, kInt, kInt>},
    {"ARRANGEICONS", Takes<TK_ARRANGEICONS, kChannel>},

    {"BOX", Integers<4, TK_BOX>},
    {"BYTE{", By<CompileMemoryAssignment, kInt, TK_POKE_BYTE>},
    {"BMOVE", Takes<TK_BMOVE, kAddress, kAddress, kInt>},
    {"BPUT", By<CompileBlockTransfer, TK_BPUT>},
    {"BGET", By<CompileBlockTransfer, TK_BGET>},
    {"BSAVE", Takes<TK_BSAVE, kString, kAddress, kInt>},
    {"BLOAD", By<CompileBload>},
    {"BOUNDARY", Integers<3, TK_BOUNDARY>},
    {"BEEP", Alone<TK_BEEP>},
    {"BITBLT", Integers<9, TK_BITBLT>},
    {"BREAKCOUNT", Integers<1, TK_BREAKCOUNT>},

    {"CASE", By<CompileCase>, Middle},
    {"CARD{", By<CompileMemoryAssignment, kInt, TK_POKE_WORD>},
    {"CURVE", Integers<8, TK_CURVE>},
    {"CHAR{", By<CompileMemoryAssignment, kString, TK_CHAR_MEM_SET>},
    {"COLOR", By<CompileColor, TK_COLOR, TK_COLOR_BACK>},
    {"CIRCLE", By<CompileRoundShape, 3, TK_CIRCLE, TK_CIRCLE_ARC>},
    {"CLOSE", By<CompileClose>},
    {"CHDIR", Takes<TK_CHDIR, kName>},
    {"CHGC", Takes<TK_GC, kChannel>},
    {"CLR", By<CompileClr>},
    {"CLIP", By<CompileClip>},
    {"CLS", By<CompileCls>},
    {"CLEAR", By<CompileClear>},
    {"CALL", By<CompileCallStatement>},
    {"CHDRIVE", By<CompileChangeDrive>},
    {"CHAIN", Takes<TK_CHAIN, kName>},
    {"CONT", By<CompileCont>},
    {"CTEXT", By<CompileDialogControl, TK_CTEXT>},
    {"CHECKBOX", By<CompileDialogControl, TK_CHECKBOX>},
    {"COMBOBOX", By<CompileDialogControl, TK_COMBOBOX>},
    {"CREATEMETA", Takes<TK_CREATEMETA, kName>},
    {"CHILDW", By<CompileNewWindow, 2, TK_CHILDW, TK_CHILDW_FULL>},

    {"DATA", By<CompileData>},
    {"DO", By<CompileDo>, Opener},
    {"DEC", By<CompileDec>},
    {"DIM", By<CompileDim>},
    {"DIV", By<CompileVariableCommand, Update::Divide>},
    {"DPOKE", Takes<TK_POKE_WORD, kAddress, kInt>},
    {"DEFNUM", Integers<1, TK_DEFNUM>},
    {"DEFMOUSE", Integers<1, TK_DEFMOUSE>},
    {"DEFLINE", By<CompileDefLine>},
    {"DIR", By<CompileDirectory, TK_DIR>},
    {"DEFFILL", By<CompileDefFill>},
    {"DATE$", By<CompileSystemVariable, kName, TK_DATE_SET>},
    {"DRAW", By<CompileDraw>},
    {"DELAY", By<CompileDelay>},
    {"DEFAULT", Jump<TK_DEFAULT>, Middle},
    {"DRAGBOX", By<CompileDragBox>},
    {"DEFINT", By<CompileDefType, Long>},
    {"DEFWRD", By<CompileDefType, Word>},
    {"DEFBYT", By<CompileDefType, Byte>},
    {"DEFBIT", By<CompileDefType, Bool>},
    {"DEFLNG", By<CompileDefType, Long>},
    {"DEFFLT", By<CompileDefType, Float>},
    {"DEFSNG", By<CompileDefType, Float>},
    {"DEFDBL", By<CompileDefType, Float>},
    {"DEFSTR", By<CompileDefType, String>},
    {"DEFFN", By<CompileDefFn>},
    {"DELETE", By<CompileInsertOrDelete, TK_DELETE>},
    {"DLGBASE", By<CompileDialogBase>},
    {"DIALOG", By<CompileDialog>, Opener},
    {"DISABLEW", Integers<1, TK_DISABLEW>},
    {"DEFPUSHBUTTON", By<CompileDialogControl, TK_DEFPUSHBUTTON>},
    {"DLL", Takes<TK_DLL, kChannel, kName>, Opener},

    {"ELSE", By<CompileElse>, Middle},
    {"END", By<CompileEnd>, Closer},
    {"EXIT", By<CompileExit>},
    {"ERASE", By<CompileErase>},
    {"ELLIPSE", By<CompileRoundShape, 4, TK_ELLIPSE, TK_ELLIPSE_ARC>},
    {"EDIT", By<CompileEditStatement>},
    {"EXPROC", Alone<TK_EXPROC>},
    {"ERROR", Integers<1, TK_ERROR>},
    {"EXEC", By<CompileExecStatement>},
    {"ENABLEW", Integers<1, TK_ENABLEW>},

    {"FOR", By<CompileFor>, Opener},
    {"FILES", By<CompileFiles>},
    {"FUNCTION", By<CompileFunction>, Opener},
    {"FIELD", By<CompileField>},
    {"FULLW", Takes<TK_FULLW, kChannel>},
    {"FILL", By<CompileFill>},
    {"FREEFONT", Integers<1, TK_FREEFONT>},
    {"FREEDLL", Integers<1, TK_FREEDLL>},
    {"FREEDC", Integers<1, TK_FREEDC>},
    {"FREEBMP", Integers<1, TK_FREEFONT>},
    {"FREEDIB", Integers<1, TK_FREEDIB>},
    {"FLASH", Integers<1, TK_FLASH>},
    {"FONT", By<CompileFont>},

    {"GRAPHMODE", By<CompileGraphMode>},
    {"GC", Takes<TK_GC, kChannel>},
    {"GET", By<CompileGet>},
    {"GOSUB", By<CompileProcedureCall>},
    {"GOTO", By<CompileLabelStatement, TK_GOTO>},
    {"GRAYTEXT", By<CompileText, TK_GRAYTEXT>},
    {"GROUPBOX", By<CompileDialogControl, TK_GROUPBOX>},

    {"HIDEM", Alone<TK_HIDEM>},
    {"HTAB", Integers<1, TK_HTAB>},
    {"HARDCOPY", Alone<TK_HARDCOPY>},
    {"HANDLEMESSAGE", Integers<1, TK_HANDLEMESSAGE>},

    {"IF", By<CompileIf>, Opener},
    {"INPUT", By<CompileInput>},
    {"INC", By<CompileVariableCommand, Update::Increment>},
    {"INT{", By<CompileMemoryAssignment, kInt, TK_POKE_WORD>},
    {"INFOW", Takes<TK_INFOW, kChannel, kName>},
    {"INSERT", By<CompileInsertOrDelete, TK_INSERT>},
    {"INVALIDATE", Integers<4, TK_INVALIDATE>},
    {"INVERT", Integers<4, TK_INVERT>},
    {"ICON", By<CompileDialogControl, TK_ICON>},

    {"KEYGET", Gives<1, TK_KEYGET>},
    {"KEYTEST", Gives<1, TK_KEYTEST>},
    {"KILL", By<CompileKill>},

    {"LOOP", By<CompileLoop>, Closer},
    {"LET", By<CompileLet>},
    {"LINE", By<CompileLine>},
    {"LPOKE", Takes<TK_POKE_LONG, kAddress, kInt>},
    {"LONG{", By<CompileMemoryAssignment, kInt, TK_POKE_LONG>},
    {"LSET", By<CompileJustify, TK_LSET>},
    {"LOCAL", By<CompileLocal>},
    {"LOAD", By<CompileLoad>},
    {"LOCATE", By<CompileLocate, TK_HTAB, TK_VTAB>},
    {"LPRINT", By<CompileLprint>},
    {"LOCAXY", By<CompileLocate, TK_HTAB, TK_VTAB>},
    {"LOCAYX", By<CompileLocate, TK_VTAB, TK_HTAB>},
    {"LLIST", Takes<TK_LLIST, kName>},
    {"LTEXT", By<CompileDialogControl, TK_LTEXT>},
    {"LIST", By<CompileListProgram>},

    {"MAT", By<CompileMatStatement>},
    {"MUL", By<CompileVariableCommand, Update::Multiply>},
    {"MID$", By<CompileMidAssignment>},
    {"MKDIR", Takes<TK_MKDIR, kName>},
    {"MKGC", Takes<TK_MKGC, kChannel>},
    {"MOUSE", By<CompileMouse>},
    {"MENU", By<CompileMenu>},
    {"MOVEW", Takes<TK_MOVEW, kChannel, kInt, kInt>},
    {"MEMBFILL", Takes<TK_MEMBFILL, kAddress, kInt, kInt>},
    {"MEMWFILL", Takes<TK_MEMWFILL, kAddress, kInt, kInt>},
    {"MEMLFILL", Takes<TK_MEMLFILL, kAddress, kInt, kInt>},
    {"MEMAND", Takes<TK_MEMAND, kAddress, kAddress, kInt>},
    {"MEMOR", Takes<TK_MEMOR, kAddress, kAddress, kInt>},
    {"MEMXOR", Takes<TK_MEMXOR, kAddress, kAddress, kInt>},
    {"MONITOR", By<CompileOptionalCode, TK_MONITOR>},
    {"MODE", Integers<1, TK_MODE>},
    {"MESSAGE", Gives<1, TK_MESSAGE, kString, kString, kInt>},
    {"MAPMODE", Integers<1, TK_MAPMODE>},

    {"NEXT", By<CompileNext>, Closer},
    {"NEW", Alone<TK_NEW>},
    {"NAME", By<CompileRename>},

    {"OPEN", By<CompileOpen>},
    {"OR", By<CompileVariableCommand, Update::Or>},
    {"OUT", By<CompileOut>},
    {"OPTION", By<CompileOption>},
    {"OTHERWISE", Jump<TK_DEFAULT>, Middle},
    {"ON", By<CompileOnStatement>},

    {"PRINT", By<CompilePrint>},
    {"PLOT", Integers<2, TK_PLOT>},
    {"POKE", By<CompilePoke>},
    {"POLYLINE", By<CompilePolygon, TK_POLYLINE>},
    {"POLYFILL", By<CompilePolygon, TK_POLYFILL>},
    {"PBOX", Integers<4, TK_PBOX>},
    {"PRBOX", Integers<4, TK_PRBOX>},
    {"PCIRCLE", By<CompileRoundShape, 3, TK_PCIRCLE, TK_PCIRCLE_SECTOR>},
    {"PELLIPSE", By<CompileRoundShape, 4, TK_PELLIPSE, TK_PELLIPSE_SECTOR>},
    {"PROCEDURE", By<CompileProcedure>, Opener},
    {"PUT", By<CompilePut>},
    {"PAUSE", Integers<1, TK_DELAY>},
    {"PEEKEVENT", Alone<TK_PEEKEVENT>},
    {"PEEK_EVENT", Alone<TK_PEEKEVENT>},
    {"PSET", Integers<3, TK_PSET>},
    {"POPUP", Gives<1, TK_POPUP, kString, kInt, kInt, kInt>},
    {"PSAVE", Takes<TK_PSAVE, kName>},
    {"POSTMESSAGE", Integers<4, TK_POSTMESSAGE>},
    {"PARENTW", By<CompileNewWindow, 1, TK_PARENTW, TK_PARENTW_FULL>},
    {"PUSHBUTTON", By<CompileDialogControl, TK_PUSHBUTTON>},
    {"PATBLT", Integers<6, TK_PATBLT>},
    {"PLAYMETA", Takes<TK_PLAYMETA, kName>},

    {"QSORT", By<CompileSort, TK_QSORT>},
    {"QUIT", By<CompileOptionalCode, TK_QUIT>},

    {"REPEAT", Alone<TK_REPEAT>, Opener},
    {"RSET", By<CompileJustify, TK_RSET>},
    {"RBOX", Integers<4, TK_RBOX>},
    {"RELSEEK", By<CompileSeek, TK_RELSEEK>},
    {"RETURN", By<CompileReturn>, Closer},
    {"RMDIR", Takes<TK_RMDIR, kName>},
    {"RMGC", Takes<TK_RMGC, kChannel>},
    {"REM", By<CompileRemark>},
    {"READ", By<CompileRead>},
    {"RUBBERBOX", Gives<2, TK_RUBBERBOX, kInt, kInt, kInt, kInt>},
    {"RECALL", By<CompileRecall>},
    {"RESTORE", By<CompileRestore>},
    {"RECORD", By<CompileRecord>},
    {"RESUME", By<CompileResume>},
    {"RENAME", By<CompileRename>},
    {"RUN", By<CompileRun>},
    {"RANDOMIZE", Integers<1, TK_RANDOMIZE>},
    {"RTEXT", By<CompileDialogControl, TK_RTEXT>},
    {"RADIOBUTTON", By<CompileDialogControl, TK_RADIOBUTTON>},
    {"REALIZE", Integers<1, TK_REALIZE>},
    {"RELEASECAPTURE", Alone<TK_RELEASECAPTURE>},
    {"RGBCOLOR", By<CompileColor, TK_RGBCOLOR, TK_RGBCOLOR_BACK>},
    {"RFONT", By<CompileReadFont>},

    {"SUB", By<CompileVariableCommand, Update::Subtract>},
    {"SHELL", By<CompileShell>},
    {"SWAP", By<CompileSwap>},
    {"SHR", By<CompileVariableCommand, Update::ShiftRight>},
    {"SHL", By<CompileVariableCommand, Update::ShiftLeft>},
    {"SINGLE{", By<CompileMemoryAssignment, kNumber, TK_POKE_SINGLE>},
    {"SHORT{", By<CompileMemoryAssignment, kInt, TK_POKE_WORD>},
    {"SSORT", By<CompileSort, TK_SSORT>},
    {"SCREEN", Integers<1, TK_SCREEN>},
    {"SEEK", By<CompileSeek, TK_SEEK>},
    {"SETCOLOR", Integers<4, TK_SETCOLOR>},
    {"SHOWM", Alone<TK_SHOWM>},
    {"SETTIME", By<CompileSetTime>},
    {"SYSCOL", Integers<3, TK_SYSCOL_SET>},
    {"SCROLL", By<CompileScroll>},
    {"SIZEW", Takes<TK_SIZEW, kChannel, kInt, kInt>},
    {"SOUND", Integers<2, TK_SOUND>},
    {"SELECT", By<CompileSelect>, Opener},
    {"SWITCH", By<CompileSelect>, Opener},
    {"STORE", By<CompileStore>},
    {"STACKSIZE", Integers<1, TK_STACKSIZE>},
    {"SYSTEM", By<CompileOptionalCode, TK_QUIT>},
    {"SAVE", By<CompileSave>},
    {"STOP", Alone<TK_STOP>},
    {"SETDRAW", Takes<TK_SETDRAW, kNumber, kNumber, kNumber>},
    {"SETMOUSE", Integers<2, TK_SETMOUSE>},
    {"SHOWW", Takes<TK_SHOWW, kChannel, kInt>},
    {"SETWINDOWSTYLE", Integers<2, TK_SETWINDOWSTYLE>},
    {"SETCAPTURE", Integers<1, TK_SETCAPTURE>},
    {"SHOWDIALOG", Takes<TK_SHOWDIALOG, kChannel>},
    {"STRETCH", By<CompileStretch>},
    {"SETMAPPERFLAG", Integers<1, TK_SETMAPPERFLAG>},
    {"SENDMESSAGE", By<CompileSendMessage>},
    {"SETDC", Integers<1, TK_SETDC>},
    {"SLEEP", Alone<TK_SLEEP>},
    {"SETFONT", Integers<1, TK_SETFONT>},
    {"SETCHECK", Integers<3, TK_SETCHECK>},
    {"SETBMP", Integers<2, TK_SETBMP>},

    {"TEXT", By<CompileText, TK_TEXT>},
    {"TTEXT", By<CompileText, TK_TTEXT>},
    {"TYPE", By<CompileNamedToken, Type, TK_TYPE>},
    {"TIME$", By<CompileSystemVariable, kName, TK_TIME_SET>},
    {"TOPW", Takes<TK_TOPW, kChannel>},
    {"TITLEW", Takes<TK_TITLEW, kChannel, kName>},
    {"TRON", By<CompileTron>},
    {"TROFF", Alone<TK_TROFF>},
    {"TOUCH", Takes<TK_TOUCH, kChannel>},

    {"UNTIL", By<CompileUntil>, Closer},
    {"UWORD{", By<CompileMemoryAssignment, kInt, TK_POKE_WORD>},
    {"USHORT{", By<CompileMemoryAssignment, kInt, TK_POKE_WORD>},
    {"UPDATECOLORS", Integers<1, TK_UPDATECOLORS>},

    {"VOID", Takes<TK_DROP_VALUE, kNumber>},
    {"VTAB", Integers<1, TK_VTAB>},
    {"VIEWPORT", Integers<6, TK_VIEWPORT>},
    {"VALIDATE", Integers<4, TK_VALIDATE>},

    {"WHILE", By<CompileWhile>, Opener},
    {"WEND", Jump<TK_WEND>, Closer},
    {"WORD{", By<CompileMemoryAssignment, kInt, TK_POKE_WORD>},
    {"WIN", By<CompileWin>},
    {"WRAP", By<CompileOnOffStatement, TK_WRAP>},
    {"WRITE", By<CompileWrite>},

    {"XOR", By<CompileVariableCommand, Update::Xor>},

    {"$", By<CompileDirective>},
    {"?", By<CompilePrint>},
    {".", By<CompileRemark>},
    {"{", By<CompileBracesAssignment>},
    {"_AX", By<CompileSystemVariable, kInt, TK_REG_AX_SET>},
    {"_BX", By<CompileSystemVariable, kInt, TK_REG_BX_SET>},
    {"_CX", By<CompileSystemVariable, kInt, TK_REG_CX_SET>},
    {"_DX", By<CompileSystemVariable, kInt, TK_REG_DX_SET>},
    {"_AL", By<CompileSystemVariable, kInt, TK_REG_AL_SET>},
    {"_BL", By<CompileSystemVariable, kInt, TK_REG_BL_SET>},
    {"_CL", By<CompileSystemVariable, kInt, TK_REG_CL_SET>},
    {"_DL", By<CompileSystemVariable, kInt, TK_REG_DL_SET>},
    {"_AH", By<CompileSystemVariable, kInt, TK_REG_AH_SET>},
    {"_BH", By<CompileSystemVariable, kInt, TK_REG_BH_SET>},
    {"_CH", By<CompileSystemVariable, kInt, TK_REG_CH_SET>},
    {"_DH", By<CompileSystemVariable, kInt, TK_REG_DH_SET>},
    {"_EAX", By<CompileSystemVariable, kInt, TK_REG_EAX_SET>},
    {"_EBX", By<CompileSystemVariable, kInt, TK_REG_EBX_SET>},
    {"_ECX", By<CompileSystemVariable, kInt, TK_REG_ECX_SET>},
    {"_EDX", By<CompileSystemVariable, kInt, TK_REG_EDX_SET>},
    {"_SI", By<CompileSystemVariable, kInt, TK_REG_SI_SET>},
    {"_ESI", By<CompileSystemVariable, kInt, TK_REG_ESI_SET>},
    {"_DI", By<CompileSystemVariable, kInt, TK_REG_DI_SET>},
    {"_EDI", By<CompileSystemVariable, kInt, TK_REG_EDI_SET>},
    {"_BP", By<CompileSystemVariable, kInt, TK_REG_BP_SET>},
    {"_EBP", By<CompileSystemVariable, kInt, TK_REG_EBP_SET>},
    {"_FL", By<CompileSystemVariable, kInt, TK_REG_FL_SET>},
    {"_EFL", By<CompileSystemVariable, kInt, TK_REG_EFL_SET>},
    {"_DS", By<CompileSystemVariable, kInt, TK_REG_DS_SET>},
    {"_ES", By<CompileSystemVariable, kInt, TK_REG_ES_SET>},
    {"_FS", By<CompileSystemVariable, kInt, TK_REG_FS_SET>},
    {"_GS", By<CompileSystemVariable, kInt, TK_REG_GS_SET>},
    {"~", By<CompileDiscard>},
    {"@", By<CompileAtCall>},
    {">", By<CompileFoldedHeader>, Opener},
    {"_DATA", By<CompileSystemVariable, kInt, TK_DATA_PTR_SET>},
    {"_WIN$", By<CompileWindowText>},
    {"-", By<CompileFieldLine>},
};
static_assert(IsInListOrder(kCommandKeywords));

/// How much of the source stands for the keyword: all of the keyword, whatever follows, or a whole
/// word that it begins with. Symbols are never abbreviated. 0 if it does not match.
size_t MatchedLength(const LineCompiler& line, std::string_view keyword) {
  size_t length = 0;
  while (length < keyword.size() && line.PeekUpper(length) == keyword[length]) ++length;
  const bool wordEnds = line.Peek(length) == ' ' || line.Peek(length) == '\0';
  return length == keyword.size() || (wordEnds && IsAsciiLetter(keyword[0])) ? length : 0;
}

const CommandKeyword* AcceptCommandKeyword(LineCompiler& line) {
  for (const CommandKeyword& row : KeywordList(kCommandKeywords, line.Peek())) {
    const size_t length = MatchedLength(line, row.keyword);
    if (length == 0) continue;
    line.Skip(length);
    line.Write(row.keyword);
    line.SeparateKeyword();
    return &row;
  }
  return nullptr;
}

/// No structure opens or closes after THEN. RETURN gets by, since with a value it closes nothing.
bool IsAllowedHere(const LineCompiler& line, const CommandKeyword& row) {
  return !line.inThenPart || row.kind == Ordinary || row.keyword == "RETURN";
}

}  // namespace

ParseResult DispatchCommandKeyword(LineCompiler& line) {
  line.BeginStatement();
  if (const CommandKeyword* row = AcceptCommandKeyword(line); row && IsAllowedHere(line, *row)) {
    line.kind = row->kind;
    if (row->parse(line) == ParseResult::Compiled && !line.Failed()) return ParseResult::Compiled;
  }
  line.Recover(line.StatementStart());
  line.BeginStatement();
  return ParseResult::NotThisStatement;
}

}  // namespace zem::compiler
