// Every allocation and every file operation of a command fails in its turn.

#include <filesystem>

#include "editor_fixture.h"
#include "ide/command_ids.h"
#include "platform/dos/test_switches.h"
#include "platform/user/clipboard.h"
#include "platform/user/dialogs/dialog.h"
#include "platform/user/input.h"
#include "program/program_name.h"
#include "program/program_writer.h"

namespace zem::test {
namespace {

using namespace ide;

constexpr std::string_view kListing = "a$=\"x\"\n@p(1)\nPROCEDURE p(n)\nPRINT n\nRETURN";
constexpr std::string_view kProgram = "a$=\"x\"|@p(1)|PROCEDURE p(n)|  PRINT n|RETURN|";
constexpr std::string_view kOtherListing = "b%=2\nPROCEDURE q\nRETURN\n";
constexpr std::string_view kOldFile = "the old file";
constexpr CommandId kWaitForAutoSave{};

struct Task {
  const char* name;
  const char* keys;  ///< before anything fails
  CommandId command;
  std::string program = std::string(kProgram);  ///< if it succeeds
  const char* file = "";                        ///< that it chooses, or writes
  bool mayStopHalfWay = false;                  ///< with some of the new lines added
};

void PrintTo(const Task& task, std::ostream* out) {
  *out << task.name;
}

const std::string kWithOther = std::string(kProgram) + "b%=2|PROCEDURE q|RETURN|";

const Task kTasks[] = {
    {"Change", "{End}+c$", kDown, "a$=\"x\"+c$|@p(1)|PROCEDURE p(n)|  PRINT n|RETURN|"},
    {"NewHeader", "{Down}{Ctrl+P}PROCEDURE r", kDown,
     "a$=\"x\"|PROCEDURE r|PROCEDURE p(n)|  PRINT n|RETURN|"},
    {"DeleteHeader", "{Down}{Down}", kDeleteLine, "a$=\"x\"|@p(1)|PRINT n|RETURN|"},
    {"Copy", "{Down}{Ctrl+B}{Ctrl+End}{Ctrl+K}k{Ctrl+Home}", kBlockCopy,
     "@p(1)|PROCEDURE p(n)|  PRINT n|RETURN|" + std::string(kProgram)},
    {"Move", "{Down}{Down}{Ctrl+B}{Ctrl+End}{Ctrl+K}k{Ctrl+Home}{Down}", kBlockMove,
     "a$=\"x\"|PROCEDURE p(n)|  PRINT n|RETURN|@p(1)|"},
    {"Cut", "{Ctrl+B}", kCut, "@p(1)|PROCEDURE p(n)|  PRINT n|RETURN|"},
    {"Paste", "{Ctrl+End}", kPaste, kWithOther, "", true},
    {"Merge", "{Ctrl+End}", kMerge, kWithOther, "other.LST", true},
    {"Load", "", kLoad, "b%=2|PROCEDURE q|RETURN|", "other.ZMB"},
    {"Save", "", kSave, std::string(kProgram), "NONAME.ZMB"},
    {"SaveAs", "", kSaveAs, std::string(kProgram), "out.ZMB"},
    {"Write", "", kWriteAll, std::string(kProgram), "out.LST"},
    {"MakeExe", "", kMakeExe, std::string(kProgram), "out.EXE"},
    {"AutoSave", "", kWaitForAutoSave, std::string(kProgram), "AUTOSAVE.ZMB"},
};

struct Fault {
  void (*failAfter)(int count);
  bool (*isPending)();
};

struct Outcome {
  std::string program;
  std::string file;
  std::string messages;
  bool hasFailed = false;
};

class LosesNothing : public EditorTest, public testing::WithParamInterface<Task> {
 protected:
  void SetUp() override {
    WriteSettings("AutoTime=1");
    StartWith(kOtherListing);
    std::filesystem::copy(BuildPath("bin/DEFAULT.ICO"), ".");
    WriteFile("other.LST", kOtherListing);
    WriteFile("other.ZMB", *BuildProgramImage(ProgramForm::Editable));
  }

  Outcome Perform(Fault fault, int count) {
    const Task& task = GetParam();
    for (const char* name : {"NONAME.ZMB", "out.ZMB", "out.LST", "out.EXE", "AUTOSAVE.ZMB"}) {
      WriteFile(name, kOldFile);
    }
    std::filesystem::remove("out.EXB");
    CopyTextToClipboard({}, "what the host's text has yet to replace");
    host.SetClipboardText(kOtherListing);
    ResetFileName();
    SetProgram(kListing);
    NoteProgramChange();
    Play(task.keys);
    typed_ = EditLine();

    Outcome outcome;
    fault.failAfter(count);
    if (task.command == kWaitForAutoSave) host.Delay(61'000);
    PostMessage(TheEditor().Window(), WM_COMMAND, task.command, 0);
    AnswerDialogs(outcome.messages);
    Play();
    outcome.hasFailed = !fault.isPending();
    fault.failAfter(-1);

    outcome.messages += StatusText();
    outcome.program = Program();
    outcome.file = *task.file != '\0' ? ReadFile(task.file) : "";
    return outcome;
  }

  /// Names the file in a file selector, and notes and dismisses any other box.
  void AnswerDialogs(std::string& messages) {
    host.WhenIdle([this, &messages] {
      if (GetActiveWindow() == TheEditor().Window()) return;
      const std::string texts = ActiveTexts();
      if (GetDlgItem(GetActiveWindow(), kFileNameField)) {
        Script(std::string("{Home}{Shift+End}") + GetParam().file);
      } else {
        messages += texts;
      }
      Script("\n");
      AnswerDialogs(messages);
    });
  }

  void ExpectNothingLost(const Outcome& outcome, const Outcome& success) {
    const bool isComplete = outcome.program == success.program && outcome.file == success.file;
    if (isComplete) return;
    EXPECT_THAT(outcome.messages,
                testing::ContainsRegex("Speicher voll|Schreibfehler|Dateizugriffsfehler"));
    EXPECT_THAT(outcome.file, testing::AnyOf(success.file, kOldFile));
    if (GetParam().mayStopHalfWay) {
      EXPECT_THAT(outcome.program, testing::StartsWith(std::string(kProgram)));
    } else {
      EXPECT_EQ(outcome.program, kProgram);
      EXPECT_EQ(EditLine(), typed_);
    }
    EXPECT_EQ(gProgramName, "NONAME.ZMB");
    EXPECT_TRUE(gProgramModified);
  }

 private:
  static constexpr int kFileNameField = 401;

  std::string typed_;
};

TEST_P(LosesNothing, WhateverFails) {
  const Fault faults[] = {{FailAllocationAfter, IsAllocationFailurePending},
                          {FailFileOperationAfter, IsFileFailurePending}};
  const Outcome success = Perform(faults[0], -1);
  ASSERT_EQ(success.program, GetParam().program);
  ASSERT_NE(success.file, kOldFile);

  for (const Fault& fault : faults) {
    for (int count = 0; !HasFailure(); ++count) {
      SCOPED_TRACE(std::to_string(&fault - faults) + ": number " + std::to_string(count));
      const Outcome outcome = Perform(fault, count);
      ExpectNothingLost(outcome, success);
      if (!outcome.hasFailed) break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(, LosesNothing, testing::ValuesIn(kTasks));

}  // namespace
}  // namespace zem::test
