/*
 * Tests list boxes and combo boxes with text items, and a list whose owner measures, sorts and
 * draws the items. Open fills a box with six fruits in a fixed unsorted order, so expected indexes
 * depend on whether the style sorts. Selected and Notifications play the waiting input first,
 * while a plain Send needs a Play before it.
 */
#include "platform/user/controls/list_box.h"
#include "owner_test.h"

namespace zem {
namespace {

class ListBoxTest : public OwnerTest {
 protected:
  void Open(const char* className, uint32_t style, int addMessage) {
    box_ = Add(className, "", style, Rect::At(10, 10, 120, 72));
    // Sorted without regard to case these become Apple, cherry, Fig, lime, pear, plum; otherwise
    // they keep this order.
    for (const char* fruit : {"pear", "Apple", "plum", "cherry", "Fig", "lime"}) {
      SendText(box_, static_cast<uint16_t>(addMessage), 0, fruit);
    }
    SetFocus(box_);
    Notifications();
  }

  Numbers Selected() {
    Play();
    const FarBuffer buffer(20);
    // The inner Send is an argument, so it has filled the buffer and given the count before
    // WordsAt runs. The 20 bytes hold the ten indexes asked for.
    const auto words =
        user::WordsAt(buffer.Address(), Send(box_, LB_GETSELITEMS, 10, buffer.Address()));
    return words ? Numbers(words->begin(), words->end()) : Numbers();
  }

  Point Row(int row) const { return OnScreen(box_, {20, 16 * row + 8}); }

  WindowHandle box_;
};

TEST_F(ListBoxTest, SortsFindsAndFollowsTheUser) {
  Open("listbox", LBS_STANDARD, LB_ADDSTRING);
  // The height of 72 is cut down to whole rows of 16, so that no row shows in part.
  EXPECT_EQ(GetClientRect(box_).Height(), 4 * 16);
  // The search begins after index 4, so "P" finds plum at 5, and "fi" wraps round to Fig at 2.
  EXPECT_EQ(SendText(box_, LB_FINDSTRING, 4, "P"), 5);
  EXPECT_EQ(SendText(box_, LB_FINDSTRING, 4, "fi"), 2);
  EXPECT_EQ(Send(box_, LB_GETCURSEL), LB_ERR);

  host.DoubleClick(Row(1));
  EXPECT_EQ(Notifications(), (Numbers{LBN_SELCHANGE, LBN_DBLCLK}));
  // From cherry, the first p goes to pear at 4 and the second to plum at 5. Four rows show, so the
  // top becomes 2.
  host.Type("pp");
  Play();
  EXPECT_EQ(Send(box_, LB_GETCURSEL), 5);
  EXPECT_EQ(Send(box_, LB_GETTOPINDEX), 2);
  // The answer is the count that remains. The selection stays on plum, whose index drops from 5 to
  // 4.
  EXPECT_EQ(Send(box_, LB_DELETESTRING, 0), 5);
  EXPECT_EQ(Send(box_, LB_GETCURSEL), 4);
  EXPECT_EQ(Send(box_, LB_GETTEXTLEN, 5), LB_ERR);
}

TEST_F(ListBoxTest, SelectsMany) {
  Open("listbox", LBS_EXTENDEDSEL, LB_ADDSTRING);
  host.Drag(Row(1), Row(2));
  host.Press(VK_DOWN, kShiftKey);
  EXPECT_EQ(Selected(), (Numbers{1, 2, 3}));
  host.KeyDown(VK_CONTROL);
  // With Control held, a click turns one row over and leaves the others selected.
  host.Click(Row(2));
  host.KeyUp(VK_CONTROL);
  EXPECT_EQ(Selected(), (Numbers{1, 3}));

  DestroyWindow(box_);
  Open("listbox", LBS_MULTIPLESEL, LB_ADDSTRING);
  host.Click(Row(0));
  // End moves the caret without selecting, and the space bar then turns over row 5.
  host.Press(VK_END);
  host.Press(VK_SPACE);
  EXPECT_EQ(Selected(), (Numbers{0, 5}));
}

TEST_F(ListBoxTest, TheOwnerMeasuresSortsDrawsAndIsToldOfTheEnd) {
  Numbers drawn;
  Numbers deleted;
  answer_ = [&](const Message& message) -> std::optional<int32_t> {
    // The item height is the fifth word of the measure record, at byte 8.
    if (message.message == WM_MEASUREITEM) WriteFar<uint16_t>(message.lParam + 8, 30);
    if (message.message == WM_DELETEITEM)
      deleted.push_back(ReadFar<DeleteItem>(message.lParam).data);
    if (message.message == WM_DRAWITEM) {
      const auto item = ReadFar<DrawItem>(message.lParam);
      // Adding the top to the data checks order and place in one number: 2000 in the second row of
      // 30 gives 2030.
      drawn.push_back(static_cast<int>(item.data) + item.area.top);
    }
    if (message.message != WM_COMPAREITEM) return std::nullopt;
    const auto pair = ReadFar<CompareItem>(message.lParam);
    // The larger value sorts first, so the list runs backwards.
    return pair.firstData > pair.secondData ? -1 : 1;
  };
  box_ = Add("listbox", "", LBS_OWNERDRAWVARIABLE | LBS_SORT);
  for (const int data : {1000, 3000, 2000}) Send(box_, LB_ADDSTRING, 0, data);
  Play();
  EXPECT_EQ(drawn, (Numbers{3000, 2030, 1060}));
  DestroyWindow(box_);
  EXPECT_EQ(deleted, (Numbers{3000, 2000, 1000}));
}

TEST_F(ListBoxTest, AComboBoxDropsItsListAndTakesAClick) {
  Open("combobox", CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL, CB_ADDSTRING);
  const WindowHandle list = FindWindow(user::kComboListClass, std::nullopt);
  host.Click(OnScreen(box_, {110, 10}));
  Play();
  ASSERT_TRUE(IsWindowVisible(list));
  const Rect rows = GetClientRect(list);
  // This point is right of the rows, on the bar's lower arrow. One line of scrolling puts cherry,
  // not Apple, under the next click, and the list must stay open for it.
  host.Click(OnScreen(list, {rows.right + 8, rows.bottom - 8}));
  host.Click(OnScreen(list, {20, 8}));
  EXPECT_EQ(Notifications(), (Numbers{CBN_DROPDOWN, CBN_SELCHANGE}));
  EXPECT_EQ(GetWindowText(box_), "cherry");
  EXPECT_FALSE(IsWindowVisible(list));

  host.Press(VK_F4);
  host.MoveMouse(OnScreen(list, {20, 8}));
  // Escape drops the row that the mouse marked, so the choice stays at 1.
  host.Press(VK_ESCAPE);
  Play();
  EXPECT_EQ(Send(box_, CB_GETCURSEL), 1);
  EXPECT_EQ(GetFocus(), box_);
  DestroyWindow(box_);
  EXPECT_FALSE(IsWindow(list));
}

TEST_F(ListBoxTest, AComboBoxsFieldAndListFollowEachOther) {
  for (const int kind : {CBS_SIMPLE, CBS_DROPDOWN}) {
    Open("combobox", kind, CB_ADDSTRING);
    host.Type("fig");
    EXPECT_EQ(Notifications().back(), CBN_EDITCHANGE);
    // "fig" matches Fig at 4 in the unsorted list, so Down goes to lime at 5.
    host.Press(VK_DOWN);
    EXPECT_EQ(Notifications(), Numbers{CBN_SELCHANGE});
    EXPECT_EQ(GetWindowText(box_), "lime");
    SetFocus(owner_);
    EXPECT_EQ(Notifications(), Numbers{CBN_KILLFOCUS});
  }
}

TEST_F(ListBoxTest, SaysSoWhenADragIsCutShort) {
  Open("listbox", LBS_NOTIFY, LB_ADDSTRING);
  host.ButtonDown(OnScreen(box_, {5, 5}));
  // The press must have arrived before WM_CANCELMODE, or there is no drag to cut short. The later
  // release adds nothing.
  Play();
  Send(box_, WM_CANCELMODE);
  host.ButtonUp(OnScreen(box_, {5, 5}));
  EXPECT_EQ(Notifications(), Numbers{LBN_SELCANCEL});
}

}  // namespace
}  // namespace zem
