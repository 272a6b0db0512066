/*
 * Checks the token sequences that expressions compile to, with the optimiser off. Most cases are
 * bare expressions that a helper wraps in a statement, adding that statement's own tokens to the
 * expected text. The tokens are in postfix order, so the sequence itself shows how operators bind
 * and where values are converted. The last two tests take their names from tables instead of
 * written cases.
 */
#include <gtest/gtest.h>

#include "common/api_function.h"
#include "compile.h"

namespace zem {
namespace {

/// The tokens of an expression, without those of the statement around it.
void ExpectExpressions(const std::string& before, const std::string& after, Cases cases) {
  // With "VOID " in front and " DROP_VALUE" behind, the case 1-2-3 must give "1 2 SUB_DOUBLE 3
  // SUB_DOUBLE DROP_VALUE".
  for (const auto& [source, tokens] : cases)
    EXPECT_EQ(Tokens(before + source), tokens + after) << source;
}

void ExpectNumeric(Cases cases) {
  ExpectExpressions("VOID ", " DROP_VALUE", cases);
}

// Powers group from the left, so 2^3^4 is 8^4, and a leading minus applies after the power. The
// sign & binds tighter than = but the word AND looser, which is why 1&2=3 and 1 AND 2=3 differ.
// NOT takes in the whole of 1 AND 2, while ! and ~ take only the next term.
TEST(Expressions, OperatorsBindInTheirOrder) {
  ExpectNumeric({
      {"1+2*3^2", "1 2 3 2 POW MUL_DOUBLE ADD_DOUBLE"},
      {"1-2-3", "1 2 SUB_DOUBLE 3 SUB_DOUBLE"},
      {"2^3^4", "2 3 POW 4 POW"},
      {"-2^2", "2 2 POW NEG_DOUBLE"},
      {"1+7 MOD 2*2", "1 7 2 2 MUL_DOUBLE MOD_DOUBLE ADD_DOUBLE"},
      {"7 % 3", "7 long 3 long MOD_LONG double"},
      {"1<<2+3", "1 long 2 3 ADD_DOUBLE long SHL double"},
      {"1|2&3", "1 long 2 long 3 long AND double long OR double"},
      {"1&2=3", "1 long 2 long AND double 3 EQ_DOUBLE double"},
      {"1 AND 2=3", "1 long 2 3 EQ_DOUBLE double long AND double"},
      {"1<2<3", "1 2 LT_DOUBLE double 3 LT_DOUBLE double"},
      {"1||2&&3", "1 TRUTH 2 TRUTH 3 TRUTH AND double TRUTH OR double"},
      {"1^^2", "1 TRUTH 2 TRUTH XOR double"},
      {"1==2", "1 2 APPROX_EQ_DOUBLE double"},
      {"NOT 1 AND 2", "1 long 2 long AND double long NOT double"},
      {"!1+~2", "1 EQ0_DOUBLE double 2 long NOT double ADD_DOUBLE"},
  });
}

// A bare & means hexadecimal, so &17 is 23, while &o17 is octal and gives 15. Integer forms become
// long literals with a conversion behind them; .5D1 is a double from the start.
TEST(Expressions, Literals) {
  ExpectNumeric({
      {"0x1FL", "31L double"},
      {"&X101", "5L double"},
      {"&17", "23L double"},
      {"&o17", "15L double"},
      {"%11", "3L double"},
      {"$FFFFFFFF", "-1L double"},
      {".5D1", "5"},
      {"TRUE", "-1L double"},
  });
}

// A function name without its parentheses is an ordinary variable. In the P: call the long
// argument takes four bytes and the word two, which makes the 6L before MCALL_P.
TEST(Expressions, FunctionsAndNamesThatLookLikeThem) {
  ExpectNumeric({
      {"INTX", "VAR_FLOAT_PUSH(INTX)"},
      {"SIN", "VAR_FLOAT_PUSH(SIN)"},
      {"ADD(1,2,3)", "1 long 2 long ADD_LONG 3 long ADD_LONG double"},
      {"MIN(1)", "1"},
      {"RND(5)", "RND"},
      {"RANDOM(6)", "6 RND MUL_DOUBLE FIX"},
      {"FRE(0)", "FRE0 double"},
      {"HIWORD(1)", "1 long SWAP_HALVES WORD double"},
      {"HIBYTE(1)+LOBYTE(2)", "1 long GetGValue double 2 long GetRValue double ADD_DOUBLE"},
      {"INSTR(3,a$,b$)", "3 long VAR_STR_PUSH(a) VAR_STR_PUSH(b) ROT3 INSTR double"},
      {"RINSTR(a$,b$)", "VAR_STR_PUSH(a) VAR_STR_PUSH(b) -1L RINSTR double"},
      {"PEEK((1:2))", "1 long 2 long MAKELONG PEEK_BYTE double"},
      {"{1}.x#", "1 long PTR_FLOAT_READ(x)"},
      {"V:a$(1)", "1 long ARR_STR_REF(a) STR_ADDR double"},
      {"*a%()", "ARR_LONG_WHOLE(a) double"},
      {"P:f%(L:1,2)",
       "VAR_LONG_PUSH(f) 1 long SWAP_HALVES MCALL_ARG_LONG 2 long MCALL_ARG_WORD 6L MCALL_P "
       "double"},
      {"INTR(33 _ESI=1)", "33 long 1 long REG_ESI_SET INTR double"},
      {"^f(\"a\",1:2)", "LIT_STR(\"a\") API_STR_ARG 1 long 2 long MAKELONG DLL_CALL(f,2) double"},
  });
}

// String comparisons leave a long, so they too end in a conversion. The concatenation comes before
// the comparison.
TEST(Expressions, StringsAreComparedInsideNumericOnes) {
  ExpectNumeric({
      {"x$=\"a\"", "VAR_STR_PUSH(x) LIT_STR(\"a\") EQ_STR double"},
      {"x$+y$ .GE. z$", "VAR_STR_PUSH(x) VAR_STR_PUSH(y) CONCAT VAR_STR_PUSH(z) GE_STR double"},
      {"r.s$<>x$", "TVAR_STR_READ(r,s) VAR_STR_PUSH(x) NE_STR double"},
  });
}

// Omitted arguments still need a value on the stack: MID$ without a length pushes -1L.
TEST(Expressions, StringTerms) {
  ExpectExpressions("z$=", " VAR_STR_ASSIGN(z)",
                    {
                        {R"("a""b)", R"(LIT_STR("a"b"))"},
                        {"CHR$(65,66)", "65 long CHR_STR 66 long CHR_STR CONCAT"},
                        {"STRING$(3,a$)", "3 long VAR_STR_PUSH(a) STRING_STR_S"},
                        {"STR$(1,2,3)", "1 2 long 3 long STR_STR_DIGITS"},
                        {"MID$(a$,2)", "VAR_STR_PUSH(a) 2 long -1L MID_STR"},
                        {"MAX(a$,b$)", "VAR_STR_PUSH(a) VAR_STR_PUSH(b) MAX_STR"},
                        {"PRED(a$)", "VAR_STR_PUSH(a) ASC PRED CHR_STR"},
                        {"{1}.s$", "1 long PTR_STR_READ(s)"},
                        {"LEFT$", "VAR_STR_PUSH(LEFT)"},
                        {"FN g$(1)", "1 -1L FN_STR(g,1)"},
                    });
}

// The literal behind each argument is its tag. A lone numeric variable passes its address, but -a
// is a computed value with tag -1L, and a string literal has -2L. The empty place after a| adds
// nothing, so the count stays 1.
TEST(Expressions, OnlyALoneVariableIsPassedByReference) {
  ExpectTokens({
      {"foo", "GOSUB(foo)"},
      {"foo(a,b$,c())",
       "VAR_FLOAT_ADDR(a) 0L VAR_STR_PUSH(b) 5L ARR_FLOAT_WHOLE(c) ARRAY_ARG 6L GOSUB(foo,3)"},
      {"foo(a|,)", "VAR_BYTE_ADDR(a) 4L GOSUB(foo,1)"},
      {"foo(-a,\"ab\")", "VAR_FLOAT_PUSH(a) NEG_DOUBLE -1L LIT_STR(\"ab\") -2L GOSUB(foo,2)"},
  });
}

// The bar is an operator when an operand follows, but in "WM_PAINT| +1" it is a type suffix and
// makes the name a byte variable. SW_SHOWNORMAL must not be read as SW_SHOW with something behind
// it.
TEST(WindowsNames, ConstantsAreSpeltExactlyAndYieldToVariables) {
  ExpectNumeric({
      {"WM_PAINT|WM_SIZE", "15L double long 5L double long OR double"},
      {"WM_PAINT| +1", "VAR_BYTE_PUSH(WM_PAINT) double 1 ADD_DOUBLE"},
      {"wm_size", "VAR_FLOAT_PUSH(wm_size)"},
      {"SW_SHOW", "5L double"},
      {"SW_SHOWNORMAL", "1L double"},
      {"SW_SHOWX", "VAR_FLOAT_PUSH(SW_SHOWX)"},
      {"VK_F10", "121L double"},
      {"CB_ERR", "-1L double"},
      {"MB_NOFOCUS", "32768L double"},
      {"GetDC%", "VAR_LONG_PUSH(GetDC) double"},
  });
}

TEST(WindowsNames, NoKeywordHidesAConstant) {
  // The macro turns each entry of the definition list into its name, so a constant added there is
  // tested without a change here.
  const char* const names[] = {
#define ZEM_CONSTANT(name, value) #name,
#include "platform/base/constants.def"
#undef ZEM_CONSTANT
  };
  for (const std::string name : names) {
    // Only the end is compared, so any value passes as long as it is a long literal. A name taken
    // for a variable or keyword would not end this way.
    EXPECT_TRUE(Tokens("VOID " + name).ends_with("L double DROP_VALUE")) << name;
  }
}

TEST(WindowsNames, NoKeywordHidesASystemFunction) {
  for (const ApiName& function : ApiNameTable()) {
    std::string arguments;
    // Every call gets as many zeros as the table asks for: three arguments give "0,0,0", none
    // gives empty parentheses.
    for (int i = 0; i < function.argumentCount; ++i) arguments += i == 0 ? "0" : ",0";
    const std::string call = std::string(function.name) + "(" + arguments + ")";
    // The arguments' tokens come first and vary with the function, so just the call and what
    // follows it are checked.
    EXPECT_TRUE(
        Tokens("~" + call).ends_with(std::string(function.name) + " double long DROP_VALUE"))
        << call;
  }
}

}  // namespace
}  // namespace zem
