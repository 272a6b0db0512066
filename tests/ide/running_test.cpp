#include "editor_fixture.h"
#include "platform/user/frames/frame.h"
#include "platform/user/input.h"
#include "platform/user/menus/menu.h"
#include "platform/user/window.h"
#include "platform/user/window_position.h"
#include "platform/user/windows/window_tree.h"
#include "winrt/program_windows.h"

namespace zem::test {
namespace {

class Running : public EditorTest {
 protected:
  bool IsMenuBarEnabled() {
    return !(GetMenuState(GetMenu(TheEditor().Window()), 0, MF_BYPOSITION) & MF_GRAYED);
  }

  Point CloseBoxPoint() {
    const WindowHandle window = TheEditor().Window();
    const Rect outer = GetWindowRect(window);
    const Rect box =
        user::LayOutFrame(*user::WindowOf(window), outer).closeBox.Moved(outer.TopLeft());
    return {(box.left + box.right) / 2, (box.top + box.bottom) / 2};
  }

  int DarkPixelsIn(WindowHandle window, Rect area) {
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
      for (int x = area.left; x < area.right; ++x) {
        Point point(x, y);
        ClientToScreen(window, point);
        count += WindowFromPoint(point) == window && host.PixelAt(point) == Rgb(0, 0, 0);
      }
    }
    return count;
  }
};

TEST_F(Running, OutputStaysInSightWhenTheEditorIsBack) {
  Start();
  Play("pr \"hello\"{Alt+R}");
  EXPECT_GT(DarkPixelsIn(gCurrentHwnd, {0, 0, 60, 16}), 30);
  EXPECT_EQ(GetFocus(), TheEditor().Window());
  EXPECT_TRUE(IsMenuBarEnabled());

  const WindowHandle output = gCurrentHwnd;
  Play("{Alt+F}c");
  EXPECT_FALSE(IsWindow(output));
}

TEST_F(Running, AWindowThatTheEditorWouldHideStaysWithinReach) {
  StartWith("OPENW #1,300,300,200,200,$30\nPRINT \"hello\"\nOPENW #2,20,400,200,200,$30");
  Play("{Ctrl+F10}");
  EXPECT_GT(DarkPixelsIn(gProgramWindows[1].handle, {0, 0, 60, 16}), 30);
  EXPECT_EQ(GetWindowRect(gProgramWindows[2].handle).TopLeft(), Point(20, 400));
  EXPECT_EQ(GetFocus(), TheEditor().Window());
}

TEST_F(Running, AnErrorComesBackAtItsLine) {
  StartWith("@p\nPROCEDURE p\na=0\nb=1/a\nRETURN");
  Play("{Down}{F11}{Ctrl+F10}{?Division durch Null}\n");
  EXPECT_EQ(Position(), "3 0");
  EXPECT_EQ(ShownLine(1), "PROCEDURE p");
  EXPECT_EQ(StatusText(), "Division durch Null");
  EXPECT_EQ(gBookmarks.marks[7], 1);
  EXPECT_EQ(gBookmarks.marks[8], 3);
  EXPECT_TRUE(IsMenuBarEnabled());
  Play("{Up}");
  EXPECT_EQ(StatusText(), "NONAME.ZMB");
}

TEST_F(Running, AStructureErrorPreventsTheRun) {
  StartWith("OPEN \"o\",#1,\"ran\"\nNEXT i");
  for (const char* keys : {"{Alt+T}", "{Shift+F10}", "{Ctrl+F10}"}) {
    Play(std::string("{Ctrl+Home}") + keys);
    EXPECT_EQ(gCurrentLine, 1);
    EXPECT_THAT(StatusText(), testing::ContainsRegex("N(EXT|ext)"));
  }
  EXPECT_FALSE(std::filesystem::exists("ran"));
}

TEST_F(Running, AStructureErrorBeforeAnyMainLineIsAtItsLine) {
  const std::pair<const char*, int> cases[] = {
      {"PROCEDURE p\nPRINT 1", 1},
      {"PROCEDURE p\nRETURN\nPROCEDURE p\nRETURN", 3},
  };
  Start();
  for (const auto& [listing, line] : cases) {
    SetProgram(listing);
    Play("{Ctrl+End}{Alt+T}");
    EXPECT_EQ(gCurrentLine, line) << listing;
    EXPECT_THAT(EditLine(), testing::StartsWith("PROCEDURE")) << listing;
  }
}

TEST_F(Running, BreakAsksAndStops) {
  StartWith("a=1\nDO\nDELAY 100\nLOOP");
  Script("{Ctrl+F10}");
  host.WhenIdle([this] {
    EXPECT_FALSE(IsMenuBarEnabled());
    EXPECT_EQ(GetWindowText(TheEditor().Window()), "noname");
  });
  Script("{Break}{?Stop?}n");
  host.WhenIdle([this] { EXPECT_FALSE(TheEditor().IsEditing()); });
  Play("{Break}{?Stop?}y");
  EXPECT_EQ(StatusText(), "Stopped");
  EXPECT_GE(gCurrentLine, 2);
  EXPECT_EQ(GetWindowText(TheEditor().Window()), "ZEM-BASIC  noname");
}

TEST_F(Running, KeysGoToTheProgramAndNotIntoItsText) {
  StartWith("REPEAT\nSLEEP\nk$=INKEY$\nUNTIL LEN(k$)\nOPEN \"o\",#1,\"key\"\nPRINT #1,k$;");
  const std::string program = Program();
  Play("{Ctrl+F10}{?noname}q");
  EXPECT_EQ(ReadFile("key"), "q");
  Play("{Down}");
  EXPECT_EQ(Program(), program);
}

TEST_F(Running, NewAndChainChangeWhatTheEditorShows) {
  StartWith("'second\nb=2");
  Play("{Alt+F}asecond\n");
  SetProgram(NumberedLines(90) + "CHAIN \"second\"");
  Play("{Ctrl+End}{Ctrl+F10}");
  EXPECT_EQ(EditLine(), "'second");
  Play("{Down}{Down}NEW{Ctrl+F10}");
  EXPECT_EQ(Program(), "");
  EXPECT_EQ(EditLine(), "");
}

TEST_F(Running, TheEditorComesBackWhateverAProgramDoesToItsWindow) {
  StartWith(
      "w&=GetActiveWindow()\n~ShowWindow(w&,SW_HIDE)\n~EnableWindow(w&,0)\n"
      "~PostQuitMessage(0)\n~SetWindowLong(w&,GWL_WNDPROC,0)");
  Play("{Ctrl+F10}{Ctrl+End}'typed\n");
  EXPECT_EQ(ShownLine(5), "'typed");
  EXPECT_THAT(Program(), testing::Not(testing::HasSubstr("=>>")));
  EXPECT_TRUE(IsWindowVisible(TheEditor().Window()));
}

TEST_F(Running, IconizeAndRestore) {
  WriteSettings("Iconize=1");
  StartWith("a=1");
  Play("{Ctrl+F10}");
  EXPECT_TRUE(IsIconic(TheEditor().Window()));
  EXPECT_EQ(GetWindowText(TheEditor().Window()), "ZEM:noname");

  ShowWindow(TheEditor().Window(), SW_RESTORE);
  ide::gSettings.restore = true;
  Play("{Ctrl+F10}b");
  EXPECT_FALSE(IsIconic(TheEditor().Window()));
  EXPECT_EQ(EditLine(), "ba=1");
}

TEST_F(Running, DirectModeWorksOnWhatTheRunLeft) {
  StartWith("a=20\nPROCEDURE add(n)\na=a+n\nRETURN");
  Play(
      "{Ctrl+F10}{End}{Back}1{F4}{?Direct Mode}"
      "@add(1)\n{Up}\n"
      "FOR i=1 TO 2\n{?Nicht im Direktmodus erlaubt}\n"
      "NEW\n{?Nicht im Direktmodus erlaubt}\n"
      "1+(\n{?Syntax Fehler}\n"
      "b=1/c\n{?Division durch Null}\n"
      "{Up}{Up}{Up}{Up}{Up}{Up}{Down}{Back}{Back}5)\n"
      "OPEN \"o\",#1,\"a\"\nPRINT #1,STR$(a);\nEDIT\n");
  // The first change of all has cleared the variables.
  EXPECT_EQ(ReadFile("a"), "7");
  Play("{Ctrl+F10}{F4}OPEN \"o\",#1,\"a\"\nPRINT #1,STR$(a);\n\n");
  EXPECT_EQ(ReadFile("a"), "21");
  Play("{Ctrl+End}IF a{F4}@add(1)\n{?Struktur Fehler}\n{Alt+F4}");
  EXPECT_EQ(GetFocus(), TheEditor().Window());
}

TEST_F(Running, DirectModeCallsAProcedureOfAProgramWithoutMainLines) {
  StartWith("PROCEDURE greet\nOPEN \"o\",#1,\"a\"\nPRINT #1,\"hi\";\nCLOSE #1\nRETURN");
  Play("{F4}{?Direct Mode}greet\n{Alt+F4}");
  EXPECT_EQ(ReadFile("a"), "hi");
}

TEST_F(Running, ClosingTheHostDuringARunOffersToSave) {
  Start();
  EXPECT_EQ(PlayToExit("DO\nDELAY 100\nLOOP{Ctrl+F10}{?noname}"
                       "{Close}{?erst sichern}{Close}{Esc}{?noname}"
                       "{Close}{?erst sichern}y{?Programm speichern}busy\n"),
            0);
  EXPECT_TRUE(std::filesystem::exists("busy.ZMB"));
}

TEST_F(Running, TheCloseBoxEndsARunThatReadsNoMessages) {
  Start();
  const Point closeBox = CloseBoxPoint();
  // PAUSE waits without reading messages, and between its waits come Break polls.
  Script("DO\nPAUSE 1\nLOOP");
  for (const char* answer : {"{Esc}", "n"}) {
    Script("{Ctrl+F10}{?noname}");
    host.Click(closeBox);
    host.Delay(3000);
    Script("{?erst sichern}");
    host.WhenIdle([this] { EXPECT_EQ(StatusText(), "Stopped"); });
    Script(answer);
    if (answer[0] == '{') Play();
  }
  EXPECT_EQ(PlayToExit(""), 0);
}

}  // namespace
}  // namespace zem::test
