// Plays the examples that have windows, menus and dialogs.

#include "platform/user/dialogs/dialog.h"
#include "program_fixture.h"
#include "runtime/console.h"

namespace zem::test {
namespace {

class Example : public ProgramTest, private Console {
 protected:
  /// What it prints, and the error that ends it.
  std::string Play(const std::string& name) {
    gConsole = this;
    const std::string error = Run(ReadFile(SourcePath("examples/" + name)));
    EXPECT_TRUE(host.IsScriptDone());
    return printed_ + error;
  }

  void ThenType(const std::string& text) {
    Then([=, this] { host.Type(text); });
  }

  void ThenChoose(char menu, const std::string& item) {
    Then([=, this] { host.Press(menu, kAltKey); });
    ThenType(item);
  }

 private:
  void Write(std::string_view text) override { printed_ += text; }
  uint8_t WaitForKey() override { return 0; }
  TypedLine EditLine(std::string_view, size_t) override { return {}; }
  void Beep() override {}

  std::string printed_;
};

TEST_F(Example, PizzaOrder) {
  ThenType("\n");  // Without a name: an alert, after which the field has the keyboard again.
  ThenType("\n");
  ThenType("Ann\ts");
  Then([&] { ClickOn(GetDlgItem(GetActiveWindow(), 32)); });
  ThenType("c\t\t\n");
  ThenType("y");
  EXPECT_EQ(Play("pizza_order.lst"), "On its way: a large Salami, extra cheese for Ann\r\n");
}

TEST_F(Example, Notepad) {
  WriteFile("old.txt", "Dear diary");
  ThenChoose('F', "o");
  ThenType("old.txt\n");
  ThenChoose('W', "t");
  Then([&] { host.Press(VK_END); });
  ThenType(",\nit works.");
  ThenChoose('F', "s");
  ThenType("\n");
  Then([&] { host.Press(VK_F4, kControlKey); });
  Then([&] {
    EXPECT_TRUE(gProgramWindows[2].handle);
    EXPECT_FALSE(gProgramWindows[3].handle);
  });
  ThenChoose('F', "x");
  EXPECT_EQ(Play("notepad.lst"), "");
  EXPECT_EQ(ReadFile("NOTE.TXT"), "Dear diary,\r\nit works.");
}

TEST_F(Example, Snake) {
  const auto cell = [&](int column, int row) {
    return SeenAt(gCurrentHwnd, {column * 16 + 8, row * 16 + 8});
  };
  host.Delay(300);  // Two steps to the right.
  host.Press(VK_UP);
  host.Delay(5000);
  Then([&] { EXPECT_EQ(cell(6, 0), Rgb(0, 128, 0)); });
  ThenType("q");
  EXPECT_TRUE(Play("snake.lst").starts_with("Your best game: "));
}

}  // namespace
}  // namespace zem::test
