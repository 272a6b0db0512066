/*
 * Checks the editor's line editing, blocks, search, folding, scrolling and mouse by playing keys
 * and comparing the program, the cursor and the view afterwards. A line being typed is separate
 * from the program until the cursor leaves it, so many scripts end with a move such as {Up} or
 * {Down} to have it stored. EditLine shows the typed line, Program the stored ones. Lines and
 * columns count from 0.
 */
#include "compiler/name_table.h"
#include "editor_fixture.h"
#include "platform/user/caret.h"
#include "platform/user/controls/scroll_bar.h"
#include "platform/user/window_position.h"

namespace zem::test {
namespace {

// The program is given as Program() returns it, with '|' after each line, and the position as
// "line column".
struct Case {
  const char* keys;
  const char* program;
  const char* position;
};

class Editing : public EditorTest {
 protected:
  // The application starts once and the listing is loaded anew for each case. What belongs to the
  // editor and not to the program carries over, so the order of the cases can matter: a later
  // search may use the text that an earlier one left.
  void Check(std::string_view listing, std::initializer_list<Case> cases) {
    Start();
    for (const Case& test : cases) {
      SetProgram(listing);
      Play(test.keys);
      EXPECT_EQ(Program(), test.program) << test.keys;
      EXPECT_EQ(Position(), test.position) << test.keys;
    }
  }

  int ScrollRange() {
    int16_t minimum = 0;
    int16_t maximum = 0;
    GetScrollRange(TheEditor().Window(), SB_VERT, minimum, maximum);
    return maximum;
  }
};

TEST_F(Editing, StoresALineInItsNormalFormWhenTheCursorLeavesIt) {
  StartWith("a=1\nb=2");
  Play("{Down}{Right}{Up}");
  EXPECT_FALSE(gProgramModified);

  // The second line typed is still in the editor when Program() is first read, so it is missing
  // there. {Up} stores it, written out as PRINT and indented under the IF.
  Play("{Ctrl+End}if a\npr 1");
  EXPECT_EQ(Program(), "a=1|b=2|IF a|");
  Play("{Up}");
  EXPECT_EQ(Program(), "a=1|b=2|IF a|  PRINT 1|");
  EXPECT_TRUE(gProgramModified);
  // Mark 0 follows the editing: it now holds 3, the line just stored.
  EXPECT_EQ(gBookmarks.marks[0], 3);
}

TEST_F(Editing, HoldsTheCursorInALineThatDoesNotCompile) {
  StartWith("a=1");
  Play("{Down}b=1+)*2");
  // Whatever tries to leave the line must beep once, put the cursor on column 4, where the ) of
  // b=1+)*2 stands, and leave the text as typed.
  for (const char* leave : {"\n", "{Up}", "{Ctrl+F10}", "{F4}", "{Ctrl+K}b", "{Alt+F}s"}) {
    const int beeps = host.BeepCount();
    Play(leave);
    EXPECT_EQ(StatusText(), "Syntax Fehler") << leave;
    EXPECT_EQ(host.BeepCount(), beeps + 1) << leave;
    EXPECT_EQ(Position(), "1 4") << leave;
    EXPECT_EQ(EditLine(), "b=1+)*2");
  }
  Play("{Del}3\n");
  EXPECT_EQ(Program(), "a=1|b=1+3*2|");
  EXPECT_EQ(StatusText(), "NONAME.ZMB");
}

TEST_F(Editing, KeysWithinALine) {
  // In the first case {End} goes to column 7, {Left} to 6, and {Back} removes the e and stops at
  // 5. {Down} then ends at column 2, because the next line is only two characters long. In the
  // third, Ctrl+V switches to overwriting, so 12 replaces ab, and the second Ctrl+V switches back
  // before the 3.
  Check("'abcdef\n'x",
        {
            {"{End}{Left}{Back}{Down}", "'abcdf|'x|", "1 2"},
            {"{Right}{Del}{Del}1{Down}", "'1cdef|'x|", "1 2"},
            {"{Right}{Ctrl+V}12{Ins}{Ctrl+V}3{Up}", "'12 3cdef|'x|", "0 5"},
            {"{Tab}{Tab}{Right}{Ctrl+Tab}x{Up}", "'abcdef  x|'x|", "0 10"},
            {"{Tab}{Tab}{Shift+Right}", "'abcdef|'x|", "0 7"},
            {"{End}junk{Alt+Back}{Ctrl+Left}{Down}", "'abcdef|'x|", "1 0"},
            {"{Right}{Right}{Ctrl+P}{Down}{End}{Ctrl+O}{Ctrl+Q}o{Up}", "'a|'xbcdefbcdef|", "0 2"},
            {"   {Ctrl+Left}{Home}", "'abcdef|'x|", "0 3"},
        });
}

TEST_F(Editing, ALineHolds240Characters) {
  Start();
  // With 239 times a, the y is the 240th character and the z is refused.
  Play(std::string(239, 'a') + "yz");
  EXPECT_EQ(EditLine(), std::string(239, 'a') + "y");
  EXPECT_LT(GetCaretPos().x, GetClientRect(TheEditor().Window()).Width());
  Play("{Right}{Tab}");
  EXPECT_EQ(Position(), "0 240");
  // Inserting into a full line pushes its last character out: b and 239 times a remain, and the y
  // is gone.
  Play("{Ctrl+Left}b");
  EXPECT_EQ(EditLine(), "b" + std::string(239, 'a'));
}

TEST_F(Editing, OpensAndDeletesLines) {
  // In the third case the deleted line comes back with the x that had been typed but not yet
  // stored, now behind 'b. The last case ends past the last line, where Ctrl+Y has nothing to
  // delete.
  Check("'a\n'b", {
                      {"{Down}{Ctrl+N}'1\n'2\n\n", "'a|'1|'2||'b|", "4 0"},
                      {"{Ins}'1{Esc}\n", "'1|'a|'b|", "1 0"},
                      {"{End}x{Ctrl+Y}{Down}{Ctrl+U}\n", "'b|'ax|", "2 0"},
                      {"{Ctrl+Y}{Ctrl+N}{Ctrl+Del}{Alt+Ins}{Down}", "'a|'b|", "1 0"},
                      {"{Down}{Alt+Del}{Up}{Ctrl+U}{Down}", "'b|'a|'b|", "1 0"},
                      {"{Ctrl+Z}\n\n{Ctrl+Y}", "'a|'b|", "2 0"},
                  });
}

TEST_F(Editing, BookmarksFollowTheirLinesButForTheLast) {
  StartWith(NumberedLines(5));
  // Ctrl+N opens a line at 1. Mark 2 moves with its line from 2 to 3, mark 1 stays at 1, where the
  // new line now stands, and mark 9 keeps its 2. Deleting the first line then brings mark 2 back
  // to 2.
  Play("{Down}{Ctrl+K}1{Down}{Ctrl+K}2{Ctrl+K}9{Ctrl+Q}1{Ctrl+N}{Esc}{Ctrl+Q}2");
  EXPECT_EQ(EditLine(), "'2");
  EXPECT_EQ(gBookmarks.marks[1], 1);
  EXPECT_EQ(gBookmarks.marks[9], 2);
  Play("{Ctrl+Home}{Ctrl+Y}{Ctrl+Q}2");
  EXPECT_EQ(Position(), "2 0");
}

TEST_F(Editing, Blocks) {
  // Each script first marks the lines 1 and 2.
#define MARK "{Down}{Ctrl+B}{Down}{Ctrl+K}{Ctrl+K}"
  Check(NumberedLines(5),
        {
            {MARK "{Ctrl+K}c", "'0|'1|'2|'3|'4|", "2 0"},
            {MARK "{Down}{Ctrl+K}m", "'0|'1|'2|'3|'4|", "3 0"},
            {MARK "{Down}{Ctrl+K}c", "'0|'1|'2|'1|'2|'3|'4|", "3 0"},
            {MARK "{Ctrl+Home}{Ctrl+K}c{Ctrl+Q}b", "'1|'2|'0|'1|'2|'3|'4|", "3 0"},
            {MARK "{Ctrl+Home}{Ctrl+K}v{Ctrl+K}y", "'1|'2|'0|'3|'4|", "3 0"},
            {MARK "{Ctrl+End}{Alt+B}m", "'0|'3|'4|'1|'2|", "5 0"},
            {MARK "{Ctrl+End}{Ctrl+K}y{Ctrl+K}y", "'0|'3|'4|", "1 0"},
            {MARK "{Ctrl+K}h{Ctrl+K}y{Ctrl+Q}k", "'0|'1|'2|'3|'4|", "2 0"},
            {MARK "{Shift+Del}{Down}{Shift+Ins}", "'0|'3|'1|'2|'4|", "4 0"},
            {MARK "{End}x{Ctrl+Ins}{Ctrl+Home}{Shift+Ins}{Ctrl+Q}k", "'1|'2x|'0|'1|'2x|'3|'4|",
             "5 2"},
        });
#undef MARK
}

TEST_F(Editing, MovesAProcedureWithItsBody) {
  StartWith("a=1\nPROCEDURE p\nb=2\nRETURN\nPROCEDURE q\nRETURN");
  // F11 folds p, so marking its one visible line takes the body along. The move also leaves p
  // unfolded.
  Play("{Down}{F11}{Ctrl+B}{Ctrl+End}{Ctrl+K}m");
  EXPECT_EQ(Program(), "a=1|PROCEDURE q|RETURN|PROCEDURE p|  b=2|RETURN|");
  EXPECT_EQ(ProgramBlocks().size(), 3u);
}

TEST_F(Editing, KeepsALineThatNoLongerCompiles) {
  // Once its variable is shown with a suffix, the line is too long.
  std::string sum = "x=v";
  for (int i = 0; i < 74; ++i) sum += "+v";
  StartWith("'first\n" + sum + "\n'last");
  Play("{Ctrl+End}DEFINT \"v\"\n{Ctrl+Home}{Ctrl+B}{Down}{Ctrl+K}k");
  const std::string before = Program();
  // Move, copy and replace all have to give up at the long line, with the program as it was and
  // the cursor on that line, 1.
  for (const char* keys : {"{Ctrl+End}{Ctrl+K}m", "{Ctrl+End}{Ctrl+K}c",
                           "{Ctrl+Home}{Alt+E}x{Tab}y{Alt+A}{Alt+Back}"}) {
    Play(keys);
    EXPECT_EQ(Program(), before) << keys;
    EXPECT_EQ(gCurrentLine, 1) << keys;
  }
}

TEST_F(Editing, SharesTheClipboardWithTheHost) {
  Start();
  host.SetClipboardText("\tpr \"ä\"  \r\n1+(\n\n'" + std::string(200, 'x') + std::string(60, ' ') +
                        "'rest\n1+(" + std::string(298, 'z'));
  Play("{Shift+Ins}");
  // A comment too long for a line goes on as a comment in the next, with all its blanks, and a line
  // that does not compile takes as many comment lines as it needs.
  EXPECT_EQ(Program(), "PRINT \"\xE4\"|'=>>1+(||'" + std::string(200, 'x') + "|'" +
                           std::string(60, ' ') + "'rest|'=>>1+(" + std::string(212, 'z') +
                           "|'=>>" + std::string(86, 'z') + "|");
  // A block below moves down by every line that the paste has made.
  Play("{Ctrl+Home}{Down}{Ctrl+B}{Ctrl+Home}{Shift+Ins}{Ctrl+Q}b");
  // The first paste made seven lines, the empty one included. The second puts seven more above the
  // block, which moves from 1 to 8.
  EXPECT_EQ(Position(), "8 0");
  Play("{Ctrl+K}h{Ctrl+Home}{Ctrl+B}{Ctrl+Ins}");
  EXPECT_EQ(host.ClipboardText(), "PRINT \"ä\"\n");
}

TEST_F(Editing, FindsAndReplaces) {
  // The second to fourth cases search for the "two" of the first. "print" does not match PRINT
  // until the next case changes the option behind {Tab}. Replacing a with aa must not search its
  // own result again, or it would not end. An empty search text replaces nothing.
  Check("'one two\nPRINT 1\n'two aa two",
        {
            {"{Alt+L}two\n", "'one two|PRINT 1|'two aa two|", "0 5"},
            {"{Ctrl+L}{Ctrl+F}{Ctrl+L}{Ctrl+L}", "'one two|PRINT 1|'two aa two|", "2 8"},
            {"{Down}{Down}{Right}{Ctrl+Shift+L}", "'one two|PRINT 1|'two aa two|", "2 8"},
            {"{Down}{Ctrl+Shift+F}", "'one two|PRINT 1|'two aa two|", "0 5"},
            {"{Ctrl+Q}fprint\n", "'one two|PRINT 1|'two aa two|", "0 0"},
            {"{Alt+L}{Tab} \n", "'one two|PRINT 1|'two aa two|", "1 0"},
            {"{Alt+E}two{Tab}2\n{Ctrl+E}{Up}", "'one 2|PRINT 1|'2 aa two|", "1 2"},
            {"{Alt+E}a{Tab}aa{Alt+A}", "'one two|PRINT 1|'two aaa two|", "2 7"},
            {"{Alt+E}{Back}{Alt+A}", "'one two|PRINT 1|'two aa two|", "0 0"},
        });
}

TEST_F(Editing, FoldsProcedures) {
  StartWith("a=1\nPROCEDURE p\nRETURN\nPROCEDURE q\n'hidden\nRETURN\nPROCEDURE r\nRETURN");
  Play("{F11}{Ctrl+G}4\n{F12}");
  EXPECT_EQ(Program(),
            "a=1|PROCEDURE p|RETURN|> PROCEDURE q|  'hidden|RETURN|> PROCEDURE r|RETURN|");
  const std::pair<const char*, const char*> steps[] = {{"{Down}", "6 0"},
                                                       {"{Up}", "3 0"},
                                                       {"{Ctrl+Home}{Ctrl+G}5\n", "3 0"},
                                                       {"{Ctrl+Home}{Alt+L}hidden\n", "0 0"}};
  for (const auto& [keys, position] : steps) {
    Play(keys);
    EXPECT_EQ(Position(), position) << keys;
  }
  Play("{Ctrl+G}3\n{End}2{Down}");
  EXPECT_EQ(ShownLine(3), "> PROCEDURE q2");
  // The new line opens at 6, right behind the hidden lines of q2, and this unfolds the procedure.
  Play("{Ctrl+N}");
  EXPECT_EQ(ShownLine(3), "PROCEDURE q2");
}

TEST_F(Editing, GotoTakesTheNearestLine) {
  StartWith(NumberedLines(100));
  // Lines run from 0 to 99, so 99999 ends at 100, the place after the last. Coming from there, the
  // 0 for "4x" shows a jump and not a cursor that stayed.
  const std::pair<const char*, int> cases[] = {
      {"70\n", 70}, {"5{Esc}", 70}, {"-3\n", 0}, {"99999\n", 100}, {"4x\n", 0}};
  for (const auto& [keys, line] : cases) {
    Play(std::string("{Ctrl+G}{?Goto:}") + keys);
    EXPECT_EQ(gCurrentLine, line) << keys;
  }
}

TEST_F(Editing, PagesAndScrolls) {
  StartWith(NumberedLines(20));
  EXPECT_EQ(ScrollRange(), 0);
  SetProgram(NumberedLines(200));
  EXPECT_EQ(ScrollRange(), 200);

  const ide::EditorView& view = TheEditor().View();
  const int page = GetClientRect(TheEditor().Window()).Height() / 16 - 3;
  // Two pages down and one up leave one page, with the cursor still one line below the top.
  Play("{Down}{PgDn}{PgDn}{PgUp}");
  EXPECT_EQ(view.TopLine(), page);
  EXPECT_EQ(gCurrentLine, page + 1);
  Play("{Ctrl+G}150\n");
  EXPECT_EQ(view.TopLine(), 140);
  EXPECT_EQ(GetScrollPos(TheEditor().Window(), SB_VERT), 150);

  SetProgram(std::string(40000, '\n'));
  SendMessage(TheEditor().Window(), WM_VSCROLL, SB_THUMBPOSITION, ScrollRange() / 2);
  EXPECT_EQ(gCurrentLine, 20000);
  SendMessage(TheEditor().Window(), WM_VSCROLL, SB_BOTTOM, 0);
  EXPECT_EQ(gCurrentLine, 39999);
  EXPECT_EQ(view.TopLine(), 39989);
}

TEST_F(Editing, HidesNoLineAboveWithoutAScrollBar) {
  StartWith(NumberedLines(19));
  const WindowHandle window = TheEditor().Window();
  const ide::EditorView& view = TheEditor().View();
  // Adds the height of the window's frame, so that the client area holds exactly that many rows of
  // 16 pixels.
  const auto showRows = [&](int rows) {
    const Rect outer = GetWindowRect(window);
    const int frame = outer.Height() - GetClientRect(window).Height();
    MoveWindow(window, outer.left, outer.top, outer.Width(), rows * 16 + frame, true);
  };
  // The cursor keeps out of the three rows at the bottom.
  const struct {
    int rows;
    const char* keys;
    int topLine;
    int scrollRange;
  } cases[] = {
      {30, "{Ctrl+G}16\n", 0, 0},        {8, "", 11, 19}, {30, "", 0, 0},
      {21, "{Down}{Down}{Down}", 1, 19}, {22, "", 0, 0},  {21, "{Ctrl+Home}", 0, 19},
  };
  // The cases build on one another. For 19 lines, 21 rows still need the scroll bar and 22 do not;
  // growing from one to the other must also bring the top line back from 1 to 0.
  for (const auto& test : cases) {
    showRows(test.rows);
    Play(test.keys);
    EXPECT_EQ(view.TopLine(), test.topLine) << test.rows << test.keys;
    EXPECT_EQ(ScrollRange(), test.scrollRange) << test.rows << test.keys;
  }
}

TEST_F(Editing, MouseMovesTheCursorSearchesAndMarks) {
  // 00zz00 is no valid colour, so the background is expected to stay white below.
  WriteSettings("MyFont=4\nBlockBkColor=00FF00\nBackColor=00zz00");
  StartWith("'0\n'a word\n'2\n'3 word a\n'4");
  host.Click(RowPoint(1, 5 * 8));
  Play();
  EXPECT_EQ(Position(), "1 4");
  host.DoubleClick(RowPoint(1, 16));
  Play();
  EXPECT_EQ(Position(), "1 1");
  host.DoubleClick(RowPoint(1, 5 * 8));
  Play();
  EXPECT_EQ(Position(), "3 3");

  // The line where the drag ends is not part of the block: from row 1 to row 3, rows 1 and 2 turn
  // green.
  host.Drag(RowPoint(1, 50), RowPoint(3, 50), MouseButton::Right);
  Play();
  const ColorRef white = Rgb(255, 255, 255);
  const ColorRef green = Rgb(0, 255, 0);
  const ColorRef expected[] = {white, green, green, white};
  for (int row = 0; row < 4; ++row) EXPECT_EQ(host.PixelAt(RowPoint(row, 400)), expected[row]);
}

}  // namespace
}  // namespace zem::test
