/*
 * Runs the installer's dialog on a desktop without a display and looks at the files it leaves
 * behind. RunSetup does not return before the dialog is finished, so each test first queues its
 * keys, its typed text and its checks of message boxes on the host, in the order in which they are
 * to happen, and then calls Install. The source is a folder of small files, except in the last
 * test, which installs from the build's own diskette.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/base/constants.h"
#include "platform/dos/paths.h"
#include "platform/dos/test_switches.h"
#include "platform/host/headless_host.h"
#include "platform/kernel/task.h"
#include "platform/user/desktop.h"
#include "platform/user/input.h"
#include "platform/user/window.h"
#include "setup/setup_dialog.h"
#include "support/paths.h"

namespace zem {
namespace {

namespace fs = std::filesystem;
using Names = std::set<std::string>;
using test::BuildPath;
using test::ReadFile;
using test::WriteFile;

class SetupTest : public testing::Test {
 protected:
  SetupTest() {
    StartDesktop(host_);
    fs::create_directory("disk");
    for (const std::string name :
         {"ZEMWIN.EXE", "ZEMWIN7.EXE", "ZEMWIN3.EXE", "ZEMWIN37.EXE", "ZEMWRO.EXE", "DEFAULT.ICO",
          "ZEM00RUN.DLL", "ZEM07RUN.DLL", "ZEM03RUN.DLL", "ZEM37RUN.DLL"}) {
      // Each file contains its own name, so a test can tell which one was copied even if it was
      // renamed.
      WriteFile("disk/" + name, "all of " + name);
    }
  }

  // The desktop uses host_, so it is stopped here, before the members are destroyed.
  ~SetupTest() override { StopDesktop(); }

  bool Install(const std::string& source = "disk") { return RunSetup(DosPathOf(source)); }

  // Queues a check and then the key that answers the box. The check waits until the input before
  // it has been dealt with; the box's first child is its icon and the next one the text.
  void ExpectBox(const std::string& text, int key) {
    host_.WhenIdle([text] {
      const WindowHandle icon = GetWindow(GetActiveWindow(), GW_CHILD);
      EXPECT_EQ(GetWindowText(GetActiveWindow()), "ZEM-Basic Install");
      EXPECT_EQ(GetWindowText(GetWindow(icon, GW_HWNDNEXT)), text);
    });
    host_.Press(key);
  }

  void ExpectMissing(const std::string& name, int key) {
    ExpectBox("Kann Datei " + name + " nicht lesen!\nBitte die entsprechende Diskette einlegen.",
              key);
  }

  static Names NamesIn(const fs::path& folder) {
    Names names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
  }

  const fs::path windows_ = *HostPathOf(WindowsDirectory());
  HeadlessHost host_;
};

TEST_F(SetupTest, InstallsWhatFitsTheMachine) {
  const std::tuple<ProcessorModel, bool, std::string, std::string> machines[] = {
      {ProcessorModel::I80286, false, "ZEMWIN.EXE", "ZEM00RUN.DLL"},
      {ProcessorModel::I80286, true, "ZEMWIN7.EXE", "ZEM07RUN.DLL"},
      {ProcessorModel::I80386, false, "ZEMWIN3.EXE", "ZEM03RUN.DLL"},
      {ProcessorModel::I80486, true, "ZEMWIN37.EXE", "ZEM37RUN.DLL"},
  };
  const fs::path target = windows_ / "ZEMWIN";
  for (const auto& [processor, hasCoprocessor, interpreter, library] : machines) {
    SetProcessor(processor, hasCoprocessor);
    // Return accepts the suggested folder, ZEMWIN below the Windows directory.
    host_.Press(VK_RETURN);
    EXPECT_TRUE(Install());
    EXPECT_EQ(NamesIn(target), (Names{interpreter, "ZEMWRO.EXE", "DEFAULT.ICO"}));
    // Whichever library suits the machine, it is installed under one fixed name, so its contents
    // have to show which it was.
    EXPECT_EQ(ReadFile(windows_ / "ZEMRUN10.DLL"), "all of " + library);
    EXPECT_EQ(access((target / interpreter).c_str(), X_OK), 0);
    // Otherwise the next machine would find this one's interpreter in the list of names.
    fs::remove_all(target);
  }
}

TEST_F(SetupTest, MakesOnlyOneLevelOfDirectory) {
  // The folder "two" does not exist, so "levels" cannot be made inside it. After the message
  // Alt+F4 gives up, and nothing may have been copied by then.
  host_.Type("two\\levels\n");
  ExpectBox("Kann Directory nicht anlegen", VK_RETURN);
  host_.Press(VK_F4, kAltKey);
  EXPECT_FALSE(Install());
  EXPECT_FALSE(fs::exists(windows_ / "ZEMRUN10.DLL"));
}

TEST_F(SetupTest, AsksForTheDisketteUntilItComesOrIsGivenUp) {
  fs::remove("disk/ZEMWIN37.EXE");
  fs::remove("disk/ZEMWRO.EXE");
  host_.Type("new\n");
  // The first Return finds the file still missing and the question comes again. The file is put
  // there before the second Return, so that attempt succeeds.
  ExpectMissing("ZEMWIN37.EXE", VK_RETURN);
  host_.WhenIdle([] { WriteFile("disk/ZEMWIN37.EXE", "late"); });
  host_.Press(VK_RETURN);
  // Escape skips this one file; the icon is still copied and the installation counts as done.
  ExpectMissing("ZEMWRO.EXE", VK_ESCAPE);
  EXPECT_TRUE(Install());
  EXPECT_EQ(NamesIn("new"), (Names{"ZEMWIN37.EXE", "DEFAULT.ICO"}));
}

TEST_F(SetupTest, AFailedWriteIsReportedAndSparesTheEarlierFile) {
  fs::create_directory("old");
  WriteFile("old/ZEMWIN37.EXE", "earlier");
  // No line feed yet: the failure must be armed after the typing and before the Return that starts
  // the copying.
  host_.Type("old");
  // Behind the operations that read the source and open the new file.
  host_.WhenIdle([] { FailFileOperationAfter(5); });
  host_.Press(VK_RETURN);
  ExpectBox("Kann Datei " + DosPathOf("old/ZEMWIN37.EXE") + "\nnicht erzeugen!", VK_ESCAPE);
  EXPECT_TRUE(Install());
  EXPECT_EQ(ReadFile("old/ZEMWIN37.EXE"), "earlier");
  // The exact list also shows that no half-written file was left behind.
  EXPECT_EQ(NamesIn("old"), (Names{"ZEMWIN37.EXE", "ZEMWRO.EXE", "DEFAULT.ICO"}));
}

TEST_F(SetupTest, LeavesAFileAloneThatIsItsOwnDestination) {
  // A second name for the same file: if the installer replaced the original with a copy, the two
  // would no longer be equivalent.
  fs::create_hard_link("disk/ZEMWIN37.EXE", "witness");
  host_.Type("disk\n");
  EXPECT_TRUE(Install());
  EXPECT_TRUE(fs::equivalent("disk/ZEMWIN37.EXE", "witness"));
}

TEST_F(SetupTest, AnInstalledInterpreterStarts) {
  host_.Type("new\n");
  // The diskette folder lacks these two files, and the interpreter has to start without them.
  ExpectMissing("ZEM37RUN.DLL", VK_ESCAPE);
  ExpectMissing("ZEMWRO.EXE", VK_ESCAPE);
  EXPECT_TRUE(Install(BuildPath("diskette")));
  EXPECT_EQ(ReadFile("new/DEFAULT.ICO"), ReadFile(BuildPath("bin/DEFAULT.ICO")));
  // It gets as far as looking for a display, which tests do not have.
  EXPECT_NE(std::system("new/ZEMWIN37.EXE 2>complaint"), 0);
  EXPECT_NE(ReadFile("complaint").find("display"), std::string::npos);
}

}  // namespace
}  // namespace zem
