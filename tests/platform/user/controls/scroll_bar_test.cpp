/*
 * Works a scroll bar control and a window's own scroll bar with the mouse, and checks what they
 * ask of the owner. The fixture's answer_ records each request but moves nothing, and returns no
 * value, so DefWindowProc still runs.
 */
#include "platform/user/controls/scroll_bar.h"

#include "owner_test.h"

namespace zem {
namespace {

class ScrollBarTest : public OwnerTest {
 protected:
  ScrollBarTest() {
    answer_ = [this](const Message& message) -> std::optional<int32_t> {
      if (message.message == WM_HSCROLL || message.message == WM_VSCROLL) {
        requests_.push_back(message.wParam);
        // The position is a signed word; without the cast, -30000 would read as 35536.
        if (message.wParam == SB_THUMBPOSITION) thumb_ = static_cast<int16_t>(message.lParam);
      }
      return std::nullopt;
    };
  }

  Numbers Requests() { return Play(), std::exchange(requests_, {}); }

  Numbers requests_;
  int thumb_ = 0;
};

TEST_F(ScrollBarTest, EachPartMakesItsRequest) {
  const WindowHandle bar = Add("scrollbar", "", SBS_HORZ, Rect::At(10, 10, 200, 17));
  SetScrollRange(bar, SB_CTL, -30000, 30000, true);
  // Position 0 is the middle of the range, so the thumb stands near x = 100, with 50 and 150 on
  // either side and an arrow at each end.
  const std::pair<int, int> cases[] = {
      {5, SB_LINEUP}, {50, SB_PAGEUP}, {150, SB_PAGEDOWN}, {195, SB_LINEDOWN}};
  for (const auto& [x, request] : cases) {
    host.Click(OnScreen(bar, {x, 8}));
    EXPECT_EQ(Requests(), (Numbers{request, SB_ENDSCROLL}));
  }
  // The release is past the bar's 200 pixels, so the thumb stops at the end of its range.
  host.Drag(OnScreen(bar, {100, 8}), OnScreen(bar, {240, 8}));
  EXPECT_EQ(Requests(), (Numbers{SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL}));
  EXPECT_EQ(thumb_, 30000);
  // The bar asks but does not move itself; its owner never called SetScrollPos.
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0);
}

TEST_F(ScrollBarTest, AWindowsBarComesWithItsRangeAndRepeatsWhileHeld) {
  const int width = GetClientRect(owner_).Width();
  SetScrollRange(owner_, SB_VERT, 5, 10, true);
  EXPECT_LT(GetClientRect(owner_).Width(), width);
  // The new range had pulled the position up from 0 to 5, and 99 is cut to 10.
  EXPECT_EQ(SetScrollPos(owner_, SB_VERT, 99, true), 5);
  EXPECT_EQ(GetScrollPos(owner_, SB_VERT), 10);

  // Uses the width from before the bar came, so the point is now on the bar.
  const Point arrow = OnScreen(owner_, {width - 8, 8});
  host.ButtonDown(arrow);
  host.Delay(1000);
  host.ButtonUp(arrow);
  EXPECT_GT(std::ranges::count(Requests(), SB_LINEUP), 5);

  SetScrollRange(owner_, SB_VERT, 0, 0, true);
  EXPECT_EQ(GetClientRect(owner_).Width(), width);
}

}  // namespace
}  // namespace zem
