/*
 * Compares saved programs with a file assembled by hand, in the editable form and in the run-only
 * form without names and listing. It then loads whole, cut and altered files, where a refused one
 * must leave the program in memory untouched. The last tests save to disk while file operations
 * are made to fail one after the other, so that the previous file is seen to survive each failure.
 * SampleFile and SetSample describe the same program and have to be changed together.
 */
#include "common/error.h"
#include "platform/dos/test_switches.h"
#include "program/preparation.h"
#include "program/program_name.h"
#include "program/program_reader.h"
#include "program/program_writer.h"
#include "program_text.h"
#include "support/paths.h"

namespace zem::test {
namespace {

using namespace std::string_literals;

constexpr std::string_view kSampleListing = "n%=5\nPROCEDURE go\nDATA abc\nRETURN";

/// The sample with its procedure folded and bookmark 1 on line 2, assembled by hand.
std::string SampleFile(bool runOnly = false) {
  std::string file = (runOnly ? "\xDA" : "Z") + "EM-BASIC WIN300\x1A\x01\x01\x01"s;
  for (char letter = 'A'; letter <= 'W'; ++letter) {
    // Two classes are in use, B for n% and M for the procedure go. A name is stored as its length
    // and its letters, filled up with zeros to 16 bytes.
    const std::string name = letter == 'B' ? "\x01n" : letter == 'M' ? "\x02go" : "";
    const std::string table =
        name.empty() || runOnly ? "" : name + std::string(16 - name.size(), 0);
    // The record gives the number of names and then the size of the table. The run-only form keeps
    // the count of 1 but has a table of size 0.
    file += {'N', letter, !name.empty(), 0, static_cast<char>(table.size()), 0};
    file += table;
  }
  if (!runOnly) {
    file += "DT" + std::string(26, 0) + "MK\xFF\xFF\x02\0"s + std::string(20, '\xFF');
  }
  // A head holds two letters, the number of lines, the code size and the listing size. Run-only
  // blocks are written as PR with a listing size of 0, yet their line table keeps the same listing
  // offsets.
  const auto block = [&](const std::string& head, const std::string& code,
                         const std::string& listing, const std::string& lines) {
    file += (runOnly ? "PR" + head.substr(2, 4) + "\0\0"s : head) + code;
    file += (runOnly ? "" : listing) + lines;
  };
  // One line, 12 bytes of code and 6 of listing. Each entry of the line table starts with the code
  // and listing offsets of a line, and a last entry holds the two ends, here 0x0C and 0x06.
  block("PR\x01\0\x0C\0\x06\0"s,
        "\x15\x01"
        "\xDB\0\x05\0\0\0\0\0\0\0"s,
        "\xE1\0\0=5\0"s,
        "\0\0\0\0\x01\0"
        "\x0C\0\x06\0\0\0"s);
  // Code and listing are padded to even lengths. DATA abc takes 14 bytes of code, the last of them
  // padding, and so moves the code offset from 0x0A to 0x18.
  block("PS\x03\0\x1C\0\x1C\0"s,
        "\x15\x01"
        "\x3C\x02\0\0\0\0\0\0"
        "\x15\x01"
        "\x9A\x02\0\0\0\0\x03\0abc\0"
        "\x15\x01"
        "\x3D\x02"s,
        "PROCEDURE\x01\xEC\0\0\0"
        "DATA\x01"
        "abc"
        "RETURN"s,
        "\0\0\0\0\x02\0"
        "\x0A\0\x0E\0\x01\0"
        "\x18\0\x16\0\x03\0"
        "\x1C\0\x1C\0\0\0"s);
  return file + "EP";
}

void SetSample() {
  SetProgram(kSampleListing);
  ProgramBlocks()[1].folded = true;
  gBookmarks.marks[1] = 2;
}

TEST(ProgramFile, IsWrittenToTheByte) {
  SetSample();
  EXPECT_EQ(BuildProgramImage(ProgramForm::Editable), SampleFile());
  EXPECT_EQ(BuildProgramImage(ProgramForm::RunOnly), SampleFile(true));

  ClearProgram();
  const std::string empty = BuildProgramImage(ProgramForm::Editable).value();
  // In order: the header, 23 name records without tables, the DT and MK records, the head of an
  // empty main block and the end mark.
  EXPECT_EQ(empty.size(), 20 + 23 * 6 + 28 + 26 + 8 + 2);
  EXPECT_TRUE(empty.ends_with("PR\0\0\0\0\0\0EP"s));
  EXPECT_TRUE(LoadProgramImage(empty));
}

TEST(ProgramFile, LoadsBothForms) {
  ASSERT_TRUE(LoadProgramImage(SampleFile(true)));
  EXPECT_TRUE(gRunOnlyLoaded);
  // Without a listing the lines are still counted, one in the main program and three in the
  // procedure, but show nothing. The code is complete, so the test of the program passes.
  EXPECT_EQ(ProgramText(), "\n--\n\n\n\n");
  EXPECT_FALSE(TestProgram().Failed());

  ASSERT_TRUE(LoadProgramImage(SampleFile()));
  EXPECT_FALSE(gRunOnlyLoaded);
  EXPECT_EQ(ProgramText(), "n%=5\n--\n> PROCEDURE go\n  DATA abc\nRETURN\n");
  EXPECT_EQ(BuildProgramImage(ProgramForm::Editable), SampleFile());
}

TEST(ProgramFile, KeepsTheDefSettingsOnlyOnRequest) {
  SetProgram("DEFINT \"a\"\na=1");
  const std::string file = BuildProgramImage(ProgramForm::Editable).value();
  ASSERT_TRUE(LoadProgramImage(file));
  EXPECT_EQ(ListLine(1), "a%=1");
  // The first load left settings under which a% needs its suffix, so the bare name can only come
  // from the settings in the file.
  gKeepDef = true;
  ASSERT_TRUE(LoadProgramImage(file));
  EXPECT_EQ(ListLine(1), "a=1");
}

TEST(ProgramFile, IsRefusedWholeIfAnythingIsWrong) {
  const std::string good = SampleFile();
  std::vector<std::string> bad;
  // Every proper prefix of the file, the empty one included.
  for (size_t length = 0; length < good.size(); ++length) bad.push_back(good.substr(0, length));
  const std::pair<std::string, std::string> damages[] = {
      {"WIN300", "WIN301"},
      {"NC", "ND"},                        // a name record out of order
      {"\x02go", "\x10go"},                // a name longer than its table
      {"DT\0"s, "DT\x06"},                 // no scalar class
      {"\xDB\0"s, "\xE5\x06"},             // beyond the tokens
      {"\xDB\0"s, "\xB5\x06"},             // a number without a token
      {"\x3C\x02\0"s, "\x3C\x02\x04"},     // a second procedure name
      {"\x3C\x02\0"s, "\x3C\x02\x01"},     // between two elements
      {"\x03\0abc"s, "\x05\0abc"s},        // a text that leaves its line
      {"\xE1\0"s, "\xE2\0"s},              // a listing that names a boolean
      {"\xE1\0"s, "\xFF\0"s},              // or no class at all
      {"\x0A\0\x0E\0"s, "\x08\0\x0E\0"s},  // a line that ends inside a token
      {"\x18\0\x16\0"s, "\x18\0\x02\0"s},  // a line that ends before it begins
  };
  for (const auto& [from, to] : damages) {
    // The first match is the one replaced, so a pattern must not occur earlier in the file than
    // the place it is meant for.
    bad.push_back(std::string(good).replace(good.find(from), from.size(), to));
  }

  SetProgram("kept=1");
  for (const std::string& file : bad) {
    // A negative number is a cut file, -1 lacking just the last byte. From 0 on it is the index
    // into damages.
    EXPECT_FALSE(LoadProgramImage(file)) << &file - bad.data() - std::ssize(good);
    ASSERT_EQ(ProgramText(), "kept=1\n");
  }
  FailAllocationAfter(1);
  EXPECT_THROW((void)LoadProgramImage(good), RunError);
  EXPECT_EQ(ProgramText(), "kept=1\n");
}

// A changed file may be refused or accepted. If it is accepted, listing and testing the program
// must get through, and what is saved from it must load again.
TEST(ProgramFile, SurvivesEveryChangeOfOneByte) {
  for (size_t i = 0; i < SampleFile().size(); ++i) {
    for (const char value : {'\0', '\x01', '\x7F', '\xFF'}) {
      std::string file = SampleFile();
      file[i] = value;
      if (!LoadProgramImage(file)) continue;
      ProgramText();
      TestProgram();
      EXPECT_TRUE(LoadProgramImage(BuildProgramImage(ProgramForm::Editable).value())) << i;
    }
  }
}

TEST(ProgramFile, KeepsABackupAndNeverLosesThePreviousFile) {
  gProgramName = "game";
  EXPECT_EQ(ReadProgramFile(), LoadFailure::CannotOpen);
  WriteFile("game.ZMB", "previous");
  EXPECT_EQ(ReadProgramFile(), LoadFailure::NotAProgram);

  SetSample();
  gProgramModified = true;
  // The comma arms the failure before each attempt. One more operation is let through every time,
  // until the save gets to its end.
  for (int operations = 0; FailFileOperationAfter(operations), !SaveProgram(); ++operations) {
    // If the failure were still waiting, the save would have stopped for another reason and the
    // loop might never end.
    ASSERT_FALSE(IsFileFailurePending());
    ASSERT_EQ(ReadFile("game.ZMB"), "previous");
    ASSERT_TRUE(gProgramModified);
  }
  // The successful save never reached the armed failure, so it has to be disarmed before further
  // saving.
  FailFileOperationAfter(-1);
  EXPECT_EQ(ReadFile("game.ZMB"), SampleFile());
  EXPECT_EQ(ReadFile("game.BAK"), "previous");
  EXPECT_FALSE(gProgramModified);

  // Code that has been POKEd into nonsense could not be loaded again.
  ProgramBlocks()[0].Code()[0] = 0xFFFF;
  EXPECT_FALSE(SaveProgram());
  EXPECT_EQ(ReadFile("game.ZMB"), SampleFile());
}

TEST(ProgramFile, AutoSaveLeavesTheNameAndTheChangeAlone) {
  SetSample();
  gProgramModified = gAutoSaveDirty = true;
  ASSERT_TRUE(WriteAutoSaveFile());
  EXPECT_EQ(ReadFile("AUTOSAVE.ZMB"), SampleFile());
  EXPECT_EQ(gProgramName, "NONAME.ZMB");
  // An automatic save clears its own flag, but the program still counts as changed since it was
  // last saved under its name.
  EXPECT_TRUE(gProgramModified && !gAutoSaveDirty);
}

}  // namespace
}  // namespace zem::test
