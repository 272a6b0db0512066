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
  ASSERT_EQ(RunIn("zemwin", "source.lst").output, "sum14\n");
  for (const char* variant : {"zemwin", "zemwin3", "zemwin7", "zemwin37"}) {
    EXPECT_EQ(RunIn(variant, "full.ZMB").output, "sum14\n") << variant;
    EXPECT_EQ(RunIn(variant, "locked.ZMB").output, "sum14\n") << variant;
  }

  WriteFile("cut.ZMB", ReadFile("full.ZMB").substr(0, 300));
  EXPECT_EQ(RunIn("zemwin", "cut.ZMB").exitCode, 2);
}

}  // namespace
}  // namespace zem::test
