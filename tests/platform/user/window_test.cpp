/*
 * Tests the life of windows: creation, placing, ownership, stored data, deferred moves and
 * destruction. Handles outlive their windows here, so much of it checks that calls on a window
 * that is gone fail quietly. The longest test makes random calls while the shared window procedure
 * throws, destroys windows or calls back in, and then checks that everything can still be taken
 * down and a new window works. The fixture's procedure can be replaced, and that affects the
 * windows already open.
 */
#include <gmock/gmock.h>

#include <random>

#include "platform/gdi/gdi.h"
#include "platform/user/caret.h"
#include "platform/user/input.h"
#include "platform/user/mdi.h"
#include "platform/user/painting.h"
#include "platform/user/system_look.h"
#include "platform/user/timers.h"
#include "support/desktop_fixture.h"

namespace zem {
namespace {

using ::testing::ElementsAre;
using Windows = test::DesktopTest;

TEST_F(Windows, HearOfTheirLifeInOrder) {
  const WindowHandle window = MakeWindow();
  DestroyWindow(window);
  std::vector<int> order;
  for (const Message& message : received) {
    // Other messages arrive in between. Picking out only these kinds leaves their relative order
    // to compare.
    for (const int kind : {WM_NCCREATE, WM_CREATE, WM_SHOWWINDOW, WM_SETFOCUS, WM_SIZE, WM_MOVE,
                           WM_KILLFOCUS, WM_DESTROY, WM_NCDESTROY}) {
      if (message.message == kind) order.push_back(kind);
    }
  }
  EXPECT_THAT(order, ElementsAre(WM_NCCREATE, WM_CREATE, WM_SHOWWINDOW, WM_SETFOCUS, WM_SIZE,
                                 WM_MOVE, WM_KILLFOCUS, WM_DESTROY, WM_NCDESTROY));
  EXPECT_FALSE(IsWindow(window));
  EXPECT_FALSE(GetDC(window));
  EXPECT_FALSE(PostMessage(window, WM_USER, 0, 0));
}

TEST_F(Windows, AdjustWindowRectGivesTheClientAreaThatWasAskedFor) {
  for (const uint32_t style : {WS_OVERLAPPEDWINDOW, WS_POPUP | WS_BORDER, WS_POPUP | WS_DLGFRAME,
                               WS_POPUP | WS_CAPTION, WS_POPUP}) {
    Rect rect(100, 100, 300, 250);
    // Turns a wanted client area into a window rectangle. Creating a window with it must give back
    // the same 200 × 150 area at (100, 100), with or without frame and caption.
    AdjustWindowRect(rect, style, false);
    const WindowHandle window = MakeWindow(style, rect);
    EXPECT_EQ(GetClientRect(window), Rect(0, 0, 200, 150));
    EXPECT_EQ(OnScreen(window, {}), Point(100, 100));
  }
}

TEST_F(Windows, DefaultPositionsLeaveEarlierCaptionsInSight) {
  const auto open = [] {
    return CreateWindow(kClassName, "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, {}, {}, {}, 0);
  };
  const WindowHandle first = open();
  const Rect second = GetWindowRect(open());
  // The second window starts no higher than the first one's client area, which leaves the caption
  // above it visible.
  EXPECT_GE(second.top, OnScreen(first, {}).y);
  // A rectangle that equals its own intersection with the desktop lies wholly on the screen.
  EXPECT_EQ(second.Intersected(GetWindowRect(GetDesktopWindow())), second);
}

TEST_F(Windows, OwnedOnesStayAboveAndGoWithTheirOwner) {
  const WindowHandle owner = MakeWindow();
  const WindowHandle popup = MakeWindow(WS_POPUP, {150, 150, 200, 200}, owner);
  const WindowHandle other = MakeWindow();
  // Raising the owner lifts its popup too, so the popup is still on top with the owner directly
  // below.
  BringWindowToTop(owner);
  EXPECT_EQ(GetTopWindow({}), popup);
  EXPECT_EQ(GetWindow(popup, GW_HWNDNEXT), owner);
  // Minimising the owner hides the popup without destroying it, so opening the icon brings it
  // back.
  CloseWindow(owner);
  EXPECT_FALSE(IsWindowVisible(popup));
  OpenIcon(owner);
  EXPECT_TRUE(IsWindowVisible(popup));
  DestroyWindow(owner);
  EXPECT_FALSE(IsWindow(popup));
  EXPECT_EQ(GetFocus(), other);
}

TEST_F(Windows, WordsStayInsideTheExtraBytesAndFamiliesHaveNoCircles) {
  const WindowHandle window = MakeWindow();
  SetWindowLong(window, 4, 0x12345678);
  // The window has eight extra bytes. Four bytes from offset 5 would run past the end, so nothing
  // is written and the high half 0x1234 at offset 6 survives. Reading a word at 7 fails the same
  // way and gives 0.
  SetWindowLong(window, 5, 0);
  EXPECT_EQ(GetWindowWord(window, 6), 0x1234);
  EXPECT_EQ(GetWindowWord(window, 7), 0);
  // A window may not become the child of its own child, nor below be owned by a popup that it
  // owns. Either circle would trap code that walks up the family.
  EXPECT_FALSE(SetParent(window, MakeWindow(WS_CHILD, {}, window)));
  const WindowHandle popup = MakeWindow(WS_POPUP, {}, window);
  SetWindowWord(window, GWW_HWNDPARENT, popup.value);
  EXPECT_FALSE(GetWindow(window, GW_OWNER));
}

TEST_F(Windows, EndlessRecursionEnds) {
  const WindowHandle window = MakeWindow();
  procedure = [](WindowHandle self, uint16_t message, uint16_t, uint32_t) {
    // Each nested call that returns adds 1, so the result tells how deep the calls went before
    // sending was refused.
    return message == WM_USER ? SendMessage(self, WM_USER, 0, 0) + 1 : 0;
  };
  EXPECT_GT(SendMessage(window, WM_USER, 0, 0), 20);
}

/// Random calls and input, with procedures that destroy windows or throw in the middle of anything.
TEST_F(Windows, SurviveWhateverTheirProceduresDo) {
  struct Thrown {};
  // The seed depends only on the test flag, so a failing run can be repeated with the same value.
  std::mt19937 random(7 + GTEST_FLAG_GET(random_seed));
  const auto below = [&](int limit) { return static_cast<int>(random() % limit); };
  // Slots start empty and keep the handles of destroyed windows, so the calls also meet null and
  // stale handles.
  std::vector<WindowHandle> handles(12);
  const auto any = [&] { return handles[below(12)]; };
  // One time in forty the value ranges over all 16 bits, so that sums of coordinates reach the
  // limits of the type.
  const auto coordinate = [&] { return below(40) == 0 ? below(0x10000) : below(300); };
  const auto rect = [&] { return Rect::At(coordinate(), coordinate(), coordinate(), below(200)); };
  const auto point = [&] { return Point(below(400), below(400)); };
  const std::function<void()> calls[] = {
      [&] {
        WindowHandle& slot = handles[below(12)];
        DestroyWindow(slot);
        // Only the high half of the style is random, and two times in three a parent or owner is
        // asked for. The vector never changes its size, so the slot stays valid even if nested
        // calls run during creation.
        slot = MakeWindow(random() & 0xFFFF0000, rect(), below(3) ? any() : WindowHandle());
      },
      [&] {
        handles[below(12)] =
            CreateWindow("MDIClient", "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 300, any(), {}, {}, 0);
      },
      [&] { SendMessage(any(), WM_MDIDESTROY + below(10), any().value, 0); },
      [&] { DestroyWindow(any()); },
      [&] { ShowWindow(any(), below(10)); },
      [&] { SetWindowPos(any(), any(), coordinate(), coordinate(), coordinate(), 99, below(512)); },
      [&] { SetParent(any(), any()); },
      [&] { SetFocus(any()); },
      [&] { EnableWindow(any(), below(4)); },
      [&] { SetWindowLong(any(), GWL_STYLE, random()); },
      [&] { ScrollWindow(any(), coordinate(), -below(9), std::nullopt, rect()); },
      [&] { InvalidateRect(any(), rect(), true); },
      [&] { UpdateWindow(any()); },
      [&] { TextOut(ScopedDc(any()), 0, 0, "text"); },
      [&] { CreateCaret(any(), {}, coordinate(), coordinate()), ShowCaret({}); },
      [&] { host.Drag(point(), point()); },
      [&] { host.Press(below(2) ? VK_ESCAPE : VK_F4, below(8)); },
  };
  const int objectsBefore = CountGdiObjects();
  int depth = 0;
  procedure = [&](WindowHandle window, uint16_t message, uint16_t wParam, uint32_t lParam) {
    if (below(400) == 0) throw Thrown();
    if (below(60) == 0) DestroyWindow(window);
    // Counts the nested calls of one round, not their depth, since it is never lowered. At most
    // four run before the next round resets it; without a limit calls could breed calls endlessly.
    if (below(20) == 0 && ++depth < 5) calls[below(std::size(calls))]();
    return DefMDIChildProc(window, message, wParam, lParam);
  };
  for (int i = 0; i < 6000; ++i) {
    try {
      depth = 0;
      // At least a third of the rounds replace a window, which makes up for all those destroyed on
      // the way.
      calls[below(3) == 0 ? 0 : below(std::size(calls))]();
      if (i % 8 == 0) Pump();
    } catch (const Thrown&) {
    } catch (const WaitsForever&) {
    }
  }

  // The random procedure has to go first, or it would throw and destroy during the cleanup. The
  // loop ends when no top window is left and destroying an empty handle fails.
  procedure = DefWindowProc;
  while (DestroyWindow(GetTopWindow({}))) {
  }
  Pump();
  EXPECT_FALSE(GetTopWindow({}));
  EXPECT_LE(CountGdiObjects() - objectsBefore, COLOR_ENDCOLORS + 1);  // The system's brushes.
  // After all this a fresh window must still be created and painted.
  EXPECT_EQ(SeenAt(MakeWindow(), {5, 5}), GetSysColor(COLOR_WINDOW));
}

TEST_F(Windows, DeferredMovesWaitForTheEndAndSkipWindowsThatAreGone) {
  const WindowHandle gone = MakeWindow();
  const WindowHandle window = MakeWindow();
  DeferredPositionsHandle positions = BeginDeferWindowPos(2);
  for (const WindowHandle each : {gone, window}) {
    // The handle may change with each addition, so the returned one is kept.
    positions = DeferWindowPos(positions, each, {}, 10, 20, 200, 100, SWP_NOZORDER);
  }
  // Nothing has moved yet. Only ending the batch applies it, and the window destroyed meanwhile is
  // passed over without failing the rest.
  EXPECT_EQ(GetWindowRect(window).left, 100);
  DestroyWindow(gone);
  EXPECT_TRUE(EndDeferWindowPos(positions));
  EXPECT_EQ(GetWindowRect(window), Rect(10, 20, 210, 120));
  // Ending uses the handle up, so a second try is refused.
  EXPECT_FALSE(EndDeferWindowPos(positions));
}

TEST_F(Windows, PropertiesIgnoreCaseAndMayGoWhileTheyAreListed) {
  const WindowHandle window = MakeWindow();
  SetProp(window, "Size", 1);
  SetProp(window, "#7", 20);
  // The same name in other case replaces the value 1 by 3, so two properties remain and their sum
  // is 3 + 20 = 23.
  SetProp(window, "SIZE", 3);
  EXPECT_EQ(GetProp(window, "size"), 3);
  int sum = 0;
  const auto take = [&](WindowHandle, std::string_view name, uint16_t) {
    // Removes the property being listed and returns the running sum. That is never zero here, so
    // the listing goes on, and its result is the last sum. With nothing left to list, the second
    // call gives -1.
    return sum += RemoveProp(window, name);
  };
  EXPECT_EQ(EnumProps(window, take), 23);
  EXPECT_EQ(EnumProps(window, take), -1);
}

}  // namespace
}  // namespace zem
