/*
 * Edits the stored program line by line and checks that it stays divided into blocks, each
 * beginning with its PROCEDURE or FUNCTION header. Random edits are compared with loading the same
 * lines afresh, and failing allocations and full blocks must leave the program as it was. Line
 * numbers count from 0 through the whole program, while a position inside a block has its own
 * index.
 */
#include <algorithm>
#include <functional>
#include <random>

#include "common/error.h"
#include "common/token.h"
#include "program/line_of_address.h"
#include "program/program_writer.h"
#include "program_text.h"

namespace zem::test {
namespace {

TEST(ProgramStore, GivesEachHeaderItsBlock) {
  SetProgram("PROCEDURE p\na=1\nb=2\nRETURN");
  EXPECT_EQ(ProgramText(), "\n--\nPROCEDURE p\n  a=1\n  b=2\nRETURN\n");
  EXPECT_EQ(gCurrentLine, 5);

  // Overwriting b=2 with a header cuts the block in two. The slot then opened in front of it takes
  // the RETURN that p has lost.
  StoreLine(3, Compile("FUNCTION f"));
  OpenLineSlot(3);
  StoreLine(3, Compile("RETURN"));
  EXPECT_EQ(ProgramText(), "\n--\nPROCEDURE p\n  a=1\nRETURN\n--\nFUNCTION f\nRETURN\n");

  // Now both headers go, one overwritten and one deleted, and their lines fall back to the block
  // before. That leaves 5 lines in one block, and seeking past the end stops at index 5.
  StoreLine(1, Compile("DO"));
  DeleteLine(4);
  EXPECT_EQ(ProgramText(), "\nDO\n  a=1\nRETURN\nRETURN\n");
  EXPECT_EQ(SeekLine(99).index, 5);
}

TEST(ProgramStore, HoldsAfterAnyEditsWhatLoadingTheSameLinesGives) {
  const std::string pool[] = {"", "' note", "a=a*3", "IF a", "ENDIF", "PROCEDURE p(a)", "DATA 1,2"};
  // Names are numbered as they are first met. Compiling the pool in the same order here and after
  // the clearing keeps the two images comparable.
  for (const std::string& line : pool) Compile(line);
  std::vector<std::string> model = {"' main"};
  AppendLine(Compile(model[0]));

  std::mt19937 random(1);
  for (int step = 0; step < 2000; ++step) {
    const int at = 1 + random() % model.size();
    const std::string& line = pool[random() % std::size(pool)];
    const int action = at == std::ssize(model) ? 0 : random() % 3;
    if (action == 0) {
      InsertLine(at, Compile(line));
      model.insert(model.begin() + at, line);
    } else if (action == 1) {
      StoreLine(at, Compile(line));
      model[at] = line;
    } else {
      DeleteLine(at);
      model.erase(model.begin() + at);
    }
    ListLine(LineCount() - 1);  // so that a remembered depth could go stale
  }
  const std::string editedText = ProgramText();
  const auto editedImage = BuildProgramImage(ProgramForm::Editable);

  ClearProgram();
  for (const std::string& line : pool) Compile(line);
  for (const std::string& line : model) AppendLine(Compile(line));
  EXPECT_EQ(editedText, ProgramText());
  EXPECT_TRUE(editedImage && editedImage == BuildProgramImage(ProgramForm::Editable));
}

TEST(ProgramStore, StaysAsItWasWhenMemoryRunsOut) {
  const std::string data = "DATA " + std::string(100, 'x');
  const std::function<void()> changes[] = {
      [&] { AppendLine(Compile(data)); },
      [&] { StoreLine(0, Compile(data)); },
      [&] { InsertLine(2, Compile("PROCEDURE p")); },
      [&] { StoreLine(1, Compile(data)); },
      [&] { DeleteLine(1); },
  };
  for (const auto& change : changes) {
    int failures = 0;
    // Each round starts afresh and lets one more allocation succeed, until the change goes
    // through. At least one failure must have been seen, or the change was never put to the test.
    for (bool done = false; !done;) {
      SetProgram("a=1\nPROCEDURE p\n" + data + "\nRETURN");
      const auto before = BuildProgramImage(ProgramForm::Editable);
      FailAllocationAfter(failures);
      try {
        change();
        done = true;
      } catch (const RunError&) {
        ++failures;
        EXPECT_EQ(BuildProgramImage(ProgramForm::Editable), before);
      }
      FailAllocationAfter(-1);
    }
    EXPECT_GT(failures, 0);
  }
}

TEST(ProgramStore, RefusesWhatItsSixteenBitsCannotHold) {
  const auto fill = [](const std::string& source) {
    ClearProgram();
    const CompiledLine line = Compile(source);
    EXPECT_THROW(for (;;) AppendLine(line), RunError);
    EXPECT_EQ(ListLine(LineCount() - 1), source);
    return LineCount();
  };
  EXPECT_EQ(fill(""), 65534);
  EXPECT_THROW(OpenLineSlot(0), RunError);
  // Each of these lines takes 200 bytes of listing, so 327 of them, 65400 bytes, fit below 65536.
  // The DATA lines reach the same limit with their code: 10 bytes and a text of 190.
  EXPECT_EQ(fill("'" + std::string(199, 'x')), 65535 / 200);
  EXPECT_EQ(fill("DATA " + std::string(190, 'x')), 65535 / 200);

  // Two blocks that would be too large as one.
  AppendLine(Compile("PROCEDURE p"));
  AppendLine(Compile("DATA " + std::string(190, 'x')));
  // Without its header the last block would join the main program, and 65400 + 200 bytes are too
  // many.
  EXPECT_THROW(DeleteLine(LineCount() - 2), RunError);
  EXPECT_EQ(ListLine(LineCount() - 2), "PROCEDURE p");
}

TEST(ProgramStore, FindsTheLineOfAnAddress) {
  SetProgram("a=1\n' note\nPROCEDURE p\n\nb=2\nRETURN");
  const ProgramBlock& block = ProgramBlocks()[1];
  const FarAddress start = FarAddressOf(block.Line(2).code.data());
  const FarAddress next = FarAddressOf(block.Line(3).code.data());
  for (const FarAddress address : {start + 2, next}) {
    EXPECT_EQ(FindLineOfAddress(address)->number, 4);
    EXPECT_EQ(FindLineOfAddress(address)->start, start);
    EXPECT_EQ(FindLineOfAddress(address)->nextStart, next);
  }
  EXPECT_EQ(GetLineTextOfAddress(next), "  b=2");
  EXPECT_FALSE(FindLineOfAddress(next + 6));
  EXPECT_FALSE(FindLineOfAddress(2));
}

}  // namespace
}  // namespace zem::test
