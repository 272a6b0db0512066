/*
 * Runs small listings through the whole interpreter and checks when the loop polls for Break, how
 * a run ends, and that fused tokens behave like plain ones. The fixture is itself the
 * RunEnvironment, so the loop's questions and trace lines land in its members. A test loads a
 * listing, calls Run, and then looks at the error code, the recorded lines and the first long
 * variable. Lines are numbered from 0.
 */
#include "core/run_loop.h"

#include <gmock/gmock.h>

#include "core/error_trap.h"
#include "core/fusion.h"
#include "core/line_start.h"
#include "core/run_environment.h"
#include "interpreter/interpreter.h"
#include "platform/host/headless_host.h"
#include "platform/user/desktop.h"
#include "program/line_of_address.h"
#include "program/listing_loader.h"
#include "program/program_store.h"
#include "program/program_writer.h"

namespace zem {
namespace {

using testing::ElementsAre;

/// Holds the Break key down, with a tick always due, and notes the lines at which it is asked for.
class RunLoopTest : public testing::Test, public RunEnvironment {
 protected:
  void SetUp() override {
    StartDesktop(host_);
    ASSERT_TRUE(StartInterpreter({}));
    gRunEnvironment = this;
  }
  void TearDown() override { StopDesktop(); }

  bool IsBreakKeyDown() override {
    polledLines_.push_back(CurrentLine());
    // Raised again at once, as if another tick had come, so that the line count alone decides when
    // the next poll happens.
    gPollDue = true;
    return breakIsDown_;
  }
  // The first question is answered with no and the second with yes; later ones get no again, so
  // questions_ has to start at 0 for a run that is meant to be stopped.
  bool AskStop() override { return ++questions_ == 2; }
  void PrintTrace(std::optional<int>, std::string_view line) override { trace_.emplace_back(line); }
  void CloseAllChannels() override {}

  static int CurrentLine() { return FindLineOfAddress(ErrorPosition()).value().number; }
  // The value belongs to whichever long variable the listing names first, which is n% in the
  // listings that merely count.
  static int32_t FirstLong() { return ReadFar<int32_t>(ValueArrayAddress(NameClass::Long)); }

  static void Load(const std::string& listing) {
    ClearProgram();
    ASSERT_TRUE(LoadListingText(listing).empty());
  }

  /// The number of the error that ends the run, or 0.
  static int Run() {
    gPollDue = true;
    try {
      EXPECT_FALSE(StartProgramRun().Failed());
      return 0;
    } catch (const RunError& error) {
      return error.code;
    }
  }

  static std::string Repeat(const std::string& line, int count) {
    std::string lines;
    while (count-- > 0) lines += line + "\n";
    return lines;
  }

  HeadlessHost host_;
  bool breakIsDown_ = false;
  int questions_ = 0;
  std::vector<int> polledLines_;
  std::vector<std::string> trace_;
};

TEST_F(RunLoopTest, PollsAtEveryEleventhLineUnlessToldOtherwise) {
  Load(Repeat("n%++", 23) + "BREAKCOUNT 0\n" + Repeat("n%++", 11));
  EXPECT_EQ(Run(), 0);
  EXPECT_THAT(polledLines_, ElementsAre(10, 21, 32, 33, 34));
}

TEST_F(RunLoopTest, BreakAsksAndOnlyYesStops) {
  breakIsDown_ = true;
  Load("ON ERROR GOSUB p\nDO\nn%++\nLOOP\nPROCEDURE p\nQUIT\nRETURN");
  // Had the stop gone through ON ERROR, the procedure would have reached QUIT and the run would
  // have ended without this error.
  EXPECT_EQ(Run(), ERR_STOPPED);
  EXPECT_EQ(questions_, 2);
  EXPECT_EQ(CurrentLine(), polledLines_.back());
}

TEST_F(RunLoopTest, BreakCanBeIgnoredOrHandled) {
  breakIsDown_ = true;
  Load("ON BREAK CONT\n" + Repeat("n%++", 32));
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(FirstLong(), 32);

  // The procedure comes before the line at which the key was seen, and the line still runs.
  Load("ON BREAK GOSUB p\n" + Repeat("n%++", 12) + "PROCEDURE p\nn%*=100\nRETURN");
  EXPECT_EQ(Run(), 0);
  EXPECT_EQ(FirstLong(), 903);
  EXPECT_EQ(questions_, 0);
}

TEST_F(RunLoopTest, FusionChangesNothingButTheWords) {
  const std::string listing =
      "TRON\nDIM a%(3)\nFOR i%=0 TO 9\nIF i%<2 THEN n%++\na%(i%)=i%*3+n%\nNEXT i%\n";
  const auto observe = [&](bool fuse) {
    gFuseTokens = fuse;
    trace_.clear();
    Load(listing);
    // Kept apart from the tuple, because constructor arguments are evaluated in no fixed order and
    // the other values must be read after the run.
    const int error = Run();
    return std::tuple(error, CurrentLine(), FirstLong(), trace_,
                      BuildProgramImage(ProgramForm::Editable));
  };
  // Break is seen, and the run stopped, at the same lines either way.
  const auto stopped = [&](bool fuse) {
    gFuseTokens = fuse;
    breakIsDown_ = true;
    // Without the reset the second run would count on from 2, AskStop would never say yes, and the
    // endless DO loop would not stop.
    questions_ = 0;
    polledLines_.clear();
    Load("DO\nn%++\nIF n% MOD 3=0 THEN n%+=2\nLOOP\n");
    const int error = Run();
    breakIsDown_ = false;
    return std::tuple(error, CurrentLine(), FirstLong(), polledLines_);
  };
  EXPECT_EQ(std::get<0>(stopped(false)), ERR_STOPPED);
  EXPECT_EQ(stopped(true), stopped(false));

  const auto plain = observe(false);
  // Copied, since the next observe loads the program anew and replaces the code that the block
  // refers to.
  const std::vector<uint16_t> plainCode(ProgramBlocks()[0].Code().begin(),
                                        ProgramBlocks()[0].Code().end());
  EXPECT_EQ(std::get<0>(plain), ERR_INDEX_TOO_LARGE);
  EXPECT_EQ(std::get<1>(plain), 4);
  EXPECT_TRUE(std::get<4>(plain).has_value());
  // This includes the editable image, so fused words do not show in a saved program.
  EXPECT_EQ(observe(true), plain);

  const std::span<const uint16_t> code = ProgramBlocks()[0].Code();
  // If fusion had changed no word, the equal results above would prove nothing.
  EXPECT_FALSE(std::ranges::equal(code, plainCode));
  // Steps from token to token, since operand words must not be read as tokens. Fusion keeps each
  // token at its place, and TokenOfWord leads back to the plain one.
  for (size_t at = 0; at < code.size(); at += TokenLength(code.subspan(at))) {
    EXPECT_EQ(TokenOfWord(code[at]), plainCode[at]);
  }
}

TEST_F(RunLoopTest, SpoiltCodeEndsInAnError) {
  // Some cases push or drop a value on each round of a loop with nothing to balance it; others
  // return or go to the next round of a loop that was never entered.
  const std::pair<std::vector<uint16_t>, ErrorCode> cases[] = {
      {{0xFFFF}, ERR_RESERVED},
      {{TK_LIT_LONG_1, TK_LOOP, 0}, ERR_TOO_COMPLEX},
      {{TK_DROP, TK_LOOP, 0}, ERR_TOO_COMPLEX},
      {{TK_RETURN}, ERR_STACK_OVERFLOW},
      {{TK_NEXT_LONG, 0, 0, 0}, ERR_STACK_OVERFLOW},
      {{TK_LIT_LONG_1, TK_LIT_LONG_2, TK_FOR_LONG, 0, 0, 0, TK_LOOP, 0}, ERR_STACK_OVERFLOW},
      {{TK_LIT_LONG_1, TK_SELECT, 6, TK_CASE_BODY, 6}, ERR_RESERVED},
  };
  for (const auto& [code, expected] : cases) {
    const FarBuffer buffer(64);
    std::memcpy(buffer.Bytes().data(), code.data(), code.size() * sizeof code[0]);
    try {
      RunProgram(buffer.Address());
      // Coming back without an error is a failure too.
      ADD_FAILURE() << InfoOf(TokenOfWord(code[0])).name;
    } catch (const RunError& error) {
      EXPECT_EQ(error.code, expected) << InfoOf(TokenOfWord(code[0])).name;
    }
  }
}

}  // namespace
}  // namespace zem
