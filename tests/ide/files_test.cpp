/*
 * Checks what the file commands leave on disk, in the program and in the status bar: saving,
 * loading, listings, EXE files, printing, the command line and automatic saving. The tests type
 * names into the file dialogs and then look at the files by relative paths. A recurring rule is
 * that the program's own name, gProgramName, changes when a program is saved or loaded, but not
 * when a listing, an EXE or an automatic copy is written.
 */
#include <filesystem>

#include "editor_fixture.h"
#include "ide/file_commands.h"
#include "platform/dos/paths.h"
#include "platform/user/window.h"
#include "program/program_name.h"
#include "program/program_reader.h"
#include "program/program_writer.h"

namespace zem::test {
namespace {

using Files = EditorTest;
using std::filesystem::exists;
using testing::EndsWith;

constexpr uint32_t kMinute = 60'000;

TEST_F(Files, SavesAndLoadsWithMarksAndFolds) {
  Start();
  Play("a=1\n{Ctrl+K}3PROCEDURE p\nRETURN{F11}{Alt+F}a{?Programm speichern}My Program 1\n");
  // The caption shows the name in lower case, without blanks and cut to eight letters, while the
  // status bar has it in full.
  EXPECT_EQ(GetWindowText(TheEditor().Window()), "ZEM-BASIC  myprogra");
  EXPECT_THAT(StatusText(), EndsWith("\\My Program 1.ZMB"));
  EXPECT_FALSE(gProgramModified);
  // Saving again finds the file of the first save, which is kept as the BAK.
  Play("{Ctrl+K}s");
  EXPECT_TRUE(exists("My Program 1.BAK"));

  Play("{Alt+F}n{?Kill Program ?}n");
  EXPECT_EQ(LineCount(), 3);
  Play("{Alt+F}n{?Kill Program ?}y");
  EXPECT_EQ(Program() + StatusText(), "NONAME.ZMB");
  // Mark 3 was set on the procedure's line and F11 folded it. Landing on "> PROCEDURE p" shows
  // that both came back from the file.
  Play("{Alt+F}l{?Programm laden}my program 1\n{Ctrl+Q}3");
  EXPECT_EQ(EditLine(), "> PROCEDURE p");
}

TEST_F(Files, AFailedCommandLeavesTheProgramAndItsName) {
  // The name promises a program, but the content is plain text, which loading has to refuse.
  WriteFile("text.ZMB", "PRINT 1\n");
  StartWith("'a\n'b");
  for (const char* keys :
       {"{Alt+F}ltext\n{?Kein ZEM-BASIC PC}\n", "{Alt+F}lmissing\n{?Dateizugriffsfehler}\n",
        "{Alt+F}mmissing\n{?Dateizugriffsfehler}\n", "{Alt+F}ano/where\n{?Schreibfehler}\n",
        "{Alt+F}wno/where\n{?Schreibfehler}\n", "{Alt+F}w{Esc}"}) {
    Play(keys);
    EXPECT_EQ(Program() + StatusText(), "'a|'b|NONAME.ZMB") << keys;
    EXPECT_FALSE(gProgramModified) << keys;
  }
  Play("{Alt+F}lmissing\n{?ZEM-BASIC  noname}\n");
}

TEST_F(Files, TheSelectorGoesToADirectoryThatIsTyped) {
  std::filesystem::create_directories("outer/inner");
  StartWith("'a\n'b");
  // The first two entries only change the directory, into outer/inner and back up to outer, so the
  // third saves the program there.
  Play("{Alt+F}aouter/inner/\n..\nprogram\n");
  EXPECT_TRUE(exists("outer/program.ZMB"));
}

TEST_F(Files, WritesAndMergesListingsUnderTheirOwnNames) {
  StartWith(NumberedLines(3));
  Play("{Down}{Ctrl+B}{Ctrl+K}w{?Block-Listing speichern}part\n{Alt+F}w{?Ascii Abspeichern}\n");
  EXPECT_EQ(ReadFile("part.LST"), "'1\r\n");
  EXPECT_EQ(ReadFile("NONAME.LST"), "'0\r\n'1\r\n'2\r\n");
  // The written file's name gives way to the program's after a few keys on the same line.
  EXPECT_THAT(StatusText(), EndsWith("\\NONAME.LST"));
  // These nine keys leave the written file's name in place, and the tenth brings back the
  // program's.
  Play("{Right}{Left}{Right}{Left}{Right}{Left}{Right}{Left}{Right}");
  EXPECT_THAT(StatusText(), EndsWith("\\NONAME.LST"));
  Play("{Left}");
  EXPECT_EQ(StatusText(), "NONAME.ZMB");

  Play("{Ctrl+K}r{?Listing hinzuladen}noname\n");
  EXPECT_EQ(Program(), "'0|'0|'1|'2|'1|'2|");
  EXPECT_EQ(Position(), "4 0");
  EXPECT_EQ(gProgramName, "NONAME.ZMB");
}

TEST_F(Files, MakesAnExeWithTheChosenIcon) {
  std::filesystem::copy(BuildPath("bin/DEFAULT.ICO"), "mine.ico");
  Start();
  Play("a=1\nb=2{Alt+F}{Up}{Up}{Up}\n{?EXE-Icon}mine\n{Alt+F}{Up}{Up}{Up}{Up}\n{?Make EXE-File}\n");
  EXPECT_THAT(ReadFile("NONAME.EXE"), testing::StartsWith("MZ"));
  EXPECT_THAT(StatusText(), EndsWith("\\NONAME.EXE"));
  // Ten keys, after which the program's name is shown again.
  Play("1234567890");
  EXPECT_EQ(StatusText(), "NONAME.ZMB");
  EXPECT_TRUE(gProgramModified);
  EXPECT_EQ(gProgramName, "NONAME.ZMB");
}

TEST_F(Files, PrintsTheProgramOrTheBlock) {
  // Maps the printer port to a file named paper, where the output can be read.
  WriteFile(*HostPathOf(JoinPath(WindowsDirectory(), "WIN.INI")), "[ports]\nLPT1:=paper\n");
  WriteFile("paper", "");
  WriteSettings("PrintNumbers=1");
  StartWith(NumberedLines(3));
  Play("{Alt+F}p{?Print ?}n{Down}{Ctrl+B}{Ctrl+K}p{?Print ?}y");
  EXPECT_THAT(ReadFile("paper"), testing::StartsWith("    2: '1\r\n"));
  EXPECT_THAT(ReadFile("paper"), testing::Not(testing::HasSubstr("'2")));
}

TEST_F(Files, TheCommandLineOpensWhatItNames) {
  StartWith("'saved\n'program");
  Play("{Alt+F}aboth\n");
  std::filesystem::create_directory("a földer ☃");
  for (const char* name :
       {"both.lst", "text.zmb", "text.LST", "a földer ☃/A long ✓ name.Lst", "plain", "notes.txt"}) {
    // Each file holds a ' and the first four bytes of its name, which tells the files apart. For
    // "a földer" the fourth byte is the first half of the ö in UTF-8, hence the \xC3 expected
    // below.
    WriteFile(name, std::string("'").append(name, 4));
  }
  // For "both" the saved program is preferred to the listing of that name.
  const std::pair<const char*, const char*> cases[] = {
      {"both", "'saved|'program|"},
      {"BOTH.LST", "'both|"},
      {"text", "'text|"},
      {"plain", "'plai|"},
      {"notes.txt", "'note|"},
      {"missing", ""},
      {"a földer ☃/A long ✓ name.Lst", "'a f\xC3|"}};
  for (const auto& [name, program] : cases) {
    SetProgram("");
    ResetFileName();
    ide::OpenCommandLineFile(TheEditor(), DosPathOf(name));
    EXPECT_EQ(Program(), program) << name;
    EXPECT_EQ(gCurrentLine, 0);
    // Only the real program gives its name to the editor; listings and a missing file leave
    // NONAME.ZMB.
    EXPECT_EQ(gProgramName == "NONAME.ZMB", name != std::string("both")) << name;
  }
}

TEST_F(Files, ARunOnlyFileRunsAndEndsTheApplication) {
  // The OPEN creates a file that proves the program ran. b is 0, so the next line fails, and once
  // that box is closed the application must end with code 0.
  StartWith("OPEN \"o\",#1,\"ran\"\na=1/b");
  ASSERT_FALSE(Failed(WriteRunOnlyFile()));
  EXPECT_EQ(PlayToExit("{Alt+F}l\n{?Division durch Null}\n"), 0);
  EXPECT_TRUE(exists("ran"));
}

TEST_F(Files, AutoSaveWaitsForTheLineThatIsBeingTyped) {
  WriteSettings("AutoTime=1");
  Start();
  Play("'a\n");
  // With a save due after one minute, 58 seconds are too early, and 4 more make 62.
  host.Delay(kMinute - 2000);
  Play();
  EXPECT_FALSE(exists("AUTOSAVE.ZMB"));
  host.Delay(4000);
  Play();
  // remove returns true only if the file was there, and it clears the way for the second half of
  // the test.
  EXPECT_TRUE(std::filesystem::remove("AUTOSAVE.ZMB"));
  EXPECT_EQ(StatusText(), "AutoSave");

  Play("'b\n'half");
  host.Delay(2 * kMinute);
  Play(" done");
  EXPECT_FALSE(exists("AUTOSAVE.ZMB"));
  // The save that fell due during the typing happens once the line has been left.
  Play("\n{Up}");
  EXPECT_EQ(gProgramName, "NONAME.ZMB");
  EXPECT_TRUE(gProgramModified);
  // The copy is loaded over the program, so the lines compared are those of the file.
  ASSERT_TRUE(LoadProgramImage(ReadFile("AUTOSAVE.ZMB")));
  EXPECT_EQ(Program(), "'a|'b|'half done|");
}

}  // namespace
}  // namespace zem::test
