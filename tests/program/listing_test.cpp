/*
 * Takes program text through its three shapes: typed source, the stored listing form with
 * references to names, and the text that is shown, printed or written to a file. Most tests load a
 * listing into the global program and compare what comes back, so they depend on global settings
 * such as the DEF types, the merge options and the current line. Others write a listing file and
 * merge it again, which must give back the same program.
 */
#include "common/token.h"
#include "platform/base/ansi_text.h"
#include "program/listing_writer.h"
#include "program/program_name.h"
#include "program_text.h"
#include "support/paths.h"

namespace zem::test {
namespace {

using namespace std::string_literals;

TEST(ListingForm, CountsBlanksEscapesCharactersAndRefersToNames) {
  // Taking the first name makes n% the second, so its reference below is 4 and not 0.
  Compile("first%=0");
  const std::string line = "n%=1" + std::string(31, ' ') + "'\x07\xE5";
  // A byte up to 0x1E stands for that many blanks, so 31 of them become 0x1E and 0x01. That is why
  // the character 0x07 needs 0xDF in front, as does 0xE5, which would otherwise be taken for a
  // reference.
  const std::string form = "\xE1\x04\x00=1\x1E\x01'\xDF\x07\xDF\xE5"s;
  EXPECT_EQ(EncodeListingForm(Compile(line)), form);
  EXPECT_EQ(DecodeListingForm(form), line);
}

TEST(ListingForm, ShowsNamesAsTheyAreNow) {
  SetProgram("ab#=ab%+c$(1)=\"\"\nAB%=1");
  // The line refers to the name and holds no copy of it, so the later spelling AB% shows here too.
  // ab# loses its suffix because double is the default type.
  EXPECT_EQ(ListLine(0), "ab=AB%+c$(1)=\"\"");
}

TEST(ListingForm, ShowsTheSuffixesThatTheDefSettingsDoNotImply) {
  SetProgram("a#=a%+a%(1)+_b%\nDEFINT \"a-z\"");
  // The DEFINT comes after the line and still changes how it is listed: a% becomes bare and a#
  // keeps its suffix. A name that begins with an underscore lies outside the range a-z.
  EXPECT_EQ(ListLine(0), "a#=a+a(1)+_b%");
}

TEST(ListingForm, KeepsTheSuffixWhereTheBareNameIsReadAsSomethingElse) {
  const std::pair<const char*, const char*> cases[] = {
      {"GetDC#=GetDCx#", "GetDC#=GetDCx"},                // a system function
      {"x#=WM_PAINT#+wm_size#", "x=WM_PAINT#+wm_size"},   // a constant, spelt exactly
      {"DIM sin#(2),sinus#(2)", "DIM sin#(2),sinus(2)"},  // SIN( but not SIN alone
      {"x#=sin#+sinus#", "x=sin+sinus"},
      {"pi#=1", "pi#=1"},
      {"_ax#=1", "_ax#=1"},
      {"true%=t%", "true%=t"},
      {"call#(1)=print#", "call#(1)=print"},  // "call(1)=0" is a CALL, "print=0" an assignment
      {"x#=a#!=b#", "x=a#!=b"},               // or "a!" would be a boolean
      {"x#=a#MOD 2+LPEEK(a#:b#)", "x=a#MOD 2+LPEEK(a#:b)"},
  };
  for (auto [typed, listed] : cases) {
    SetProgram(std::string("DEFINT \"t\"\n") + typed);
    EXPECT_EQ(ListLine(1), listed) << typed;
  }
}

TEST(Listing, LoadsTabsDirectivesAndBadLines) {
  std::vector<int> sourceLines;
  const auto rejected = LoadListingText(
      "a=1\t'tab\r\n!*\n!+\na=1\n!/\n!-\n!other\n  this is no line \r\n\n\x1A"
      "b=2\n",
      {.sourceLines = &sourceLines});
  // The tab fills up to column 8, hence five blanks behind "a=1". Directives leave no line of
  // their own, a refused line is kept as a comment marked =>>, and reading ends at the 0x1A, so
  // b=2 is not loaded.
  EXPECT_EQ(ProgramText(), "a=1     'tab\na=1\n'=>>  this is no line\n\n");
  EXPECT_EQ(sourceLines, (std::vector{1, 4, 8, 9}));
  ASSERT_EQ(rejected.size(), 1);
  EXPECT_EQ(rejected[0].textLine, 8);
  // textLine counts from 1 in the source, number from 0 in the program.
  EXPECT_EQ(rejected[0].number, 2);
  EXPECT_EQ(ProgramBlocks()[0].Line(0).code[0], TK_LINE);
  EXPECT_EQ(ProgramBlocks()[0].Line(1).code[0], TK_LIT_DOUBLE);
  EXPECT_TRUE(gLineTokens && !gCompilerSwitches.optimizerOff);
}

TEST(Listing, MergesInFrontOfTheCurrentLine) {
  SetProgram("a=1\nPROCEDURE p\nRETURN");
  WriteFile("more.lst",
            "b=2/* gone */\n'" + std::string(300, 'x') + "\nPROCEDURE q\n1+(\nRETURN\n");
  gProgramName = "MORE.ZMB";
  gCurrentLine = 1;
  gMergeStripComments = true;
  ASSERT_TRUE(MergeListingFile(false));
  // The stripped comment leaves an empty line behind, while the refused line stays as a marked
  // comment.
  EXPECT_EQ(ProgramText(),
            "a=1\nb=2\n\n--\nPROCEDURE q\n  '=>>1+(\nRETURN\n--\nPROCEDURE p\nRETURN\n");
  // Five lines went in front of PROCEDURE p and one stood there before, so the current line is
  // still that header, now number 6.
  EXPECT_EQ(gCurrentLine, 6);
  EXPECT_TRUE(gProgramModified);

  ClearProgram();
  gDropEmptyLines = true;
  LoadListingText("\na=1\n  \n' kept\n");
  EXPECT_EQ(ProgramText(), "a=1\n' kept\n");
}

TEST(Listing, ReadsBackEveryLineThatItWrote) {
  const std::string longest = "a$=\"" + std::string(213, 'x') + std::string("ü\""_ansi);
  std::string listing;
  for (int i = 0; i < 130; ++i) listing += "DO\n";
  SetProgram(listing + longest + "\nPROCEDURE p\nRETURN");
  // At two blanks a level, 130 open loops would ask for 260. The line itself has 219 characters
  // and gets 21 blanks, which makes 240 in all.
  EXPECT_EQ(ListLine(130), std::string(21, ' ') + longest);
  // Taken before the folding, so the merge has to read past the "> " mark and leave the procedure
  // unfolded.
  const std::string before = ProgramText();

  ProgramBlocks()[1].folded = true;
  ASSERT_EQ(WriteListing(0, LineCount(), /*oem=*/true), DosError::None);
  EXPECT_TRUE(ReadFile("NONAME.LST").ends_with("x\x81\"\r\n> PROCEDURE p\r\nRETURN\r\n"));
  ClearProgram();
  ASSERT_TRUE(MergeListingFile(true));
  EXPECT_EQ(ProgramText(), before);
}

TEST(Listing, CutsALineTooLongForOneAndKeepsEveryPiece) {
  const std::string comment = "  '" + std::string(299, 'x');            // 302 characters
  const std::string print = "PRINT \"" + std::string(240, 'y') + "\"";  // 248
  std::string words = "REM abcde";
  for (int i = 0; i < 70; ++i) words += " word";  // the cut falls on the blank at 214
  const auto rejected = LoadListingText(comment + "\n" + print + "\n" + words + "\nPRINT 1\n");
  // A piece holds at most 215 source characters. The comment spends 2 on blanks and 1 on its
  // quote, which leaves 212 of the 299 x for the first piece and 87 for the second. PRINT and its
  // quote take 7, so 208 y fit, and the other 32 are refused.
  const std::string expected =
      "'" + std::string(212, 'x') + "\n'" + std::string(87, 'x') + "\n" +  // the comment goes on
      "PRINT \"" + std::string(208, 'y') + "\"\n'=>>" + std::string(32, 'y') + "\"\n" +
      words.substr(0, 214) + "\n'" + words.substr(214) + "\nPRINT 1\n";
  EXPECT_EQ(ProgramText(), expected);
  ASSERT_EQ(rejected.size(), 1);
  EXPECT_EQ(rejected[0].textLine, 2);
  // This is the place of the first piece, PRINT; the refused rest stands on the line after it.
  EXPECT_EQ(rejected[0].number, 2);

  ASSERT_EQ(WriteListing(0, LineCount(), /*oem=*/false), DosError::None);
  const std::string written = ReadFile("NONAME.LST");
  ClearProgram();
  ASSERT_TRUE(MergeListingFile(false));
  EXPECT_EQ(ProgramText(), expected);
  // Writing once more must give the same file, so the pieces are not cut any further.
  ASSERT_EQ(WriteListing(0, LineCount(), /*oem=*/false), DosError::None);
  EXPECT_EQ(ReadFile("NONAME.LST"), written);
}

TEST(Listing, PrintsNumbersAndOnlyTheHeaderOfAFoldedProcedure) {
  SetProgram("a=1\nPROCEDURE p\nRETURN\nPROCEDURE q\n\nRETURN");
  ProgramBlocks()[1].folded = true;
  gPrintSettings.lineNumbers = true;
  const std::vector<std::string> expected = {"    2: > PROCEDURE p", "    4: PROCEDURE q",
                                             "    5: "};
  EXPECT_EQ(ListingLines(1, 5, ListingStyle::Printed), expected);
}

TEST(ProgramName, ReplacesOnlyItsOwnExtensions) {
  const std::pair<const char*, const char*> cases[] = {
      {"A.ZMB", "A.LST"},
      {"a.icons", "a.LST"},
      {"A.TXT", "A.TXT"},
      {"A.lsx", "A.lsx"},
      {"A.", "A."},
      {"A", "A.LST"},
      {"C:\\DIR.X\\FILE", "C:\\DIR.X\\FILE.LST"},
      {"../file", "../file.LST"},
  };
  for (auto [name, changed] : cases) EXPECT_EQ(ChangeProgramExtension(name, ".LST"), changed);
}

}  // namespace
}  // namespace zem::test
