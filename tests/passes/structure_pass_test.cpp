/*
 * Tests the pass that checks the nesting of a program and fills in jump targets and frame offsets.
 * Check loads a listing into the global program store and runs TestProgram on it; LastToken and
 * StartOf then read the changed code back from the blocks. Lines count from 0 throughout. A test
 * may go on working with the program that the last Check left behind, since only the next Check
 * clears it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "common/frames.h"
#include "common/token.h"
#include "program/line_of_address.h"
#include "program/listing_loader.h"
#include "program/preparation.h"
#include "program/program_store.h"

namespace zem {
namespace {

/// The lines are separated by semicolons.
StructureResult Check(std::string lines) {
  std::ranges::replace(lines, ';', '\n');
  ClearProgram();
  // Each line must compile by itself, so that an error reported later comes from the structure and
  // not from the syntax.
  EXPECT_TRUE(LoadListingText(lines).empty()) << lines;
  return TestProgram();
}

/// The last token of the line, with its operands.
std::span<const uint16_t> LastToken(int line) {
  const LinePosition at = SeekLine(line);
  std::span<const uint16_t> code = at.block.Line(at.index).code;
  while (TokenLength(code) < code.size()) code = code.subspan(TokenLength(code));
  return code;
}

uint16_t StartOf(int line) {
  const LinePosition at = SeekLine(line);
  // The offset counts from the start of the line's block, the same measure as the jump operands
  // compared with it.
  return at.block.LineTable()[at.index].tokenOffset;
}

TEST(StructurePass, ReportsTheErrorAtItsLine) {
  const struct {
    const char* lines;
    int error;
    int line;
  } cases[] = {
      {"a=1;IF a;a=2", 1, 1},
      {"IF a;ELSE;ELSE;ENDIF", 1, 2},
      {"IF a;ELSE", 2, 1},
      {"a=1;ENDIF", 2, 1},
      {"CASE 1", 3, 0},
      {"SELECT a;ENDSELECT", 3, 1},
      {"SELECT a;DEFAULT;CASE 1;ENDSELECT", 3, 2},
      {"SELECT a;CASE 1", 4, 1},
      {"NEXT i", 5, 0},
      {"a=1;FOR i=1 TO 2;EXIT IF a", 6, 1},
      {"IF a;FOR i=1 TO 2;ENDIF", 6, 1},
      {"WHILE a", 9, 0},
      {"WEND", 9, 0},
      {"REPEAT", 12, 0},
      {"UNTIL a", 12, 0},
      {"SELECT a;CASE 1;EXIT IF a;ENDSELECT", 13, 2},
      {"FOR i=1 TO 2;NEXT j", 14, 1},
      {"FOR i=1 TO 2;NEXT i%", 14, 1},
      {"a=1;PROCEDURE p;a=2", 15, 1},
      {"RETURN", 15, 0},
      {"a=1;PROCEDURE p;IF a;RETURN", 1, 2},
      {"x:;a=1;x:", 17, 2},
      {"a=1;PROCEDURE p;RETURN;PROCEDURE p;RETURN", 17, 3},
      {"DEFFN f=1;FUNCTION f;ENDFUNC", 17, 1},
      {"DO", 18, 0},
      {"a=1;FUNCTION f$;RETURN 1;ENDFUNC", 19, 2},
      {"a=1;FUNCTION f;RETURN 1", 20, 1},
      {"ENDFUNC", 20, 0},
      {"LOCAL a", 21, 0},
  };
  for (const auto& [lines, error, line] : cases) {
    const StructureResult result = Check(lines);
    EXPECT_EQ(static_cast<int>(result.error), error) << lines;
    // A position outside every line turns into -1 and so matches no row.
    EXPECT_EQ(FindLineOfAddress(result.position).value_or(LineOfAddress{-1, 0, 0}).number, line)
        << lines;
    EXPECT_FALSE(gProgramPrepared);
  }
}

TEST(StructurePass, RefusesWhatIsNestedTooDeeplyOrSpoilt) {
  std::string nest;
  // Each round wraps the whole text in one more loop, 1300 levels in the end.
  for (int i = 0; i < 1300; ++i) nest = "DO;" + nest + "LOOP;";
  EXPECT_EQ(Check(nest).error, StructureError::General);

  ASSERT_FALSE(Check("a=1;PRINT \"text\"").Failed());
  // Overwriting each word, counts and operands included, leaves code that cannot be split into
  // tokens. The pass has to notice this and not run past the end.
  for (uint16_t& word : ProgramBlocks()[0].Code()) word = TK_LIT_STR;
  EXPECT_EQ(TestProgram().error, StructureError::General);
}

TEST(StructurePass, LetsAnyCloserEndAnyPlainLoop) {
  ASSERT_FALSE(Check("WHILE a;EXIT IF b;LOOP;DO;WEND;REPEAT;LOOP").Failed());
  // WHILE and EXIT IF both lead to the line behind LOOP. LOOP leads back behind the WHILE token,
  // to the condition, so that it is evaluated again.
  EXPECT_EQ(LastToken(0).back(), StartOf(3));
  EXPECT_EQ(LastToken(1).front(), TK_EXIT_IF);
  EXPECT_EQ(LastToken(1).back(), StartOf(3));
  EXPECT_EQ(LastToken(2).back(), 4);  // behind TK_LINE and TK_WHILE
  // DO has no condition, so its closer leads to the line after it, here the closer's own line.
  EXPECT_EQ(LastToken(4).back(), StartOf(4));
}

TEST(StructurePass, LaysOutTheFrameAndFollowsTheLoops) {
  ASSERT_FALSE(Check("a=1;"
                     "PROCEDURE p(x, VAR n%);"  // cells of 10 and 10 bytes; n% comes first
                     "FOR n%=1 TO 9 STEP 2;"    // a frame of 10 bytes
                     "LOCAL w&;"
                     "DEFFN f(y)=x;"
                     "x=0;"
                     "here:;"
                     "EXIT IF a;"
                     "NEXT n%;"
                     "w&=0;"
                     "RETURN")
                   .Failed());
  // The third word of the token is read as a signed offset. Inside the FOR loop everything lies 10
  // bytes further off, because the loop puts its own frame on top: n% is at -10 outside and -20 at
  // NEXT, w& at -24 outside and -34 inside, x at -20 and -30.
  const auto frameOffset = [](int line) { return static_cast<int16_t>(LastToken(line)[2]); };
  EXPECT_EQ(frameOffset(1), -20);
  EXPECT_EQ(frameOffset(2), -10);
  EXPECT_EQ(frameOffset(3), -34);
  EXPECT_EQ(frameOffset(5), -30);
  EXPECT_EQ(frameOffset(8), -20);
  EXPECT_EQ(frameOffset(9), -24);
  // Inside the FOR loop the pass swaps the plain token for one that also deals with the loop's
  // frame.
  EXPECT_EQ(LastToken(7).front(), TK_EXIT_IF_FRAME);
  EXPECT_EQ(LastToken(8).front(), TK_NEXT_STEP_LONG_LOCAL);
  EXPECT_EQ(LastToken(2).back(), StartOf(9));

  // The DEFFN does not see the procedure's x.
  const std::span<const uint16_t> defFn = SeekLine(4).block.Line(3).code;
  EXPECT_EQ(defFn.last(4).front(), TK_VAR_FLOAT_PUSH);

  const auto body = ReadFar<ProcedureEntry>(ElementAddress(NameClass::Procedure, 0));
  // The header lies directly in front of the procedure's body. Its local area reaches down to -24,
  // the offset of w& outside the loop.
  EXPECT_EQ(ReadFar<ProcedureHeader>(body - sizeof(ProcedureHeader)).localAreaOffset, -24);
  const auto label = ReadFar<LabelEntry>(ElementAddress(NameClass::Label, 0));
  // The label stands inside the loop, so it records the 10 bytes of the loop's frame and where the
  // loop's body begins.
  EXPECT_EQ(label.runningBase, -10);
  EXPECT_EQ(label.loopBody, StartOf(3));

  const std::span<uint16_t> code = ProgramBlocks()[1].Code();
  // A copy is needed, as the next run writes into the same words. Preparing a prepared program
  // must change nothing.
  const std::vector<uint16_t> once(code.begin(), code.end());
  ASSERT_FALSE(TestProgram().Failed());
  EXPECT_TRUE(std::ranges::equal(once, code));

  // Without its declaration the variable is global again.
  DeleteLine(3);
  ASSERT_FALSE(TestProgram().Failed());
  EXPECT_EQ(LastToken(8).front(), TK_VAR_WORD_CLR);
}

}  // namespace
}  // namespace zem
