/*
 * Pins down the tokens that single source lines compile to. Each case pairs a line with the
 * expected sequence in postfix order: operands come first, then the operation that takes them. The
 * tests are grouped by kind of statement, and many cases stand for a choice between two readings
 * or for an operand that was left out.
 */
#include <gtest/gtest.h>

#include "compile.h"

namespace zem {
namespace {

// An element changed in place, as in a(1,2) += 3, has its reference taken once, so its indices are
// evaluated once. A record member is read, changed and written back instead.
TEST(Statements, Assignments) {
  // SWAP puts the array element's reference first even when it is written second. KEYGET parks its
  // result in scratch while the index of k(1) is evaluated, then pushes it again on top for the
  // write.
  ExpectTokens({
      {"a=1,b%=2", "1 VAR_FLOAT_STORE(a) 2 long VAR_LONG_STORE(b)"},
      {"x& := 4", "4 long BOUNDW VAR_WORD_STORE(x)"},
      {"b! |= 1", "1 TRUTH VAR_BOOL_OR(b)"},
      {"a(1,2) += 3", "1 long 2 long ARR_FLOAT_REF_N(a,2) 3 REF_FLOAT_ADD"},
      {"SHR a|(1),2", "1 long ARR_BYTE_REF(a) 2 long REF_BYTE_SHR"},
      {"DEC r.x#", "TVAR_FLOAT_READ(r,x) DOUBLE_MINUS_ONE TVAR_FLOAT_WRITE(r,x)"},
      {"r.n<<=1", "TVAR_INT_READ(r,n) 1 long SHL TVAR_INT_WRITE(r,n)"},
      {"r.=t:{1}", "TVAR_REF(r) 1 long TYPE_CAST(t) TVAR_COPY"},
      {"t:r.", "TVAR_DECL(t,r)"},
      {"x:", "LABEL(x)"},
      {"CLR a,b$,c(2)",
       "VAR_FLOAT_CLR(a) LIT_STR(\"\") VAR_STR_ASSIGN(b) 2 long LIT_DOUBLE_HI ARR_FLOAT_WRITE(c)"},
      {"SWAP a,b(3)", "3 long ARR_FLOAT_REF(b) VAR_FLOAT_ADDR(a) REF_FLOAT_SWAP"},
      {"SWAP a&,b&", "VAR_WORD_SWAP(a,b)"},
      {"QSORT a$(-) WITH t|() OFFSET 2,3,p%()",
       "ARR_STR_WHOLE(a) LIT_LONG_1 ARR_BYTE_WHOLE(t) 2 long 3 long ARR_LONG_WHOLE(p) QSORT"},
      {"KEYGET k(1)", "KEYGET SCRATCH_STORE 1 long SCRATCH_PUSH double ARR_FLOAT_WRITE_N(k,1)"},
  });
}

// WHILE and UNTIL share their tokens: the form that does not fit gets its condition compared with
// zero first. So LOOP WHILE 1 becomes UNTIL on the inverted condition, and DO U 1 becomes
// LOOP_TEST on it.
TEST(Statements, Structures) {
  // A text in CASE is packed into a number with its first character lowest: "ab" is 97 + 98 * 256
  // = 25185. In a range that is open on one side CASE_TO stands with no value on that side.
  ExpectTokens({
      {"IF 1 THEN", "1 TRUTH IF"},
      {"IF 1 T b=2", "1 TRUTH IF 2 VAR_FLOAT_STORE(b) ENDIF"},
      {"IF abc THEN EXIT", "VAR_FLOAT_PUSH(abc) TRUTH EXIT_IF"},
      {"ELSE 1", "ELSEIF_JUMP 1 TRUTH ELSEIF_TEST"},
      {"DO U 1", "DO 1 EQ0_DOUBLE LOOP_TEST"},
      {"LOOP UNTIL 1", "1 TRUTH UNTIL"},
      {"LOOP WHILE 1", "1 EQ0_DOUBLE UNTIL"},
      {"FOR i%=1 9 2", "1 long 9 long 2 long FOR_STEP_LONG(i)"},
      {"FOR i=9 DOWNTO 1", "9 1 FOR_DOWNTO_FLOAT(i)"},
      {"ENDFOR i|", "NEXT_BYTE(i)"},
      {"CASE \"ab\",-&HFF TO,TO n&",
       "CASE 25185L CASE_NEXT_ITEM -255L CASE_TO CASE_NEXT_ITEM CASE_TO VAR_WORD_PUSH(n) "
       "CASE_BODY"},
      {"ON 1 GOSUB a,b() c",
       "1 long ON_GOSUB(3) ON_GOSUB_ENTRY(a) ON_GOSUB_ENTRY(b) ON_GOSUB_ENTRY(c)"},
      {"ON MENU KEY GOSUB k", "PROC_ADDR(k) ON_EVENT_GOSUB_1"},
  });
}

// Parameters are bound from the last to the first, as they come off a stack onto which arguments
// were pushed from left to right.
TEST(Statements, Declarations) {
  // In the field list STRING carries over to the second field, which changes the length from 20 to
  // 8. DATA keeps its text as typed, so the leading blanks, the quotes and even the // remain part
  // of it.
  ExpectTokens({
      {"PROCEDURE p(a,b$,VAR c,d())",
       "PROCEDURE(p,4) ARR_FLOAT_WHOLE(d) PARAM_ARRAY PARAM_VAR_FLOAT(c) PARAM_STR(b) "
       "PARAM_FLOAT(a)"},
      {"DEFFN f$(x%)=\"\"", "DEFFN_SKIP DEFFN_STR(f,1) PARAM_LONG(x) LIT_STR(\"\") RETURN_STR"},
      {"LOCAL a|=1 b$", "LOCAL_DECL_BYTE(a) 1 long VAR_BYTE_STORE(a) LOCAL_DECL_STR(b)"},
      {"- STRING*20 n$,(8) c$", "LIT_WORD(20) FIELD_STRING(n) LIT_WORD(8) FIELD_STRING(c)"},
      {"DECL LONG f() PASCAL", "LIT_LONG_M1 DLL_DECL(f,1)"},
      {"DECL INT f(W,L,W) C AS 7", "7 long DLL_DECL(f,3,5,1,2)"},
      {"DECL BYTE f(W,L,W)", "LIT_LONG_M1 DLL_DECL(f,3,40960,4)"},
      {"DATA  1,\"a\" // x", "DATA(\" 1,\"a\" // x\")"},
  });
}

// Without # the output goes to channel 0. A final semicolon or comma takes the place of
// PRINT_NEWLINE.
TEST(Statements, InputAndOutput) {
  // WRITE sends its separators as character codes, 44 for the comma and 34 for the quotation mark.
  // DIR with TO opens its target like OPEN does, with 79 for the letter O and 87 as the channel,
  // and closes that channel afterwards. The longest word wins: table is no TAB, and LOADFONT x
  // does not load a program.
  ExpectTokens({
      {"PRINT 1'2;", "SELECT_CHANNEL_0 1 PRINT_NUMBER PRINT_BLANK 2 PRINT_NUMBER PRINT_END"},
      {"PRINT #1,2,", "1 long SELECT_CHANNEL 2 PRINT_NUMBER PRINT_COMMA"},
      {"PRINT AT(1,2)TAB(3)",
       "SELECT_CHANNEL_0 1 long HTAB 2 long VTAB 3 long PRINT_TAB double PRINT_NEWLINE"},
      {"PRINT table", "SELECT_CHANNEL_0 VAR_FLOAT_PUSH(table) PRINT_NUMBER PRINT_NEWLINE"},
      {"LPRINT USING f$;1;",
       "LPRINT_SELECT VAR_STR_PUSH(f) PRINT_OFFSET0 1 PRINT_USING_NUMBER PRINT_STR_FROM"},
      {"WRITE 1,a$;",
       "SELECT_CHANNEL_0 1 PRINT_NUMBER LIT_WORD(44) PRINT_CHR_STR LIT_WORD(34) PRINT_CHR_STR "
       "VAR_STR_PUSH(a) PRINT_STR LIT_WORD(34) PRINT_CHR_STR"},
      {"INPUT b!", "SELECT_CHANNEL_0 INPUT_COUNT INPUT_DOUBLE TRUTH VAR_BOOL_STORE(b)"},
      {"INPUT \"N\",n$", "SELECT_CHANNEL_0 LIT_STR(\"N\") PRINT_STR VAR_STR_PUSH(n) INPUT_STRING"},
      {"READ a&(1)", "1 long READ_LONG ARR_WORD_WRITE_N(a,1)"},
      {"OPEN I,1,x.dat", "LIT_WORD(73) 1 long LIT_STR(\"x.dat\") 128L OPEN"},
      {"DIR *.* TO x",
       "LIT_STR(\"*.*\") LIT_WORD(79) LIT_WORD(87) LIT_STR(\"x\") LIT_LONG_0 OPEN DIR LIT_WORD(87) "
       "CLOSE_CHANNEL"},
      {"RUN other", "LIT_STR(\"other\") CHAIN"},
      {"LOAD x", "LIT_STR(\"x\") LOAD_PROGRAM"},
      {"LOADFONT x", "LIT_STR(\"x\") LOADFONT"},
      {"OUT& PORT 888,1", "888 long 1 long OUT_WORD"},
      {"SETTIME ,a$", "VAR_STR_PUSH(a) DATE_SET"},
  });
}

// WINDGET duplicates its index before reading, so that SUCC can make 2 out of the remaining 1 for
// the second variable.
TEST(Statements, WindowsAndGraphics) {
  // DRAW collects the numbers behind a string and names their count in the token: a$,1,2 gives
  // DRAW_STR_2, and b$ alone gives DRAW_STR. CLIP OFFSET must not be taken for CLIP OFF with
  // something behind it.
  ExpectTokens({
      {"WINDGET 1,a%,b%",
       "1 long DUP_LONG WIND_GET VAR_LONG_STORE(a) SUCC WIND_GET VAR_LONG_STORE(b)"},
      {"MOUSE a%,b%,c%,d%",
       "MOUSE_4 VAR_LONG_STORE(a) VAR_LONG_STORE(b) VAR_LONG_STORE(c) VAR_LONG_STORE(d)"},
      {"DEFLINE ,2", "2 long DEFLINE"},
      {"COLOR ,3", "3 long COLOR_BACK"},
      {"DRAW a$,1,2,b$,c$,3",
       "VAR_STR_PUSH(a) 1 2 DRAW_STR_2 VAR_STR_PUSH(b) DRAW_STR VAR_STR_PUSH(c) 3 DRAW_STR_1"},
      {"FONT W 1,WE 2,CL 3,f$ TO h%",
       "1 long 1L FONT_FIELD 2 long 4L FONT_FIELD 3 long 10L FONT_FIELD VAR_STR_PUSH(f) "
       "API_STR_ARG 14L FONT_FIELD FONT_CREATE VAR_LONG_STORE(h)"},
      {"CLIP OFF", "CLIP_WINDOW"},
      {"CLIP OFFSET 5,6", "5 long 6 long SET_VIEWPORT_ORG"},
  });
}

// Where no separate destination is written, as in MAT ADD a(),b(), the array is pushed twice, as
// destination and as first operand.
TEST(Statements, Matrices) {
  // For the parts that MAT XCPY leaves out, 0,0 stands for the source's start and -1,-1 for its
  // extent. MAT SUB with a number adds the negated number.
  ExpectTokens({
      {"MAT XCPY a(1,2)=b()",
       "1 long 2 long ARR_FLOAT_WHOLE(a) LIT_LONG_0 LIT_LONG_0 ARR_FLOAT_WHOLE(b) LIT_LONG_M1 "
       "LIT_LONG_M1 MAT_XCPY"},
      {"MAT ADD a(),b()", "ARR_FLOAT_WHOLE(a) ARR_FLOAT_WHOLE(a) ARR_FLOAT_WHOLE(b) MAT_ADD"},
      {"MAT SUB a(),2", "ARR_FLOAT_WHOLE(a) 2 NEG_DOUBLE MAT_ADD_SCALAR"},
      {"MAT MUL x=a()*b()", "ARR_FLOAT_WHOLE(a) ARR_FLOAT_WHOLE(b) MAT_MUL_DOT VAR_FLOAT_STORE(x)"},
      {"MAT RANK x=a(1,2),3",
       "ARR_FLOAT_WHOLE(a) 1 long 2 long 3 long MAT_RANG_RANGE VAR_FLOAT_STORE(x)"},
      {"MAT TRANS a()", "ARR_FLOAT_WHOLE(a) ARR_FLOAT_WHOLE(a) MAT_TRANS"},
  });
}

}  // namespace
}  // namespace zem
