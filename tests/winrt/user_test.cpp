// Programs before a user with a mouse and a Break key.

#include "platform/base/application_exit.h"
#include "platform/base/far_memory.h"
#include "platform/gdi/objects.h"
#include "platform/user/dialogs/dialog.h"
#include "platform/user/painting.h"
#include "platform/user/window_position.h"
#include "program_fixture.h"

namespace zem::test {
namespace {

class ProgramUser : public ProgramTest {};

const std::string kWaits[] = {
    "INPUT a$",
    "INPUT a",
    "PRINT\na$=INPUT$(1)",
    "KEYGET k%",
    "DO\nGETEVENT\nLOOP",
    "DO\nSLEEP\nLOOP",
    "ALERT 1,\"?\",1,\"Ok\",a%",
    "MESSAGE \"?\",\"\",MB_YESNO,a%",
    "FILESELECT \"*.*\",\"\",f$",
    "a%=POPUP(\"a|b\",0,0,2)",
    "RUBBERBOX 1,1,0,0,w%,h%",
    "DRAGBOX 1,1,9,9,x%,y%",
};

TEST_F(ProgramUser, BreakGetsThroughEveryWait) {
  for (const std::string& wait : kWaits) {
    Then([&] { host.PressBreak(); });
    EXPECT_EQ(Result("OPENW #1\n" + wait + "\nPRINT #1,\"on\";"), "error -128") << wait;
    EXPECT_EQ(GetActiveWindow(), gCurrentHwnd) << wait;
    EXPECT_FALSE(GetCapture()) << wait;
  }
}

TEST_F(ProgramUser, ClosingTheApplicationGetsThroughEveryWait) {
  SetCloseHandler([] { throw ApplicationExit{0}; });
  for (const std::string& wait : kWaits) {
    Then([&] { host.RequestClose(); });
    EXPECT_THROW(Run("OPENW #1\n" + wait), ApplicationExit) << wait;
    ResetRunTimeState();
    EXPECT_FALSE(GetTopWindow({})) << wait;
  }
}

TEST_F(ProgramUser, AWaitGoesOnUnderOnBreakCont) {
  Then([&] { host.PressBreak(); });
  Then([&] { host.Type("\n"); });
  EXPECT_EQ(Result("ON BREAK CONT\nPRINT #1,ALERT(0,\"?\",2,\"a|b\");"), "2");
}

TEST_F(ProgramUser, ControlsShowWhileTheProgramWaitsForAKeyAndItsRedrawIsKept) {
  Rect ink;
  Then([&] {
    ink = InkIn({0, 0, 200, 64});
    host.Type("a");
  });
  EXPECT_EQ(Result(kSmallWindow + R"(CONTROL "",1,"static",SS_BLACKRECT,10,20,30,40
    KEYGET k%
    REPEAT
      GETEVENT
    UNTIL MENU(1)>1
    PRINT #1,MENU(1);)"),
            "21");
  EXPECT_EQ(ink, Rect::At(10, 20, 30, 40));
}

TEST_F(ProgramUser, APictureOnAColouredBackgroundOutlastsTheRun) {
  Run(kSmallWindow + "CLS 0\nRGBCOLOR RGB(255,255,255)\nPBOX 0,0,99,99");
  SetWindowPos(gCurrentHwnd, {}, 0, 0, 302, 66, SWP_NOMOVE);
  UpdateWindow(gCurrentHwnd);
  EXPECT_EQ(InkIn({0, 0, 300, 64}), Rect(100, 0, 300, 64));
}

TEST_F(ProgramUser, OnlyCharactersChangeTheKeyEntry) {
  Then([&] { host.Type("a"); });
  Then([&] { host.Press(VK_F2); });
  EXPECT_EQ(Result(kSmallWindow + R"(REPEAT
      GETEVENT
      IF MENU(1)=1 THEN PRINT #1,HEX$(MENU(5))'
    UNTIL MENU(12)=VK_F2)"),
            "0 1E61 1E61 ");
}

TEST_F(ProgramUser, TheMouseMakesEventsAndCanBePolled) {
  Then([&] { host.ButtonDown({130, 120}, MouseButton::Right); });
  Then([&] { host.ButtonUp({140, 125}, MouseButton::Right); });
  EXPECT_EQ(Result(kSmallWindow + R"(REPEAT
      GETEVENT
    UNTIL MENU(1)=3
    PRINT #1,MENU(2)'MENU(3)'MENU(4)'MENU(7)'MOUSEX'MOUSEY'
    REPEAT
      PAUSE 1
      MOUSE x%,y%,k%
    UNTIL k%=0
    PRINT #1,x%'y%;)"),
            "130 120 2 1 30 20 40 25");
}

TEST_F(ProgramUser, BoxesFollowTheMouseWithinTheirLimitsAndLeaveNoTrace) {
  const std::tuple<std::string, Point, std::string> cases[] = {
      {"RUBBERBOX 10,10,0,0", {150, 140}, "41 31"},
      {"RUBBERBOX 10,10,20,30", {101, 101}, "21 31"},
      {"RUBBERBOX 10,10,0,0", {900, 700}, "190 54"},
      {"DRAGBOX 10,10,20,20", {150, 130}, "50 30"},
      {"DRAGBOX 10,10,20,20,5,6,100,50", {0, 0}, "5 6"},
      {"DRAGBOX 10,10,20,20,5,6,100,50", {900, 700}, "80 30"},
  };
  for (const auto& [statement, target, expected] : cases) {
    Then([&] { host.ButtonDown({120, 120}); });
    host.MoveMouse(target);
    Then([&] { EXPECT_FALSE(InkIn({0, 0, 200, 64}).IsEmpty()); });
    host.ButtonUp(target);
    EXPECT_EQ(Result(kSmallWindow + statement + ",a%,b%\nPRINT #1,a%'b%;"), expected) << statement;
    EXPECT_TRUE(InkIn({0, 0, 200, 64}).IsEmpty()) << statement;
  }
}

TEST_F(ProgramUser, AClickReportsItsDialogAndControl) {
  Then([&] { ClickOn(GetDlgItem(GetActiveWindow(), 17)); });
  EXPECT_EQ(Result(R"(DIALOG #4,50,50,200,100,"Box"
      CHECKBOX "c",17,10,10,80,20,BS_AUTOCHECKBOX
    ENDDIALOG
    SHOWDIALOG 4
    REPEAT
      GETEVENT
    UNTIL MENU(1)=30
    PRINT #1,MENU(0)'MENU(5)'MENU(6)'CHECK?(4,17);)"),
            "17 4 17 1");
}

TEST_F(ProgramUser, AnAlertHasEightButtonsAtMostAndStaysInFront) {
  Then([&] { host.Click({110, 110}); });
  Then([&] {
    const WindowHandle text = GetWindow(GetActiveWindow(), GW_CHILD);
    EXPECT_EQ(GetWindowText(text), "a|b\r\nc\r\n");
    ClickOn(GetWindow(text, GW_HWNDLAST));
  });
  EXPECT_EQ(Result(kSmallWindow + R"(PRINT #1,ALERT(3,"a\|b|c",0,"1|2|3|4|5|6|7|8|9");)"), "8");
}

TEST_F(ProgramUser, TheFileSelectorWalksThroughDirectoriesAndComesBack) {
  std::filesystem::create_directory("my texts");
  WriteFile("my texts/one.txt", "");
  WriteFile("my texts/two.lst", "");
  const auto doubleClickRow = [&](int list, int row) {
    Then([=, this] {
      host.DoubleClick(OnScreen(GetDlgItem(GetActiveWindow(), list), {9, 8 + 16 * row}));
    });
  };
  doubleClickRow(404, 1);
  Then([&] { host.Press('N', kAltKey); });
  host.Type("*.lst\n");
  doubleClickRow(407, 0);
  Then([&] { host.Press(VK_ESCAPE); });
  EXPECT_EQ(Result(R"(FILESELECT "*.txt","",f$
    PRINT #1,RIGHT$(f$,17)'LEFT$(f$,3)'EXIST(f$)'EXIST("my texts\one.txt")'
    FILESELECT #"Title","*.txt","x",f$
    PRINT #1,LEN(f$);)"),
            "\\MY TEXTS\\TWO.LST C:\\ -1 -1 0");
}

TEST_F(ProgramUser, WindowsOutlastTheRunUntilTheUserClosesThem) {
  Run("OPENW #1\nOPENW #2\nPRINT \"M\"");
  EXPECT_FALSE(InkIn({0, 0, 20, 16}).IsEmpty());
  host.Press(VK_F4, kAltKey);
  Pump();
  EXPECT_FALSE(gProgramWindows[2].handle);
  EXPECT_EQ(gCurrentWindow, 1U);
}

TEST_F(ProgramUser, ManyRunsLeaveHandlesAndMemoryLevel) {
  const auto runAndCount = [] {
    EXPECT_EQ(Run(R"(DIM m$(3)
      m$(0)="Title"
      OPENW #1,0,0,90,90,-1
      MENU m$()
      MENU m$()
      CLS 3
      PRINT "text"
      PARENTW #2,0,0,90,90,WS_VISIBLE
      CHILDW #3,2
      DIALOG #1,0,0,90,90,"d",0,12,"Helv"
        EDITTEXT "e",1,0,0,50,20
      ENDDIALOG
      CLIPCOPY V:m$(0),5
      CLIPPASTE a%,n%)"),
              "");
    return std::pair(CountGdiObjects(), CountBlocks());
  };
  runAndCount();
  const auto level = runAndCount();
  for (int run = 0; run < 1000; ++run) ASSERT_EQ(runAndCount(), level) << run;
}

}  // namespace
}  // namespace zem::test
