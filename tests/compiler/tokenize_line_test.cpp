/*
 * Checks how one typed line is read: the text it is listed as, the column at which it is refused,
 * its kind, and the names it enters. TokenizeLine reports a refusal by an empty line and an
 * errorColumn; Compile is used for lines that are expected to succeed. The name tables and
 * gCompilerSwitches are global, and the tests count on finding them fresh: they expect the first
 * new name at index 0. Switches must be set before the line they are meant for is compiled.
 */
#include <gtest/gtest.h>

#include "common/error.h"
#include "compile.h"
#include "compiler/name_table.h"

namespace zem {
namespace {

std::string Repeat(std::string_view text, int count) {
  std::string repeated;
  while (count-- > 0) repeated += text;
  return repeated;
}

TEST(LineCompiler, NormalisesWhatWasTyped) {
  const Cases cases = {
      {"  pr 1  ", "PRINT 1"},
      {"PRINTx", "PRINT x"},
      {"print a b", "PRINT a;b"},
      {"PRINT USING \"#\";a;b;", "PRINT USING \"#\",a,b;"},
      {"BOX 1 2;3 4", "BOX 1,2,3,4"},
      {"DRAGBOX 1 2 3 4 x y", "DRAGBOX 1,2,3,4,x,y"},
      {"x=0x1FL+getdc(0)", "x=$1F+GetDC(0)"},
      {"x=a .ge. b and c", "x=a >= b AND c"},
      {"a$=\"open", "a$=\"open\""},
      {"p = 1 ' not PRINT", "p = 1 ' not PRINT"},
      {"x=1 */ a */+/*/2 /* open", "x=1 /* a */+/*/2 /* open"},
      {"if a t", "IF a THEN"},
      {"IF a THEN EXIT", "EXIT IF a"},
      {"IF a THEN EXIT now", "EXIT IF a ' now"},
      {"ELSE a>1", "ELSE IF a>1"},
      {"end  if", "ENDIF"},
      {"en", "ENDIF"},
      {"endif'x", "ENDIF'x"},
      {"end w", "ENDWHILE"},
      {"END 'x", "END 'x"},
      {"/* why */ do w x", "/* why */ DO WHILE x"},
      {"FOR i=1TO9", "FOR i=1 TO 9"},
      {"f i 1 9 2", "FOR i=1 TO 9 STEP 2"},
      {"> proc p", "PROCEDURE p"},
      {"@ foo", "@foo"},
      {"ON ERROR foo", "ON ERROR GOSUB foo"},
      {"ON BREAK@foo", "ON BREAK GOSUB foo"},
      {"ADD r.n 1", "ADD r.n,1"},
      {"DEFSTR s", "DEFSTR \"s\""},
      {"LINE a$", "LINE INPUT a$"},
      {"OPEN I,1,x.dat 10", "OPEN \"I\",#1,\"x.dat\",10"},
      {"open w 1", "OPENW #1"},
      {"CLOSE 3", "CLOSE #3"},
      {"closew2", "CLOSEW #2"},
      {"CLEAR 2", "CLEARW #2"},
      {"KILL a b", "KILL \"a b\""},
      {"KILL", "KILL \"\""},
      {"llist  ", "LLIST \"\""},
      {"CHDIR\"\"", "CHDIR \"\""},
      {"TITLEW 1", "TITLEW #1,\"\""},
      {"DATE$=", "DATE$=\"\""},
      {"TITLEW 1,Hello", "TITLEW #1,\"Hello\""},
      {"DATE$=24.12.91", "DATE$=\"24.12.91\""},
      {"restored", "RESTOREDC"},
      {"contr a$ 1 b$ 2 3 4 5 6", "CONTROL a$,1,b$,2,3,4,5,6"},
      {"filese a$ b$ c$", "FILESELECT a$,b$,c$"},
      {"MAT ? a()", "MAT PRINT a()"},
      {"mat cp a()=b()", "MAT CPY a()=b()"},
      {"MAT ADD a()=b() c()", "MAT ADD a()=b() +c()"},
  };
  for (const auto& [typed, listed] : cases) EXPECT_EQ(Compile(typed).text, listed) << typed;
}

// Some columns mark a limit: a CASE text holds four characters, a hexadecimal number eight digits,
// and 4000000010 outgrows a signed 32-bit number at its tenth digit.
TEST(LineCompiler, RefusesALineAtTheFarthestPlaceReached) {
  // The backtick marks the column.
  for (std::string source : {
           "  x=1+`",
           "x=(1 `2)",
           "BOX 1,2,`)",
           "a$ `+= b$",
           "b! `++",
           "x(1,2,3,4,5,6,`7)=0",
           "FOR i=10 DOWNTO 1 `STEP 2",
           "CASE \"abcd`e\"",
           "CASE 400000001`0",
           "x=LEN(`)",
           "x=GetDC(1`,2)",
           "x=$12345678`9",
           "IF a THEN FOR `i=1 TO 2",
           "RESTORE d`label",
           "CIRCLE 1 2 3 `4 5",
           "ADD `x 1",
           "SWAP `a,b%",
           "BEEP `1",
           "OPTION `BASE 2",
           "PROCEDURE `p(VAR",
           "`- STRING name$",
           "MAT `CLR a%()",
       }) {
    // Removing the backtick moves the next character into its place, so the index found beforehand
    // is the expected column. In "  x=1+`" it is 6, one past the end of the remaining six
    // characters.
    const size_t column = source.find('`');
    const TokenizeResult result = TokenizeLine(source.erase(column, 1));
    EXPECT_FALSE(result.line) << source;
    EXPECT_EQ(result.errorColumn, column) << source;
  }
}

TEST(LineCompiler, TellsTheKindOfALine) {
  using enum LineKind;
  // The kind follows what was typed and not what is listed: IF a THEN EXIT is Middle, although its
  // listing EXIT IF a is Ordinary when typed that way.
  const std::pair<const char*, LineKind> cases[] = {
      {"' remark", Ordinary},     {"IF a", Opener},          {"IF a THEN RETURN 1", Ordinary},
      {"IF a THEN EXIT", Middle}, {"EXIT IF a", Ordinary},   {"CASE 1", Middle},
      {"RETURN", Closer},         {"END", Ordinary},         {"ENDTYPE", Ordinary},
      {"ENDFUNC", Closer},        {"DOUBLE{a}=1", Ordinary}, {"FORM INPUT 3,a$", Ordinary},
      {"i = 1", Ordinary},
  };
  for (const auto& [source, kind] : cases) EXPECT_EQ(Compile(source).kind, kind) << source;

  EXPECT_TRUE(Compile("FUNCTION f$(x)").isHeader);
  EXPECT_FALSE(Compile("DEFFN f(x)=x").isHeader);
  // The name starts with the letters of PROCEDURE, but this is an assignment to an array element.
  EXPECT_FALSE(Compile("procedures(1)=2").isHeader);
  EXPECT_TRUE(Compile("x$=FN g$(1)").callsProcedure);
  EXPECT_FALSE(Compile("x(1)=2").callsProcedure);
}

TEST(LineCompiler, CanLeaveCommentsOut) {
  // Set before compiling, since the switch acts while the line is read. A line that is nothing but
  // a remark still compiles, to an empty text.
  gCompilerSwitches.skipComments = true;
  EXPECT_EQ(Compile("x=/* a */1 // b").text, "x=1");
  EXPECT_EQ(Compile("' all of it").text, "");
}

TEST(LineCompiler, TellsWhetherALineEndsWithinAComment) {
  // An apostrophe starts no remark where it separates PRINT items, stands in quotes or belongs to
  // DATA. After THEN EXIT the leftover b turns into a remark, so that line does end in one.
  const std::pair<const char*, bool> cases[] = {
      {"x=1 ' a", true},      {"// a", true},
      {"x=1 /* a", true},     {"REM a", true},
      {"x=1 /* a */", false}, {"x=/*/1", false},
      {"PRINT a'b", false},   {"PRINT \"'\"", false},
      {"DATA a'b", false},    {"IF a THEN EXIT b", true},
  };
  for (auto [source, endsInComment] : cases) {
    EXPECT_EQ(TokenizeLine(source).endsInComment, endsInComment) << source;
  }
}

TEST(LineCompiler, RefusesWhatOutgrowsItsBuffers) {
  // "PRINT " has 6 characters, so the listed text comes to exactly kMaxTextLength and still fits.
  EXPECT_TRUE(TokenizeLine("PRINT " + Repeat("a", kMaxTextLength - 6)).line);
  // The limit holds for the listed text: the typed line has kMaxTextLength - 3 characters, but p
  // grows into PRINT and makes it kMaxTextLength + 1.
  EXPECT_FALSE(TokenizeLine("p " + Repeat("a", kMaxTextLength - 5)).line);
  // The source is only 143 characters long, but it asks for 71 numbers and 70 additions.
  EXPECT_FALSE(TokenizeLine("x=1" + Repeat("+1", 70)).line);
  // Reading that recursed once for each of these brackets could exhaust the stack before it came
  // to a refusal.
  EXPECT_FALSE(TokenizeLine("x=" + Repeat("(", 100'000)).line);
}

// Nothing is expected of the tokens here; what counts is that the call comes back in reasonable
// time.
TEST(LineCompiler, NestedTrialsDoNotMultiply) {
  // Each level is read as a string first and then as a number, which would be 2^34 readings.
  Compile("x=" + Repeat("@f({", 34) + "1" + Repeat("})", 34));
}

TEST(Names, FollowTheLatestSpellingWithinTheirClass) {
  Compile("abc=abc%");
  Compile("x=ABC");
  // The entries are abc and x. ABC found the existing entry and respelled it, while the long abc%
  // lives in another table and keeps its spelling.
  EXPECT_EQ(NameTableOf(NameClass::Float).Count(), 2);
  EXPECT_EQ(NameTableOf(NameClass::Float).NameAt(0), "ABC");
  EXPECT_EQ(NameTableOf(NameClass::Long).NameAt(0), "abc");

  gCompilerSwitches.lowerNames = true;
  Compile("ABC=^MixedCase()");
  EXPECT_EQ(NameTableOf(NameClass::Float).NameAt(0), "abc");
  // Names of DLL functions are exempt from lowerNames and keep their case.
  EXPECT_EQ(NameTableOf(NameClass::DllFunction).NameAt(0), "MixedCase");
}

TEST(Names, AreAskedAboutOnceWhenNew) {
  struct Recorder : NewNameQuestion {
    bool Confirm(std::string_view text) override {
      asked.emplace_back(text);
      // The question shows a name with its type character, so the float variable no arrives as
      // "no#". Returning false refuses the line.
      return !text.ends_with("no#");
    }
    std::vector<std::string> asked;
  } recorder;
  gCompilerSwitches = {.newCheck = true, .newNameQuestion = &recorder};

  Compile("abc=abc+abc&(1)");
  EXPECT_FALSE(TokenizeLine("abc=no").line);
  // The second abc brings no question, as the name is known by then. The array abc& is of another
  // class and is asked about separately.
  EXPECT_EQ(recorder.asked, (std::vector<std::string>{"Neue Variable\nabc#", "Neues Feld\nabc&()",
                                                      "Neue Variable\nno#"}));
  // A refused name must not stay in the table, or it would count as known the next time.
  EXPECT_FALSE(NameTableOf(NameClass::Float).Find("no"));
}

TEST(Names, AFullTableIsAnErrorAndNothingWraps) {
  const int room = MaxNameCount(NameClass::Label);
  for (int i = 0; i < room; ++i) Compile("GOTO z" + std::to_string(i));
  EXPECT_THROW(TokenizeLine("GOTO another"), RunError);
  // A known name is still found in the full table. The label z4095 has index 4095, and 4095 * 16 =
  // 0xFFF0 is the last multiple of 16 that fits in 16 bits.
  EXPECT_EQ(Compile("GOTO z4095").names[0].value, 0xFFF0);

  // These names would come to more than 80,000 characters, so the loop is expected to be stopped
  // on the way.
  EXPECT_THROW(for (int i = 0; i < 400; ++i) Compile(Repeat("z", 200) + std::to_string(i) + "=1"),
               RunError);
  EXPECT_LE(NameTableOf(NameClass::Float).Bytes().size(), NameTable::kMaxBytes);
}

// The range y-b runs backwards and changes y alone: b stays long from the line before and z stays
// float. The refused DEFBYT line leaves q as it was. Case does not matter for the initial, an
// underscore is no letter of any range, and the suffix in b# overrides the default.
TEST(Names, TakeTheDefaultTypeOfTheirInitial) {
  Compile("DEFINT \"a-c,x\"");
  Compile("DEFSTR y-b");
  EXPECT_FALSE(TokenizeLine("DEFBYT \"q\" and more").line);
  EXPECT_EQ(Tokens("CLR B,d,x,y,z,q,_b,b#"),
            "VAR_LONG_CLR(B) VAR_FLOAT_CLR(d) VAR_LONG_CLR(x) LIT_STR(\"\") VAR_STR_ASSIGN(y) "
            "VAR_FLOAT_CLR(z) VAR_FLOAT_CLR(q) VAR_FLOAT_CLR(_b) VAR_FLOAT_CLR(b)");
}

}  // namespace
}  // namespace zem
