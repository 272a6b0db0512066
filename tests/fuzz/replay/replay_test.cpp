// Sends every input below tests/fuzz/inputs through the door that its folder is named after. Each
// of them once crashed or hung the system, or walks a door from end to end.

#include <gtest/gtest.h>

#include <algorithm>

#include "fuzz/doors/doors.h"
#include "support/paths.h"

namespace zem::fuzz {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> FindInputs() {
  std::vector<std::string> names;
  for (const Door& door : kDoors) {
    const fs::path folder = test::SourcePath("tests/fuzz/inputs") / door.name;
    std::error_code hasNoInputs;
    for (const fs::path& path : fs::directory_iterator(folder, hasNoInputs)) {
      names.push_back(door.name / path.filename());
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

class Input : public testing::TestWithParam<std::string> {};

TEST_P(Input, DoesNoHarm) {
  const std::string bytes = test::ReadFile(test::SourcePath("tests/fuzz/inputs") / GetParam());
  ASSERT_FALSE(bytes.empty());
  std::ranges::find(kDoors, fs::path(GetParam()).parent_path().native(), &Door::name)->enter(bytes);
}

INSTANTIATE_TEST_SUITE_P(Fuzzed, Input, testing::ValuesIn(FindInputs()));

TEST(Sandbox, KeepsAProgramFromTheHost) {
  const fs::path outside = fs::current_path();
  setenv("TMPDIR", outside.c_str(), 1);
  const std::string file = outside / "escaped";
  test::WriteFile("kept", "text");
  // The first line fails, so each of the others runs by itself.
  EnterProgram("ERROR 1\nOPEN \"O\",#1,\"..\\escaped\"\nOPEN \"O\",#2,\"" + file + "\"\n" +
               "KILL \"..\\kept\"\nNAME \"..\\kept\" AS \"taken\"\nMKDIR \"\\..\\made\"\n"
               "CHDIR \"..\"\nSAVE \"saved\"\n"
               "~EXEC(\"COMMAND.COM\",\"/C touch " +
               file +
               "\")\n"
               "~WriteProfileString(\"ports\",\"LPT1:\",\"" +
               file +
               "\")\nLPRINT 1\n"
               "~WriteProfileString(\"ports\",\"COM1:\",\"../escaped\")\nOPEN \"O\",#3,\"COM1:\"\n"
               "d%=CreateDC(\"PDF\",\"PDF\",\"../escaped\",0)\n~Escape(d%,STARTDOC,1,\"x\",0)\n"
               "~Escape(d%,NEWFRAME,0,0,0)\n~Escape(d%,ENDDOC,0,0,0)\n");
  const std::vector<fs::path> left(fs::directory_iterator(outside), {});
  EXPECT_EQ(left, std::vector{outside / "kept"});
  unsetenv("TMPDIR");
}

}  // namespace
}  // namespace zem::fuzz
