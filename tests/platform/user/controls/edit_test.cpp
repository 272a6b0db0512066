/*
 * Types, clicks and sends messages to an edit control, then compares its text, selection and
 * notifications. Open makes a focused control with a fixed font, so positions follow from
 * arithmetic: 90 pixels hold ten characters of 8, and 52 pixels hold three rows of 16. Text and
 * Selection play the waiting input before they read.
 */
#include "owner_test.h"
#include "platform/base/far_procedure.h"
#include "platform/kernel/local_heap.h"

namespace zem {
namespace {

class EditTest : public OwnerTest {
 protected:
  /// Its characters are 8 x 16.
  void Open(std::string_view text, uint32_t style) {
    edit_ = Add("edit", text, style, Rect::At(10, 10, 90, 52));
    Send(edit_, WM_SETFONT, GetStockObject(SYSTEM_FIXED_FONT).value);
    SetFocus(edit_);
    // Throws away what creation and focus reported, so that a test sees the notifications of its
    // own input.
    Notifications();
  }

  std::string Text() { return Play(), GetWindowText(edit_); }
  uint32_t Selection() { return Play(), Send(edit_, EM_GETSEL); }

  WindowHandle edit_;
};

TEST_F(EditTest, TypesSelectsAndUndoes) {
  Open("one two", ES_AUTOHSCROLL);
  // Control+Right goes to the start of "two" at 4, and Shift+End extends to 7. The start is in the
  // low word.
  host.Press(VK_RIGHT, kControlKey);
  host.Press(VK_END, kShiftKey);
  EXPECT_EQ(Selection(), MakeLong(4, 7));
  host.Type("3");
  EXPECT_EQ(Notifications(), (Numbers{EN_UPDATE, EN_CHANGE}));
  host.Type("45\b");
  EXPECT_EQ(Text(), "one 34");
  EXPECT_TRUE(Send(edit_, EM_GETMODIFY));
  // One undo takes back the whole run of typing, including the replaced selection, not just the
  // last key.
  host.Press(VK_BACK, kAltKey);
  EXPECT_EQ(Text(), "one two");
}

TEST_F(EditTest, TheMouseSelects) {
  Open("one two", ES_AUTOHSCROLL);
  // The text begins 4 pixels in, so x = 12 is boundary (12 - 4) / 8 = 1 and x = 44 is boundary 5.
  host.Drag(OnScreen(edit_, {12, 8}), OnScreen(edit_, {44, 8}));
  EXPECT_EQ(Selection(), MakeLong(1, 5));
  host.DoubleClick(OnScreen(edit_, {50, 8}));
  EXPECT_EQ(Selection(), MakeLong(4, 7));
}

TEST_F(EditTest, UsesTheClipboardButKeepsAPassword) {
  Open("abc", ES_AUTOHSCROLL | ES_UPPERCASE);
  host.Press(VK_END, kShiftKey);
  host.Press(VK_DELETE, kShiftKey);
  host.Press(VK_INSERT, kShiftKey);
  host.Press('V', kControlKey);
  EXPECT_EQ(Text(), "ABCABC");

  Open("secret", ES_PASSWORD);
  // An end of 99 is past the six characters. The copy must leave the "ABC" cut earlier on the
  // clipboard.
  Send(edit_, EM_SETSEL, 0, MakeLong(0, 99));
  Send(edit_, WM_COPY);
  EXPECT_EQ(host.ClipboardText(), "ABC");
}

TEST_F(EditTest, RefusesWhatIsOverTheLimitOrDoesNotFit) {
  Open("ab", ES_AUTOHSCROLL);
  Send(edit_, EM_LIMITTEXT, 4);
  // Two of the four places are taken, so "12" goes in at the caret and "3" is refused.
  SendText(edit_, EM_REPLACESEL, 0, "123");
  EXPECT_EQ(Text(), "12ab");
  EXPECT_EQ(Notifications().back(), EN_MAXTEXT);

  Open("", ES_LEFT);
  host.Type("0123456789abc");
  EXPECT_EQ(Text(), "0123456789");
}

TEST_F(EditTest, WrapsAndMovesByLines) {
  Open("first line goes on\r\nabcdefghijklm", ES_MULTILINE | ES_AUTOVSCROLL);
  Numbers starts;
  for (int line = 0; line < 5; ++line) starts.push_back(Send(edit_, EM_LINEINDEX, line));
  EXPECT_EQ(starts, (Numbers{0, 11, 20, 30, -1}));
  // The first word of the buffer tells its size, here 4. The answer overwrites that word and adds
  // no zero, so three dots remain.
  const FarBuffer buffer = FarBuffer::OfText(std::string("\4\0.....", 7));
  EXPECT_EQ(Send(edit_, EM_GETLINE, 1, buffer.Address()), 4);
  EXPECT_EQ(buffer.Text(), "goes...");

  host.Press(VK_DOWN);
  host.Press(VK_END);
  // From the end of "goes on" at 18, one step passes CR and LF together to 20. Backspace then
  // removes both.
  host.Press(VK_RIGHT);
  EXPECT_EQ(Selection(), MakeLong(20, 20));
  host.Type("\b");
  EXPECT_EQ(Text(), "first line goes onabcdefghijklm");
  host.Press(VK_END, kControlKey);
  Play();
  EXPECT_EQ(Send(edit_, EM_GETTHUMB), 1);
}

TEST_F(EditTest, GoesOnSelectingWhileTheMouseRestsBelowIt) {
  Open("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8", ES_MULTILINE | ES_AUTOVSCROLL);
  host.ButtonDown(OnScreen(edit_, {0, 5}));
  // y = 55 is 3 pixels below the control and the mouse moves no more, so the selection must grow
  // with time, up to 8 digits and 7 breaks of 2, or 22.
  host.MoveMouse(OnScreen(edit_, {80, 55}));
  host.Delay(1000);
  host.ButtonUp(OnScreen(edit_, {80, 55}));
  EXPECT_EQ(Selection(), MakeLong(0, 22));
}

TEST_F(EditTest, AProgramChoosesAndReadsTheSoftBreaks) {
  Open("aaaa-bbbb-cccc", ES_MULTILINE);
  const FarAddress behindHyphen = RegisterFarProcedure(
      {4, [](FarArguments words) {
         // The far address arrives with its high word first. When no hyphen follows words[2], find
         // gives npos, and adding 1 wraps to 0, so the start of the text is returned.
         const FarAddress text = MakeLong(words[1], words[0]);
         return text +
                static_cast<uint32_t>(user::TextAt(text).value_or("").find('-', words[2]) + 1);
       }});
  Send(edit_, EM_SETWORDBREAK, 0, behindHyphen);
  Send(edit_, EM_FMTLINES, true);
  EXPECT_EQ(Text(), "aaaa-bbbb-\r\r\ncccc");
  // 70 pixels hold eight characters, so the ten of "aaaa-bbbb-" no longer share a line.
  MoveWindow(edit_, 0, 0, 70, 52, true);
  EXPECT_EQ(Text(), "aaaa-\r\r\nbbbb-\r\r\ncccc");
}

TEST_F(EditTest, TradesItsTextThroughLocalMemory) {
  Open("cat", ES_MULTILINE);
  const auto memory = static_cast<uint16_t>(Send(edit_, EM_GETHANDLE));
  // The length of 4 takes in the ending zero.
  ASSERT_EQ(AsText(LocalBytes(memory)).substr(0, 4), std::string_view("cat", 4));
  LocalBytes(memory)[0] = 'b';
  Send(edit_, EM_SETHANDLE, memory);
  EXPECT_EQ(Text(), "bat");
}

}  // namespace
}  // namespace zem
