#include "interpreter/program_lister.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "common/error.h"
#include "interpreter/interpreter.h"
#include "platform/host/headless_host.h"
#include "platform/kernel/profile.h"
#include "platform/user/desktop.h"
#include "program/listing_loader.h"
#include "program/listing_writer.h"
#include "program/program_store.h"
#include "support/paths.h"
#include "support/process.h"

namespace zem::test {
namespace {

class Lister : public testing::Test {
 protected:
  void SetUp() override {
    StartDesktop(host_);
    ASSERT_TRUE(StartInterpreter({}));
  }
  void TearDown() override { StopDesktop(); }

  static void ConnectPort(const char* port, const char* file) {
    WriteFile(file, "");
    WriteProfileString("ports", port, std::filesystem::absolute(file).string());
  }

  HeadlessHost host_;
};

TEST_F(Lister, PagesOnlyWhatGoesToThePrinter) {
  ConnectPort("LPT1:", "first");
  ConnectPort("LPT2:", "second");
  gPrintSettings = {.lineNumbers = true, .pageLength = 2, .finalFormFeed = true};
  LoadListingText("LLIST \"\"\nLIST \"lpt6:\"\nEND");
  ASSERT_FALSE(StartProgramRun().Failed());
  EXPECT_EQ(ReadFile("first"), "    1: LLIST \"\"\r\n    2: LIST \"lpt6:\"\r\n\f    3: END\r\n\f");
  EXPECT_EQ(ReadFile("second"), "LLIST \"\"\r\nLIST \"lpt6:\"\r\nEND\r\n");

  WriteProfileString("ports", "LPT1:", "/nowhere/printer");
  EXPECT_THROW(PrintLines(0, 1), RunError);
}

TEST_F(Lister, EndsTheLastPageWithOneFormFeed) {
  // Pages of two lines: a full last page has had its form feed already, any other gets one.
  const std::pair<int, std::string> cases[] = {{1, "CLS\r\n\f"},
                                               {2, "CLS\r\nCLS\r\n\f"},
                                               {3, "CLS\r\nCLS\r\n\fCLS\r\n\f"},
                                               {4, "CLS\r\nCLS\r\n\fCLS\r\nCLS\r\n\f"}};
  gPrintSettings = {.pageLength = 2, .finalFormFeed = true};
  for (const auto& [lines, printed] : cases) {
    ConnectPort("LPT1:", "printed");
    std::string listing;
    for (int i = 0; i < lines; ++i) listing += "CLS\n";
    LoadListingText(listing);
    PrintLines(0, lines);
    EXPECT_EQ(ReadFile("printed"), printed) << lines << " lines";
    ClearProgram();
  }
}

TEST_F(Lister, PrintsAJobOfSeveralPagesThroughTheDriver) {
  gPrintSettings.throughDriver = true;
  LoadListingText(std::string(100, '\n'));
  PrintLines(0, 100);
  const std::string pages = RunProcess({"pdftotext", "LIST.PDF", "-"}).output;
  EXPECT_EQ(std::ranges::count(pages, '\f'), 2);
}

}  // namespace
}  // namespace zem::test
