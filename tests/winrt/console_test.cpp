#include "platform/user/caret.h"
#include "program_fixture.h"

namespace zem::test {
namespace {

class WindowConsole : public ProgramTest {};

TEST_F(WindowConsole, MovesTheTextCursor) {
  const std::pair<std::string, Point> cases[] = {
      {"PRINT \"abc\";", {24, 0}},
      {"PRINT \"abc\"", {0, 16}},
      {"PRINT \"abc\"+CHR$(10)+\"d\";", {8, 0}},
      {"PRINT \"abc\"+CHR$(13)+\"d\";", {8, 16}},
      {"PRINT SPACE$(25);", {200, 0}},
      {"PRINT SPACE$(53);", {24, 32}},
      {"PRINT SPACE$(30)+CHR$(13);", {0, 16}},
      {"WRAP OFF\nPRINT SPACE$(30);", {240, 0}},
      {"WRAP OFF\nPRINT SPACE$(30);\nWRAP ON\nPRINT \"ab\";", {16, 16}},
      {"SIZEW 1,5,66\nPRINT \"abc\";", {8, 32}},
      {"PRINT SPACE$(1001);", {8, 48}},
      {"PRINT \"abc\"\nCLS", {0, 0}},
  };
  for (const auto& [lines, cursor] : cases) {
    EXPECT_EQ(Run(kSmallWindow + lines), "");
    EXPECT_EQ(CurrentWindow().textCursor.x, cursor.x) << lines;
    EXPECT_EQ(CurrentWindow().textCursor.y, cursor.y) << lines;
  }
}

TEST_F(WindowConsole, ScrollsByOneLineAndUncoversTheBackground) {
  Run(kSmallWindow + "PRINT \"MMMMMM\"\nPRINT \"M\"\nPRINT\nPRINT \"MMM\"");
  EXPECT_NEAR(InkIn({0, 0, 200, 16}).right, 8, 1);
  EXPECT_NEAR(InkIn({0, 32, 200, 48}).right, 24, 1);
  EXPECT_TRUE(InkIn({0, 48, 200, 64}).IsEmpty());

  Run(kSmallWindow + "CLS 249\nPRINT STRING$(9,13);");
  EXPECT_EQ(SeenAt(gCurrentHwnd, {100, 60}), Rgb(255, 0, 0));
}

TEST_F(WindowConsole, EditsALine) {
  host.Type("bxd");
  for (const int key : {VK_DELETE, VK_LEFT, VK_BACK}) host.Press(key);
  host.Type("c");
  host.Press(VK_HOME);
  host.Type("a");
  host.Press(VK_DELETE);
  host.Press(VK_INSERT);
  host.Type("C");
  Then([&] {
    EXPECT_EQ(GetCaretPos(), Point(16, 0));
    EXPECT_NEAR(InkIn({0, 0, 200, 16}).right, 24, 1);
  });
  host.Press(VK_END);
  host.Type("efgh\n");
  EXPECT_EQ(Result(kSmallWindow + "FORM INPUT 5,a$\nPRINT #1,a$;"), "aCdef");
  EXPECT_EQ(CurrentWindow().textCursor, Point(0, 16));
}

TEST_F(WindowConsole, ALongLineOnTheLastRowScrollsOnlyOnce) {
  host.Type(std::string(30, 'x'));
  Then([&] {
    EXPECT_EQ(GetCaretPos(), Point(40, 48));
    EXPECT_TRUE(InkIn({0, 0, 200, 32}).IsEmpty());
  });
  host.Type("\n");
  EXPECT_EQ(Result(kSmallWindow + "PRINT STRING$(3,13);\nLINE INPUT a$\nPRINT #1,LEN(a$);"), "30");
}

TEST_F(WindowConsole, AKeyWaitServesTheMouseButKeepsPicturesAndMessages) {
  Then([&] { host.Drag({200, 108}, {250, 158}); });
  Then([&] {
    EXPECT_EQ(GetWindowRect(gCurrentHwnd).TopLeft(), Point(150, 150));
    EXPECT_EQ(SeenAt(gCurrentHwnd, {5, 5}), Rgb(0, 0, 0));
    PostMessage(gCurrentHwnd, WM_USER, 7, 0);
    host.Type("k");
  });
  EXPECT_EQ(Result("OPENW #1,100,100,300,200,-1\nCLS 249\nPLOT 5,5\n"
                   "KEYGET k%\nGETEVENT\nPRINT #1,CHR$(k% AND 255)'MENU(12);"),
            "k 7");
}

}  // namespace
}  // namespace zem::test
