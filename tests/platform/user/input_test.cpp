/*
 * Drives input from a simulated host through to the messages a window receives. Most tests queue
 * host events, run the message loop with Pump() or take messages by hand, and then look at the
 * messages the fixture collected. The simulated clock moves only as the tests and waits let it, so
 * times can be compared exactly. Others cover the places where input leaves that path: hooks,
 * mouse capture, the break key, keys supplied on demand and a request to close the host.
 */
#include "platform/user/input.h"

#include <gmock/gmock.h>

#include "platform/base/ansi_text.h"
#include "platform/base/far_buffer.h"
#include "platform/base/far_procedure.h"
#include "platform/base/tick.h"
#include "platform/user/cursor.h"
#include "platform/user/hooks.h"
#include "platform/user/icons.h"
#include "platform/user/painting.h"
#include "platform/user/timers.h"
#include "support/desktop_fixture.h"

namespace zem {
namespace {

using ::testing::ElementsAre;

class Input : public test::DesktopTest {
 protected:
  // Joins the characters of the WM_CHAR messages received so far. It doesn't clear them, so a
  // second check in one test sees the earlier text again.
  std::string TypedText() const {
    std::string text;
    for (const Message& message : Received(WM_CHAR)) text += static_cast<char>(message.wParam);
    return text;
  }

  WindowHandle window = MakeWindow();
};

TEST_F(Input, TypedTextArrivesWithScanCodes) {
  host.Type("aZ ß\n"_ansi);
  // Control with K, the eleventh letter, types character 11, which is the \v expected below. The
  // left arrow types nothing, and the line feed arrives as a carriage return.
  host.Press('K', kControlKey);
  host.Press('A', kShiftKey);
  host.Press(VK_LEFT);
  Pump();
  EXPECT_EQ(TypedText(), "aZ ß\r\vA"_ansi);
  // The low word is the repeat count 1 and the next byte the scan code 0x1E of the A key. On
  // release, bits 30 and 31 are set too, which turns 0x001E0001 into 0xC01E0001.
  EXPECT_EQ(uint32_t{Received(WM_CHAR).at(0).lParam}, 0x001E0001u);
  EXPECT_EQ(uint32_t{Received(WM_KEYUP).at(0).lParam}, 0xC01E0001u);
}

TEST_F(Input, TheHostsLayoutDecidesWhatARealKeyTypes) {
  using Kind = HostEvent::Kind;
  // The event carries its own character, and that wins over the virtual key: Q types @. The second
  // key has no character and adds nothing to the text, while Return still gives \r without one.
  host.Send({.kind = Kind::KeyDown, .virtualKey = 'Q', .scanCode = 0x10, .character = '@'});
  host.Send({.kind = Kind::KeyDown, .virtualKey = 0xBB, .scanCode = 0x0D});  // A dead key.
  host.Send({.kind = Kind::KeyDown, .virtualKey = VK_RETURN, .scanCode = 0x1C});
  Pump();
  EXPECT_EQ(TypedText(), "@\r");
}

TEST_F(Input, MessagesComeInThePlatformsOrder) {
  Pump();
  // Three periods have passed by 350, yet the loop below must see a single WM_TIMER, because
  // missed ticks don't pile up.
  SetTimer(window, 1, 100, 0);
  host.Advance(350);
  InvalidateRect(window, std::nullopt, false);
  host.KeyDown(VK_HOME);
  PostQuitMessage(0);
  PostMessage(window, WM_USER, 0, 0);
  std::vector<int> order;
  // WM_QUIT is an ordinary result for PeekMessage, so the loop runs on past it and ends when
  // nothing is left. Dispatching matters: an invalid area would otherwise keep producing WM_PAINT.
  for (Message message; PeekMessage(message, {}, 0, 0, PM_REMOVE); DispatchMessage(message)) {
    order.push_back(message.message);
  }
  EXPECT_THAT(order, ElementsAre(WM_USER, WM_QUIT, WM_KEYDOWN, WM_PAINT, WM_TIMER));

  Message next;
  GetMessage(next, {}, 0, 0);
  // The next tick keeps to the multiples of 100. Counting from the late delivery at 350 would give
  // 450.
  EXPECT_EQ(uint32_t{next.time}, 400u);
}

TEST_F(Input, AFilterLeavesTheOtherInputInPlace) {
  host.Click(OnScreen(window, {7, 9}));
  host.Type("x");
  Message message;
  // The click was queued before the key, but the filter reaches past it. The click must then still
  // be there, with its position in client coordinates.
  ASSERT_TRUE(PeekMessage(message, {}, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE));
  EXPECT_EQ(message.wParam, 'X');
  ASSERT_TRUE(PeekMessage(message, {}, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE));
  EXPECT_EQ(Point::Unpack(message.lParam), Point(7, 9));
  EXPECT_EQ(message.wParam, MK_LBUTTON);
}

TEST_F(Input, AClickActivatesUnlessTheWindowIsDisabled) {
  const WindowHandle other = MakeWindow(WS_OVERLAPPEDWINDOW, {300, 200, 700, 500});
  ASSERT_EQ(GetFocus(), other);
  host.DoubleClick(OnScreen(window, {5, 5}));
  Pump();
  EXPECT_EQ(GetFocus(), window);
  // This point lies inside the rectangle of the other window too, so finding the clicked one there
  // shows that it was raised as well as given the focus.
  EXPECT_EQ(WindowFromPoint({400, 300}), window);
  EXPECT_EQ(Received(WM_LBUTTONDBLCLK).size(), 1u);

  EnableWindow(other, false);
  // The point belongs to the window just disabled. The host beeps, and the active window stays as
  // it was.
  host.Click({650, 450});
  Pump();
  EXPECT_EQ(GetActiveWindow(), window);
  EXPECT_EQ(host.BeepCount(), 1);
}

TEST_F(Input, TheCaptureGetsTheMouseEverywhere) {
  SetCapture(window);
  host.Click(OnScreen(window, {-50, -60}), MouseButton::Right);
  Pump();
  // Positions left of or above the client area are negative, so both halves of lParam have to be
  // read as signed.
  EXPECT_EQ(Point::Unpack(Received(WM_RBUTTONUP).at(0).lParam), Point(-50, -60));
}

TEST_F(Input, BreakIsSeenAtTheNextTickAndOnlyOnce) {
  host.PressBreak();
  // With no frame due, the poll has no reason to look at the host, and the break stays unseen
  // until the clock moves on.
  gFrameDue = false;
  EXPECT_EQ(GetAsyncKeyState(VK_CANCEL), 0);
  host.Advance(17);
  EXPECT_LT(GetAsyncKeyState(VK_CANCEL), 0);
  // Reading the break uses it up. It never becomes a key message either, as the empty list below
  // shows.
  EXPECT_EQ(GetAsyncKeyState(VK_CANCEL), 0);
  Pump();
  EXPECT_TRUE(Received(WM_KEYDOWN).empty());

  host.Delay(300);
  host.PressBreak();
  EXPECT_FALSE(SleepUnlessBreak(1000));
  // The clock stands at 17 + 300, so the break ended the sleep at once instead of letting it run
  // for 1000 more.
  EXPECT_EQ(GetTickCount(), 317u);
  EXPECT_FALSE(WaitForMessageOrBreak(WM_CHAR, WM_CHAR));
}

TEST_F(Input, KeysOnDemandComeOneAtATime) {
  std::string_view left = "ab";
  host.SetKeySource([&]() -> std::optional<char> {
    if (left.empty()) return std::nullopt;
    // The exchange returns the old view, whose first character is handed out, while the stored
    // view moves on by one.
    return std::exchange(left, left.substr(1))[0];
  });
  Message message;
  // Neither a look for mouse messages nor a sleep may draw a key from the source. Only a wait that
  // accepts keys does so, and it takes one.
  PeekMessage(message, {}, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE);
  SleepUnlessBreak(50);
  EXPECT_EQ(left, "ab");
  GetMessage(message, {}, WM_KEYFIRST, WM_KEYLAST);
  EXPECT_EQ(left, "b");
  Pump();
  // The message for a was taken above without being translated, so only b becomes a character.
  // With the source empty and nothing else to come, the last wait throws instead of hanging.
  EXPECT_EQ(TypedText(), "b");
  EXPECT_THROW(GetMessage(message, {}, 0, 0), WaitsForever);
}

TEST_F(Input, HooksSwallowKeysAndPlayBackWhatTheyRecorded) {
  using Entry = std::array<uint8_t, 10>;
  std::vector<Entry> journal;
  // Wraps a plain callable as a far procedure with four argument words and installs it. The long
  // argument arrives high word first, hence words[3] as the low half. The address is returned
  // because unhooking needs it.
  const auto hook = [](int kind, std::function<uint32_t(int, uint16_t, uint32_t)> body) {
    const FarAddress address =
        RegisterFarProcedure({4, [body](FarArguments words) {
                                return body(words[0], words[1], MakeLong(words[3], words[2]));
                              }});
    SetWindowsHook(kind, address);
    return address;
  };
  const FarAddress recorder = hook(WH_JOURNALRECORD, [&](int, uint16_t, uint32_t entry) {
    journal.push_back(ReadFar<Entry>(entry));
    return 0;
  });
  // A result other than zero swallows the key. The recorder has still noted it, which is why the
  // playback below brings the b back.
  const FarAddress censor =
      hook(WH_KEYBOARD, [](int, uint16_t key, uint32_t) { return key == 'B'; });
  host.Type("abc");
  Pump();
  EXPECT_EQ(TypedText(), "ac");

  UnhookWindowsHook(WH_JOURNALRECORD, recorder);
  UnhookWindowsHook(WH_KEYBOARD, censor);
  size_t played = 0;
  hook(WH_JOURNALPLAYBACK, [&](int code, uint16_t, uint32_t entry) {
    if (code == HC_SKIP) ++played;
    // The size test comes first so that the journal is never indexed past its end. Once all
    // entries are played, the hook answers 1 and writes nothing.
    return played == journal.size() || !CheckedWrite(entry, journal[played]);
  });
  Pump();
  EXPECT_EQ(TypedText(), "acabc");
}

TEST_F(Input, ClosingTheHostGetsThroughWaitsPollsAndModalLoops) {
  struct Closed {};
  SetCloseHandler([] { throw Closed(); });
  // Empties the queue, so that the first wait really has to wait.
  Pump();
  Message message;
  const std::function<void()> waits[] = {
      [&] { GetMessage(message, {}, 0, 0); },
      [] { GetAsyncKeyState(VK_CANCEL); },
      [] { SleepUnlessBreak(1000); },
      [&] { SendMessage(window, WM_SYSCOMMAND, SC_SIZE, 0); },
  };
  for (const auto& wait : waits) {
    host.RequestClose();
    EXPECT_THROW(wait(), Closed);
  }
  // The last entry is the sizing loop, which holds the capture while it runs. The exception must
  // not leave it behind.
  EXPECT_FALSE(GetCapture());
}

TEST_F(Input, TheWheelScrollsWhatIsUnderTheMouse) {
  const WindowHandle outer = MakeWindow(WS_OVERLAPPEDWINDOW | WS_VSCROLL, {600, 100, 900, 400});
  const WindowHandle inner = MakeWindow(WS_CHILD, {0, 0, 50, 50}, outer);
  const WindowHandle bar =
      CreateWindow("ScrollBar", "", WS_CHILD | WS_VISIBLE, 0, 60, 99, 16, outer, {}, {}, 0);
  // Forgets earlier messages first, so that the result holds only the scroll requests made by this
  // turn.
  const auto turn = [&](WindowHandle over, int steps, uint16_t kind) {
    received.clear();
    host.MoveMouse(OnScreen(over, {5, 5}));
    host.Send({.kind = HostEvent::Kind::Wheel, .wheelSteps = steps});
    Pump();
    std::vector<int> requests;
    for (const Message& message : Received(kind)) requests.push_back(message.wParam);
    return requests;
  };
  // One step makes three line requests. The inner window has no scroll bar, so they go to its
  // parent; over the bar control the parent hears WM_HSCROLL instead. A capture stops them
  // altogether.
  EXPECT_THAT(turn(inner, -1, WM_VSCROLL), ElementsAre(SB_LINEDOWN, SB_LINEDOWN, SB_LINEDOWN));
  EXPECT_THAT(turn(bar, 1, WM_HSCROLL), ElementsAre(SB_LINEUP, SB_LINEUP, SB_LINEUP));
  SetCapture(outer);
  EXPECT_THAT(turn(inner, -1, WM_VSCROLL), ElementsAre());
}

TEST_F(Input, ADeadKeyIsAnnounced) {
  MakeWindow();
  // The event names no character, yet the key has to be reported with its accent.
  host.Send({.kind = HostEvent::Kind::KeyDown, .virtualKey = 0xC0, .scanCode = 0x29});
  Pump();
  ASSERT_EQ(Received(WM_DEADCHAR).size(), 1u);
  EXPECT_EQ(+Received(WM_DEADCHAR)[0].wParam, '^');
}

TEST_F(Input, AClassWithoutACursorKeepsOnlyAShapeThatTheProgramSet) {
  const WindowHandle bare = MakeWindow(WS_OVERLAPPEDWINDOW, {600, 100, 900, 400});
  const CursorHandle cross = LoadCursor({}, IDC_CROSS);
  // The first point is on the left border, where a sizing shape applies, and the second in the
  // client area. The border's shape must give way to the arrow there.
  for (const Point point : {Point(601, 250), OnScreen(bare, {5, 5})}) {
    host.MoveMouse(point);
    Pump();
  }
  // SetCursor returns the shape it replaces, so these calls check the current cursor and change it
  // in one go.
  EXPECT_EQ(SetCursor(cross), LoadCursor({}, IDC_ARROW));
  host.MoveMouse(OnScreen(bare, {9, 9}));
  Pump();
  EXPECT_EQ(SetCursor({}), cross);
}

}  // namespace
}  // namespace zem
