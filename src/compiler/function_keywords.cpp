/*
 * Recognises an operand by the word or symbol it begins with and hands the rest to the routine
 * that compiles it. A table ties each keyword to a form, which says whether a "(" must follow and
 * which routine takes over, and to a token for that routine. Regular forms are built from
 * templates over the argument kinds, while irregular ones point to routines of their own.
 * ParseFunctionKeyword tries this table first, then the Windows constants, then the system
 * functions. Row order matters, because the search stops at the first keyword that matches.
 */
#include "compiler/function_keywords.h"

#include "compiler/arguments.h"
#include "compiler/calls.h"
#include "compiler/function_forms.h"
#include "compiler/integer_literals.h"
#include "compiler/keyword_list.h"
#include "compiler/machine_calls.h"
#include "compiler/numeric_expression.h"
#include "compiler/windows_names.h"

namespace zem::compiler {
namespace {

using FormRoutine = void (*)(LineCompiler&, TokenId);

/// How a keyword goes on.
struct Form {
  bool needsParen;  ///< without a "(" behind it, the word is an ordinary name
  // Called with the source just behind the keyword, and behind the "(" as well if needsParen is
  // set. A matching ")" is left for the routine to take.
  FormRoutine compile;
};

// TryFunctionKeyword has consumed the "(" before the routine runs, so a routine wrapped here must
// not ask for it again.
constexpr Form Call(FormRoutine compile) {
  return {true, compile};
}

// Here the keyword alone settles the matter, and whatever goes wrong behind it is an error of the
// line rather than a reason to try another reading. It also suits keywords that contain their own
// bracket, such as "BYTE{", and RND, whose parentheses are optional.
constexpr Form Bare(FormRoutine compile) {
  return {false, compile};
}

// Taking the argument kinds as template parameters turns each signature into a plain function that
// fits FormRoutine, so the table needs no argument lists at run time. The list may be empty:
// FSNEXT() goes from the "(" straight to the ")".
template <bool kGivesInteger, Argument... kArguments>
void CompileFixedArguments(LineCompiler& line, TokenId token) {
  // The token follows its arguments: POINT(3, 4) becomes 3, 4, TK_POINT, TK_CVT_DOUBLE.
  CompileStatement(line, {kArguments...}, token);
  line.ExpectCloseParen();
  if (kGivesInteger) line.Emit(TK_CVT_DOUBLE);
}

// For tokens that leave an integer. The choice between this and kDoubleOf has to agree with the
// token, because nothing checks it: a wrong one would leave an integer where a double is expected,
// or convert a double as if it were an integer.
template <Argument... kArguments>
constexpr Form kIntegerOf = Call(CompileFixedArguments<true, kArguments...>);

// Says nothing about the arguments, which may well be integers: FACT takes kInt, yet its token
// leaves a double.
template <Argument... kArguments>
constexpr Form kDoubleOf = Call(CompileFixedArguments<false, kArguments...>);

// Looks for no parentheses. "WIN()" and "PrinterDC()" have theirs inside the keyword and are
// matched character by character, so a blank between the two does not match.
constexpr Form kIntegerValue =
    Bare([](LineCompiler& line, TokenId token) { line.Emit(token, TK_CVT_DOUBLE); });

constexpr Form kDoubleValue = Bare([](LineCompiler& line, TokenId token) { line.Emit(token); });

// The token goes unused, since the function is found by the name that CompileFunctionCall reads.
// FN and @ are two spellings of the same call.
constexpr Form kOwnFunction = Bare([](LineCompiler& line, TokenId) { CompileFunctionCall(line); });

// The value is fixed in the table, so no token is needed. TRUE is -1, with all bits set, so that a
// bitwise NOT turns it into FALSE, 0, and back again.
template <int32_t kValue>
constexpr Form kConstant = Bare([](LineCompiler& line, TokenId) {
  EmitIntegerOperand(line, kValue);
});

// The prefix symbol is the keyword and is already consumed when kScan starts: for $1F the scanner
// sees 1F and gives 31.
template <int32_t (*kScan)(LineCompiler&)>
constexpr Form kLiteral = Bare([](LineCompiler& line, TokenId) {
  EmitIntegerOperand(line, kScan(line));
});

// Lends a bare operand form a name with parentheses: ARRPTR(x) compiles like *x, and VARPTR(x)
// like V:x. The wrapped routine knows nothing of the ")", so it is taken here.
template <FormRoutine kCompile>
constexpr Form kInParentheses = Call([](LineCompiler& line, TokenId token) {
  kCompile(line, token);
  line.ExpectCloseParen();
});

// HIBYTE and LOBYTE are these two system functions under other names.
constexpr TokenId kGetGValue{0x539};
constexpr TokenId kGetRValue{0x565};

struct FunctionKeyword {
  std::string_view keyword;
  Form form;
  // Stays TK_END where the routine ignores its token. CompileSign is the exception: it does read
  // the token, and takes TK_END to mean that nothing is to be emitted.
  TokenId token = TK_END;
};

// Where one keyword begins another, the longer one must come first, because a match on the shorter
// ends the search even when it fails. With COS above COSH, COSH(1) would match COS, find the
// letter H behind it and never get to COSH. LOG10 before LOG and "ROL&" before "ROL" follow the
// same rule, as the shorter word would miss its "(". "WIN()" must precede WIN, which would
// otherwise take the "(" and demand an argument. Likewise "@@" stands before "@". Rows that share
// no beginning may be in any order within their list.
constexpr FunctionKeyword kFunctionKeywords[] = {
    {"ABS", kDoubleOf<kNumber>, TK_ABS},
    {"ADD", Call(CompileIntegerChain), TK_ADD_LONG},
    {"ARSINH", kDoubleOf<kNumber>, TK_ARSINH},
    {"ARCOSH", kDoubleOf<kNumber>, TK_ARCOSH},
    {"ARTANH", kDoubleOf<kNumber>, TK_ARTANH},
    {"ASIN", kDoubleOf<kNumber>, TK_ASIN},
    {"ACOS", kDoubleOf<kNumber>, TK_ACOS},
    {"ATAN", kDoubleOf<kNumber>, TK_ATN},
    {"ATN", kDoubleOf<kNumber>, TK_ATN},
    {"AND", Call(CompileIntegerChain), TK_AND},
    {"ASC", kIntegerOf<kString>, TK_ASC},
    {"ARRPTR", kInParentheses<CompileAddressOperand>},
    {"ALERT", kIntegerOf<kInt, kString, kInt, kString>, TK_ALERT},

    {"BYTE{", Bare(CompileIntegerInMemory), TK_PEEK_BYTE},
    {"BYTE", kIntegerOf<kInt>, TK_BYTE},
    {"BSET", kIntegerOf<kInt, kInt>, TK_BSET},
    {"BCLR", kIntegerOf<kInt, kInt>, TK_BCLR},
    {"BCHG", kIntegerOf<kInt, kInt>, TK_BCHG},
    {"BTST", kIntegerOf<kInt, kInt>, TK_BTST},
    {"BOUNDW", kIntegerOf<kInt>, TK_BOUNDW},
    {"BOUNDC", kIntegerOf<kInt>, TK_BOUNDC},
    {"BOUNDB", kIntegerOf<kInt>, TK_BOUNDB},
    {"BOUND", kIntegerOf<kInt, kInt, kInt>, TK_BOUND},
    {"BASEPAGE", kIntegerValue, TK_BASEPAGE},

    {"CARD{", Bare(CompileIntegerInMemory), TK_PEEK_CARD},
    {"CARD", kIntegerOf<kInt>, TK_CARD},
    {"COMBIN", kDoubleOf<kInt, kInt>, TK_COMBIN},
    {"COSH", kDoubleOf<kNumber>, TK_COSH},
    {"COSQ", kDoubleOf<kNumber>, TK_COSQ},
    {"COS", kDoubleOf<kNumber>, TK_COS},
    {"CEIL", kDoubleOf<kNumber>, TK_CEIL},
    {"CVI", kIntegerOf<kString>, TK_CVI},
    {"CVL", kIntegerOf<kString>, TK_CVL},
    {"CVD", kDoubleOf<kString>, TK_CVD},
    {"CVS", kDoubleOf<kString>, TK_CVS},
    {"CINT", kIntegerOf<kNumber>, TK_CINT},
    {"CFLOAT", kDoubleOf<kInt>, TK_CFLOAT},
    {"CRSLIN", kIntegerValue, TK_CRSLIN},
    {"CRSCOL", kIntegerValue, TK_CRSCOL},
    {"C:", Bare(CompileMachineCall), TK_MCALL_C},
    {"CREATEBMP", kIntegerOf<kInt, kInt>, TK_CREATEBMP},
    {"CREATEDIB", kIntegerOf<kInt, kInt, kInt>, TK_CREATEDIB},
    {"CHECK?", kIntegerOf<kInt, kInt>, TK_CHECK_Q},

    {"DPEEK", kIntegerOf<kAddress>, TK_PEEK_WORD},
    {"DIV", kIntegerOf<kInt, kInt>, TK_DIV_LONG},
    {"DEG", kDoubleOf<kNumber>, TK_DEG},
    {"DOUBLE{", Bare(CompileFloatInMemory), TK_PEEK_DOUBLE},
    {"DIM?", Call(CompileDimQuery), TK_DIM_Q},
    {"DFREE", kIntegerOf<kInt>, TK_DFREE},
    {"DRAW", kDoubleOf<kInt>, TK_DRAW_FN},
    {"DLGITEM", kIntegerOf<kInt, kInt>, TK_DLGITEM},
    {"DLG", kIntegerOf<kInt>, TK_DLG},

    {"EVEN", kIntegerOf<kInt>, TK_EVEN},
    {"EXP", kDoubleOf<kNumber>, TK_EXP},
    {"EQV", kIntegerOf<kInt, kInt>, TK_EQV},
    {"EOF", kIntegerOf<kChannel>, TK_EOF},
    {"EXIST", kIntegerOf<kString>, TK_EXIST},
    {"ERR", kIntegerValue, TK_ERR},
    {"EXEC", kIntegerOf<kString, kString>, TK_EXEC},
    {"ENABLED?", kIntegerOf<kInt>, TK_ENABLED_Q},

    {"FLOOR", kDoubleOf<kNumber>, TK_INT},
    {"FRAC", kDoubleOf<kNumber>, TK_FRAC},
    {"FIX", kDoubleOf<kNumber>, TK_FIX},
    {"FACT", kDoubleOf<kInt>, TK_FACT},
    {"FRE", Call(CompileFre), TK_FRE},
    {"FALSE", kConstant<0>},
    {"FSFIRST", kIntegerOf<kString, kInt>, TK_FSFIRST},
    {"FSNEXT", kIntegerOf<>, TK_FSNEXT},
    {"FSETDTA", kIntegerOf<kInt>, TK_FSETDTA},
    {"FGETDTA", kIntegerOf<>, TK_FGETDTA},
    {"FN", kOwnFunction},
    {"FATAL", kIntegerValue, TK_FATAL},

    {"GETSIZE", kIntegerOf<kInt, kInt, kInt, kInt>, TK_GETSIZE},
    {"GETDEVCAPS", kIntegerOf<kInt>, TK_GETDEVCAPS},
    {"GETNEAREST", kIntegerOf<kInt, kInt, kInt>, TK_GETNEAREST},

    {"HIWORD", Call(CompileHighHalf), TK_WORD},
    {"HICARD", Call(CompileHighHalf), TK_CARD},
    {"HIBYTE", kIntegerOf<kInt>, kGetGValue},

    {"INTR", Call(CompileInterrupt), TK_INTR},
    {"INT{", Bare(CompileIntegerInMemory), TK_PEEK_WORD},
    {"INT", kDoubleOf<kNumber>, TK_INT},
    {"IMIN", Call(CompileIntegerExtreme), TK_IMIN},
    {"IMAX", Call(CompileIntegerExtreme), TK_IMAX},
    {"IMP", kIntegerOf<kInt, kInt>, TK_IMP},
    {"INSTR", Call(CompileInstr), TK_INSTR},
    {"INP%", Call(CompileInpArgument), TK_INP_LONG},
    {"INP&", Call(CompileInpArgument), TK_INP_WORD},
    {"INP|", Call(CompileInpArgument), TK_INP_BYTE},
    {"INP", Call(CompileInpArgument), TK_INP_BYTE},
    {"ICONIC?", kIntegerOf<kInt>, TK_ICONIC_Q},

    {"LONG{", Bare(CompileIntegerInMemory), TK_PEEK_LONG},
    {"LPEEK", kIntegerOf<kAddress>, TK_PEEK_LONG},
    {"LOG10", kDoubleOf<kNumber>, TK_LOG10},
    {"LOG2", kDoubleOf<kNumber>, TK_LOG2},
    {"LOG", kDoubleOf<kNumber>, TK_LOG},
    {"LEN", Call(CompileLenArgument), TK_LEN},
    {"LOCARD", kIntegerOf<kInt>, TK_CARD},
    {"LOC", kIntegerOf<kChannel>, TK_LOC},
    {"LOF", kIntegerOf<kChannel>, TK_LOF},
    {"LPOS", kIntegerOf<kInt>, TK_LPOS},
    {"LOWORD", kIntegerOf<kInt>, TK_WORD},
    {"LOADBMP", kIntegerOf<kString>, TK_LOADBMP},
    {"LOBYTE", kIntegerOf<kInt>, kGetRValue},

    {"MUL", Call(CompileIntegerChain), TK_MUL_LONG},
    {"MOD", kIntegerOf<kInt, kInt>, TK_MOD_LONG},
    {"MIN", Call(CompileNumberExtreme), TK_MIN},
    {"MAX", Call(CompileNumberExtreme), TK_MAX},
    {"MOUSEX", kIntegerValue, TK_MOUSEX},
    {"MOUSEY", kIntegerValue, TK_MOUSEY},
    {"MOUSEK", kIntegerValue, TK_MOUSEK},
    {"MENU", kIntegerOf<kInt>, TK_MENU_FN},
    {"MALLOC", kIntegerOf<kInt>, TK_MALLOC},
    {"MFREE", kIntegerOf<kAddress>, TK_MFREE},
    {"MSHRINK", kIntegerOf<kAddress, kInt>, TK_MSHRINK},
    {"MAKELONG", kIntegerOf<kInt, kInt>, TK_MAKELONG},
    {"MOUSESX", kIntegerValue, TK_MOUSESX},
    {"MOUSESY", kIntegerValue, TK_MOUSESY},
    {"MEMDC", kIntegerOf<kInt>, TK_MEMDC},

    {"NOT", Bare(CompileNotExpression), TK_NOT},

    {"ODD", kIntegerOf<kInt>, TK_ODD},
    {"OR", Call(CompileIntegerChain), TK_OR},

    {"PEEK", kIntegerOf<kAddress>, TK_PEEK_BYTE},
    {"PRED", kIntegerOf<kInt>, TK_PRED},
    {"PERMUT", kDoubleOf<kInt, kInt>, TK_PERMUT},
    {"PI", kDoubleValue, TK_PI},
    {"POPUP", kIntegerOf<kString, kInt, kInt, kInt>, TK_POPUP},
    {"POINT", kIntegerOf<kInt, kInt>, TK_POINT},
    {"PTST", kIntegerOf<kInt, kInt>, TK_POINT},
    {"POS", kIntegerOf<kInt>, TK_POS},
    {"P:", Bare(CompileMachineCall), TK_MCALL_P},
    {"PARENT", kIntegerOf<kInt>, TK_PARENT},
    {"PALETTEINDEX", kIntegerOf<kInt>, TK_PALETTEINDEX},
    {"PALETTERGB", kIntegerOf<kInt, kInt, kInt>, TK_PALETTERGB},
    {"PrinterDC()", kIntegerValue, TK_PRINTERDC},

    {"RANDOM", Call(CompileRandom), TK_RND},
    {"ROL&", kIntegerOf<kInt, kInt>, TK_ROL_WORD},
    {"ROL|", kIntegerOf<kInt, kInt>, TK_ROL_BYTE},
    {"ROL", kIntegerOf<kInt, kInt>, TK_ROL},
    {"ROR&", kIntegerOf<kInt, kInt>, TK_ROR_WORD},
    {"ROR|", kIntegerOf<kInt, kInt>, TK_ROR_BYTE},
    {"ROR", kIntegerOf<kInt, kInt>, TK_ROR},
    {"RAND", kIntegerOf<kInt>, TK_RAND},
    {"RND", Bare(CompileRnd), TK_RND},
    {"ROUND", Call(CompileRound), TK_ROUND},
    {"RAD", kDoubleOf<kNumber>, TK_RAD},
    {"RINSTR", Call(CompileInstr), TK_RINSTR},
    {"RC_INTERSECT", Call(CompileRectIntersectArgument), TK_RC_INTERSECT},
    {"RGBPOINT", kIntegerOf<kInt, kInt>, TK_RGBPOINT},
    {"RGB", kIntegerOf<kInt, kInt, kInt>, TK_RGB},

    {"SUCC", kIntegerOf<kInt>, TK_SUCC},
    {"SWAP", kIntegerOf<kInt>, TK_SWAP_HALVES},
    {"SUB", kIntegerOf<kInt, kInt>, TK_SUB_LONG},
    {"SHL&", kIntegerOf<kInt, kInt>, TK_SHL_WORD},
    {"SHL|", kIntegerOf<kInt, kInt>, TK_SHL_BYTE},
    {"SHL", kIntegerOf<kInt, kInt>, TK_SHL},
    {"SHR&", kIntegerOf<kInt, kInt>, TK_SHR_WORD},
    {"SHR|", kIntegerOf<kInt, kInt>, TK_SHR_BYTE},
    {"SHR", kIntegerOf<kInt, kInt>, TK_SHR},
    {"SQR", kDoubleOf<kNumber>, TK_SQR},
    {"SINGLE{", Bare(CompileFloatInMemory), TK_PEEK_SINGLE},
    {"SINH", kDoubleOf<kNumber>, TK_SINH},
    {"SINQ", kDoubleOf<kNumber>, TK_SINQ},
    {"SIN", kDoubleOf<kNumber>, TK_SIN},
    {"SGN", kIntegerOf<kNumber>, TK_SGN},
    {"SCALE", kIntegerOf<kInt, kInt, kInt>, TK_SCALE},
    {"SHORT{", Bare(CompileIntegerInMemory), TK_PEEK_WORD},
    {"SHORT", kIntegerOf<kInt>, TK_WORD},
    {"SYSTEM", kIntegerOf<kString>, TK_SYSTEM_FN},
    {"SYSCOL", kIntegerOf<kInt>, TK_SYSCOL},
    {"SYSMETRIC", kIntegerOf<kInt>, TK_SYSMETRIC},

    {"TRUNC", kDoubleOf<kNumber>, TK_FIX},
    {"TANH", kDoubleOf<kNumber>, TK_TANH},
    {"TAN", kDoubleOf<kNumber>, TK_TAN},
    {"TIMER", kIntegerValue, TK_TIMER},
    {"TRUE", kConstant<-1>},
    {"TXTLEN", kIntegerOf<kString>, TK_TXTLEN},

    {"USHORT{", Bare(CompileIntegerInMemory), TK_PEEK_CARD},
    {"USHORT", kIntegerOf<kInt>, TK_CARD},
    {"UWORD{", Bare(CompileIntegerInMemory), TK_PEEK_CARD},
    {"UWORD", kIntegerOf<kInt>, TK_CARD},

    {"VARIAT", kDoubleOf<kInt, kInt>, TK_PERMUT},
    {"VARPTR", kInParentheses<CompileCharacterAddress>},
    {"V:", Bare(CompileCharacterAddress)},
    {"VAL?", kIntegerOf<kString>, TK_VAL_Q},
    {"VAL", kDoubleOf<kString>, TK_VAL},
    {"VISIBLE?", kIntegerOf<kInt>, TK_VISIBLE_Q},

    {"WORD{", Bare(CompileIntegerInMemory), TK_PEEK_WORD},
    {"WORD", kIntegerOf<kInt>, TK_WORD},
    {"WIND_FIND", kIntegerOf<kInt, kInt>, TK_WIND_FIND},
    {"WIND_GET", kIntegerOf<kInt>, TK_WIND_GET},
    {"WIN()", kIntegerValue, TK_WIN_CURRENT},
    {"WIN", kIntegerOf<kInt>, TK_WIN_FN},

    {"XOR", kIntegerOf<kInt, kInt>, TK_XOR},

    {"ZOOMED?", kIntegerOf<kInt>, TK_ZOOMED_Q},

    {"@@", Bare(CompileDllCall), TK_DLL_CALL},
    {"^", Bare(CompileDllCall), TK_DLL_CALL},
    {"(", Bare(CompileParenthesised)},
    {"+", Bare(CompileSign)},
    {"-", Bare(CompileSign), TK_NEG_DOUBLE},
    {"!", Bare(CompileLogicalNot), TK_EQ0_DOUBLE},
    {"~", Bare(CompileBitwiseNot), TK_NOT},
    {"&", kLiteral<ScanAmpersandLiteral>},
    {"%", kLiteral<ScanBinaryLiteral>},
    {"$", kLiteral<ScanHexLiteral>},
    {"{", Bare(CompileBraces), TK_PEEK_LONG},
    {"_AX", kIntegerValue, TK_REG_AX_GET},
    {"_BX", kIntegerValue, TK_REG_BX_GET},
    {"_CX", kIntegerValue, TK_REG_CX_GET},
    {"_DX", kIntegerValue, TK_REG_DX_GET},
    {"_AL", kIntegerValue, TK_REG_AL_GET},
    {"_BL", kIntegerValue, TK_REG_BL_GET},
    {"_CL", kIntegerValue, TK_REG_CL_GET},
    {"_DL", kIntegerValue, TK_REG_DL_GET},
    {"_AH", kIntegerValue, TK_REG_AH_GET},
    {"_BH", kIntegerValue, TK_REG_BH_GET},
    {"_CH", kIntegerValue, TK_REG_CH_GET},
    {"_DH", kIntegerValue, TK_REG_DH_GET},
    {"_EAX", kIntegerValue, TK_REG_EAX_GET},
    {"_EBX", kIntegerValue, TK_REG_EBX_GET},
    {"_ECX", kIntegerValue, TK_REG_ECX_GET},
    {"_EDX", kIntegerValue, TK_REG_EDX_GET},
    {"_SI", kIntegerValue, TK_REG_SI_GET},
    {"_ESI", kIntegerValue, TK_REG_ESI_GET},
    {"_DI", kIntegerValue, TK_REG_DI_GET},
    {"_EDI", kIntegerValue, TK_REG_EDI_GET},
    {"_BP", kIntegerValue, TK_REG_BP_GET},
    {"_EBP", kIntegerValue, TK_REG_EBP_GET},
    {"_SP", kIntegerValue, TK_REG_SP_GET},
    {"_ESP", kIntegerValue, TK_REG_ESP_GET},
    {"_IP", kIntegerValue, TK_REG_IP_GET},
    {"_EIP", kIntegerValue, TK_REG_EIP_GET},
    {"_FL", kIntegerValue, TK_REG_FL_GET},
    {"_EFL", kIntegerValue, TK_REG_EFL_GET},
    {"_CS", kIntegerValue, TK_REG_CS_GET},
    {"_DS", kIntegerValue, TK_REG_DS_GET},
    {"_ES", kIntegerValue, TK_REG_ES_GET},
    {"_FS", kIntegerValue, TK_REG_FS_GET},
    {"_GS", kIntegerValue, TK_REG_GS_GET},
    {"_SS", kIntegerValue, TK_REG_SS_GET},
    {"*", Bare(CompileAddressOperand)},
    {"_X", kIntegerValue, TK_SYS_X},
    {"_Y", kIntegerValue, TK_SYS_Y},
    {"_C", kIntegerValue, TK_SYS_C},
    {"_TS", kIntegerValue, TK_SYS_TS},
    {"_MD", kIntegerValue, TK_SYS_MD},
    {"_ADAP", kIntegerValue, TK_SYS_ADAP},
    {"_PSP", kIntegerValue, TK_BASEPAGE},
    {"_FILE", kIntegerOf<kInt>, TK_FILE},
    {"@", kOwnFunction},
    {"_DATA", kIntegerValue, TK_DATA_PTR},
    {"_WDC", kIntegerOf<kInt>, TK_WDC},
    {"_DC", kIntegerOf<kInt>, TK_DC},
    {"_PAL", kIntegerOf<kInt>, TK_PAL},
    {"_INSTANCE", kIntegerValue, TK_INSTANCE},
    {"_DRIVE", kIntegerValue, TK_DRIVE},
};
// KeywordList finds a list by binary search, which needs the rows sorted by initial letter, with
// the symbols last. Only that is checked here. A short keyword placed above a longer one with the
// same beginning still compiles, and hides the longer one.
static_assert(IsInListOrder(kFunctionKeywords));

/// Only the first keyword that matches counts, even if it then turns out to begin a longer word.
bool TryFunctionKeyword(LineCompiler& line) {
  // Narrows the search to the rows with the same initial in either case. Anything that is not a
  // letter, the underscore of _EAX included, leads to the list of symbols.
  for (const FunctionKeyword& row : KeywordList(kFunctionKeywords, line.Peek())) {
    if (!StartsWithIgnoringCase(line.Rest(), row.keyword)) continue;
    // In COSTS the row COS matches, but the T shows that the word goes on, so it is no keyword.
    // Keywords that end in a symbol are exempt, since a letter may follow them directly, as in V:a
    // or BYTE{p.
    if (IsAsciiLetter(row.keyword.back()) && IsAsciiLetter(line.Peek(row.keyword.size()))) break;
    // Taken before the keyword is consumed, because AcceptKeyword writes the table's spelling to
    // the text and AcceptOpenParen may pass blanks. Restore undoes both if the "(" is missing.
    const auto start = line.Here();
    line.AcceptKeyword(row.keyword);
    if (row.form.needsParen && !line.AcceptOpenParen()) {
      line.Restore(start);
      break;
    }
    // From here on the operand counts as recognised. The routine reports errors through the line,
    // so true is returned even if it fails.
    row.form.compile(line, row.token);
    return true;
  }
  return false;
}

}  // namespace

// The order sets the precedence: a function keyword hides a Windows constant of the same name, and
// a constant hides a system function.
bool ParseFunctionKeyword(LineCompiler& line) {
  if (TryFunctionKeyword(line)) return true;
  if (const auto value = LookupWindowsConstant(line)) {
    // A constant is replaced by its value here, so the emitted code holds a number and no name.
    EmitIntegerOperand(line, *value);
    return true;
  }
  return TryApiCall(line);
}

}  // namespace zem::compiler
