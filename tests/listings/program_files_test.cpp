/*
 * Runs small programs through run-listing under four variants and compares what they print. One
 * test saves a program in two forms and runs both files in each variant; the other lets a program
 * list itself and then runs that listing. The steps hand their results on as files, so the runs
 * within a test must keep their order.
 */
#include <gtest/gtest.h>

#include "support/paths.h"
#include "support/process.h"

namespace zem::test {
namespace {

ProcessResult RunIn(const std::string& variant, const std::string& file) {
  return RunProcess({BuildPath("bin/run-listing"), "--variant", variant, file});
}

TEST(ProgramFiles, MoveBetweenAllVariants) {
  WriteFile("source.lst",
            "FOR i%=1 TO 3\ns%=s%+FN square(i%)\nNEXT i%\nREAD a$\nPRINT a$;s%\nDATA sum\n"
            "IF NOT EXIST(\"full.zmb\")\nSAVE \"full\"\nPSAVE \"locked\"\nENDIF\n"
            "FUNCTION square(n%)\nRETURN n%*n%\nENDFUNC\n");
  // The squares give 1+4+9, hence sum14. This run must come first, since the program itself saves
  // the two files that the loop below runs.
  ASSERT_EQ(RunIn("zemwin", "source.lst").output, "sum14\n");
  for (const char* variant : {"zemwin", "zemwin3", "zemwin7", "zemwin37"}) {
    EXPECT_EQ(RunIn(variant, "full.ZMB").output, "sum14\n") << variant;
    EXPECT_EQ(RunIn(variant, "locked.ZMB").output, "sum14\n") << variant;
  }

  WriteFile("cut.ZMB", ReadFile("full.ZMB").substr(0, 300));
  EXPECT_EQ(RunIn("zemwin", "cut.ZMB").exitCode, 2);
}

TEST(ProgramFiles, ListingOfItselfRunsAsTheProgramDid) {
  // Each name here, written without its suffix, would be a system function, a constant, a keyword
  // or a statement, or would take in what follows it.
  const std::string program =
      "GetDC#=5\nWM_PAINT#=7\nDIM sin#(2),call#(1)\nsin#(1)=GetDC#*2\ncall#(1)=3\npi#=4\n"
      "print#=WM_PAINT#\nm#=7\nm#=m#MOD 4\n"
      "PRINT GetDC#;WM_PAINT#;WM_PAINT;sin#(1);SIN(0);call#(1);print#;m#;m#!=3\n"
      "LIST \"self\"\nKILL\n";
  const std::string kill = ": error -2: Datei/Directory nicht gefunden\n";
  for (const char* variant : {"zemwin", "zemwin3", "zemwin7", "zemwin37"}) {
    for (const std::string directive : {"", "!+\n"}) {
      WriteFile("source.lst", directive + program);
      const ProcessResult first = RunIn(variant, "source.lst");
      ASSERT_EQ(first.output, "57151003730\n") << variant << directive;  // 5 7 15 10 0 3 7 3 0
      EXPECT_EQ(first.errors, (directive.empty() ? "line 12" : "line 13") + kill);
      const std::string listing = ReadFile("self.LST");
      EXPECT_EQ(listing.substr(0, 9), "GetDC#=5\r") << listing;

      // The listing that LIST writes has no directive.
      const ProcessResult second = RunIn(variant, "self.LST");
      EXPECT_EQ(second.output + second.errors, first.output + "line 12" + kill)
          << variant << directive;
      // The second run has listed itself over self.LST, so a listing of the listing must match
      // byte for byte.
      EXPECT_EQ(ReadFile("self.LST"), listing) << variant << directive;
    }
  }
}

}  // namespace
}  // namespace zem::test
