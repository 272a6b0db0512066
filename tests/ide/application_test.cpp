/*
 * Drives the whole application with scripts and checks its shell: quitting, window position,
 * language, settings and the buttons in the status bar. Settings that a test needs are written
 * before the application starts. Start and Play run it step by step, while a test that calls
 * AppMain must queue its script first, because that call returns only when the application ends.
 */
#include "editor_fixture.h"
#include "platform/kernel/task.h"
#include "platform/user/dialogs/dialog.h"
#include "platform/user/input.h"
#include "platform/user/menus/menu.h"
#include "platform/user/window.h"
#include "platform/user/window_position.h"
#include "program/listing_writer.h"

namespace zem::test {
namespace {

using Shell = EditorTest;

TEST(Variants, RefuseAMachineThatLacksWhatTheyNeed) {
  // In the third case the machine lacks both parts and the complaint is about the CPU, so the
  // processor has to be checked before the coprocessor.
  const std::tuple<Variant, ProcessorModel, bool, const char*> cases[] = {
      {Variant::Zemwin3, ProcessorModel::I80286, true, "No 386 or 486 CPU"},
      {Variant::Zemwin7, ProcessorModel::I80486, false, "No 80x87 Coprocessor"},
      {Variant::Zemwin37, ProcessorModel::I80286, false, "No 386 or 486 CPU"},
      {Variant::Zemwin37, ProcessorModel::I80386, false, "No 80x87 Coprocessor"},
  };
  for (const auto& [variant, processor, hasCoprocessor, complaint] : cases) {
    SetProcessor(processor, hasCoprocessor);
    HeadlessHost host;
    std::string box;
    // The texts must be taken while the box is open; Enter then closes it and lets AppMain return.
    host.WhenIdle([&box] { box = ActiveTexts(); });
    host.Type("\n");
    EXPECT_EQ(ide::Application(host, variant).AppMain("", SW_SHOWNORMAL), 0);
    EXPECT_THAT(box, testing::HasSubstr(complaint));
  }
}

TEST_F(Shell, InfoNamesTheVariant) {
  Start();
  // ActiveTexts puts '|' between texts, so "286|" matches only if the version ends there. A plain
  // "286" would also be found in "286 + 287".
  const std::pair<Variant, std::string> cases[] = {{Variant::Zemwin, "286|"},
                                                   {Variant::Zemwin3, "386|"},
                                                   {Variant::Zemwin7, "286 + 287"},
                                                   {Variant::Zemwin37, "386 + 387"}};
  for (const auto& [variant, version] : cases) {
    gVariant = variant;
    Play("{Alt+A}{?Version " + version + "}\n");
  }
}

TEST_F(Shell, QuitAsksFirst) {
  Start();
  // Enter must leave the application running here, since Play fails on an exit.
  Play("'one line is not worth saving\n{Shift+F3}{?verlassen}\n");
  Play("'2{Shift+F3}{?erst sichern}{Esc}");
  Play("\n{Ctrl+K}d{?erst sichern}y{?Programm speichern}{Esc}{?erst sichern}{Esc}");
  Play("{Alt+F}s'typed{Alt+F}x{?erst sichern}{Esc}");
  EXPECT_EQ(PlayToExit("{Alt+F4}{?erst sichern}n"), 0);
}

TEST_F(Shell, QuitsWhileMinimisedAtStartUp) {
  WriteSettings("SavePos=1");
  Script("{Close}{?verlassen}y");
  EXPECT_EQ(application.AppMain("", SW_SHOWMINIMIZED), 0);
  EXPECT_EQ(Setting("Wleft"), "(none)");
}

TEST_F(Shell, KeepsItsPositionAndStaysOnTheScreen) {
  WriteSettings("SavePos=1\nWleft=3000\nWright=4000\nWtop=20\nWbottom=400");
  Script("{Close}y");
  application.AppMain("", SW_SHOWNORMAL);
  // The left edge is drawn back from 3000 to 824 and the right one from 4000 to 1024, which leaves
  // a width of 200 instead of 1000. The bottom fits and stays at 400.
  EXPECT_EQ(Setting("Wleft") + " " + Setting("Wright") + " " + Setting("Wbottom"), "824 1024 400");
}

TEST_F(Shell, FollowsTheHostsWindowUntilItIsMoved) {
  Start();
  const WindowHandle window = TheEditor().Window();
  for (const Point screen : {Point(640, 480), Point(1600, 1000)}) {
    host.Resize(screen);
    Play();
    // On the screen 640 pixels wide this accepts a right edge from 620 to 640: it may stop short
    // of the screen's edge but not pass it.
    EXPECT_NEAR(GetWindowRect(window).right, screen.x - 10, 10);
    EXPECT_NEAR(GetWindowRect(window).bottom, screen.y - 10, 10);
  }
  MoveWindow(window, 10, 10, 400, 300, true);
  host.Resize({800, 600});
  Play();
  EXPECT_EQ(GetWindowRect(window), Rect::At(10, 10, 400, 300));

  // Larger than a screen that shrinks, it is made to fit, and its status bar lies along the
  // screen's bottom.
  MoveWindow(window, 250, 150, 760, 607, true);
  host.Resize({700, 280});
  Play();
  EXPECT_EQ(GetWindowRect(window), Rect::At(0, 0, 700, 280));
  EXPECT_EQ(GetParent(WindowFromPoint({350, 270})), window);
}

TEST_F(Shell, SpeaksGerman) {
  WriteSettings("Sprache=3");
  StartWith("'a\n'b");
  Play("{Ctrl+V}{Ctrl+K}{Ctrl+B}{Alt+B}l{Alt+L}{?Finde}{Esc}{Alt+C}{?Konfiguration}{Esc}");
  EXPECT_EQ(Program(), "'b|");
  EXPECT_EQ(MenuItemText(GetMenu(TheEditor().Window()), 24, MF_BYCOMMAND), "&Ersetzen");
}

TEST_F(Shell, ConfigUsesSavesOrForgets) {
  Start();
  // This only queues its steps. They run in the Play that follows, whose Escape or Enter decides
  // whether the changes are dropped or used.
  const auto change = [this] {
    Script("{Alt+C}");
    host.WhenIdle([this] {
      const WindowHandle dialog = GetActiveWindow();
      for (const int box : {53, 411}) CheckDlgButton(dialog, box, 1);
      SetDlgItemText(dialog, 412, "5");
      SetDlgItemText(dialog, 17, "200");
      Script("{Alt+C}{Down}");
      host.Click(GetWindowRect(GetDlgItem(dialog, 18)).TopLeft() + Point(20, 5));
    });
  };
  change();
  Play("{Esc}");
  EXPECT_EQ(gPrintSettings.pageLength, 66);
  EXPECT_EQ(host.PixelAt(RowPoint(5, 100)), Rgb(255, 255, 255));

  change();
  Play("\n");
  EXPECT_EQ(gPrintSettings.pageLength, 0);
  EXPECT_EQ(host.PixelAt(RowPoint(5, 100)), Rgb(128, 0, 0));
  EXPECT_EQ(Setting("PageLen"), "(none)");

  Play("{Alt+N}c{Alt+C}{Alt+S}");
  // AutoTime is written as a signed byte: 200 - 256 gives -56, and loading must turn that into 200
  // again. BackColor has red first, so 800000 is the Rgb(128, 0, 0) seen above.
  const std::pair<const char*, const char*> written[] = {
      {"PageLen", "0"}, {"FormFeed", "0"}, {"Sprache", "1"},        {"AutoTime", "-56"},
      {"MyFont", "0"},  {"MakeBak", "1"},  {"BackColor", "800000"}, {"BlockColor", "ffff00"}};
  for (const auto& [key, value] : written) EXPECT_EQ(Setting(key), value) << key;

  // Resetting the settings in memory first proves that the values below come from the file.
  ide::gSettings = {};
  ide::LoadSettings();
  EXPECT_EQ(ide::gSettings.autoSaveMinutes, 200);
  EXPECT_TRUE(ide::gSettings.german);
}

TEST_F(Shell, AsksAboutNewNames) {
  WriteSettings("NewCheck=1");
  Start();
  Play("abc=1\n{?Neue}n");
  EXPECT_EQ(Program(), "");
  // Enter asks again about the refused name. Once it is accepted, abc=2 must raise no question, or
  // Play would end with a box open.
  Play("\n{?abc}yabc=2\n");
  EXPECT_EQ(Program(), "abc=1|abc=2|");
}

TEST_F(Shell, PanesAreButtons) {
  StartWith("'a\n'b");
  const int bottom = GetClientRect(TheEditor().Window()).Height() / 16 - 1;
  const Point messagePane = RowPoint(bottom, 300) + Point(0, 4);
  host.Click(messagePane);
  // The typed ' changes the program, so the next click on the same pane offers to save instead of
  // to load.
  Play("{?Programm laden}{Esc}'{Down}");
  host.Click(messagePane);
  Play("{?Programm speichern}{Esc}");
  host.Click(messagePane - Point(280, 0));
  Play("{?Goto:}0\n{End}x");
  EXPECT_EQ(EditLine(), "''ax");
}

}  // namespace
}  // namespace zem::test
