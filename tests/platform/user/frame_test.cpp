/*
 * Moves, sizes, minimises, maximises and closes framed windows by mouse and keys, and does the
 * same for documents inside an MDI client. Pointer positions come from the layout that the frame
 * code itself computes, so the tests follow its metrics. Pump handles queued input, but calls that
 * run their own loop, such as SC_MOVE, need their keys queued beforehand. Later tests cover
 * changes of screen size, a hook, icons and the window menu.
 */
#include "platform/user/frames/frame.h"

#include "platform/base/far_buffer.h"
#include "platform/base/far_procedure.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/region.h"
#include "platform/user/hooks.h"
#include "platform/user/icons.h"
#include "platform/user/input.h"
#include "platform/user/mdi.h"
#include "platform/user/menus/menu.h"
#include "platform/user/painting.h"
#include "platform/user/system_look.h"
#include "support/desktop_fixture.h"

namespace zem {
namespace {

using user::FrameLayout;

// The part is given as a pointer to a member of FrameLayout. The layout counts from the window's
// corner, so it is moved to the screen. It is computed anew on each call, because maximising or
// minimising changes it.
Point MiddleOf(WindowHandle window, Rect FrameLayout::*part) {
  const Rect outer = GetWindowRect(window);
  const Rect area =
      (user::LayOutFrame(*user::WindowOf(window), outer).*part).Moved(outer.TopLeft());
  return {(area.left + area.right) / 2, (area.top + area.bottom) / 2};
}

class Frame : public test::DesktopTest {
 protected:
  void Click(Rect FrameLayout::*part) {
    host.Click(MiddleOf(window, part));
    Pump();
  }

  WindowHandle window = MakeWindow(WS_OVERLAPPEDWINDOW, {100, 100, 500, 400});
};

TEST_F(Frame, IsDraggedByCaptionAndEdges) {
  // Each drag starts from the result of the one before. The caption moves the window by (20, 30),
  // the corner adds (80, 20) to its size, the left edge ignores the vertical movement, and the top
  // edge stops at the least height.
  const struct {
    Point from, to;
    Rect after;
  } drags[] = {
      {{300, 115}, {320, 145}, {120, 130, 520, 430}},
      {{519, 429}, {599, 449}, {120, 130, 600, 450}},
      {{121, 300}, {101, 10}, {100, 130, 600, 450}},
      {{300, 131}, {300, 700}, {100, 450 - GetSystemMetrics(SM_CYMINTRACK), 600, 450}},
  };
  for (const auto& [from, to, after] : drags) {
    host.Drag(from, to);
    Pump();
    EXPECT_EQ(GetWindowRect(window), after);
  }
}

TEST_F(Frame, IsMovedByKeysAndEscapeTakesThatBack) {
  for (const int last : {VK_RETURN, VK_ESCAPE}) {
    // SendMessage does not return until the move ends, so both keys must wait in the script
    // already. The first round goes from 100 to 108; the second reaches 116 and Escape returns it
    // to 108.
    host.Press(VK_RIGHT);
    host.Press(last);
    SendMessage(window, WM_SYSCOMMAND, SC_MOVE, 0);
    EXPECT_EQ(GetWindowRect(window).TopLeft(), Point(108, 100));
  }
}

TEST_F(Frame, ButtonsMaximiseMinimiseRestoreAndClose) {
  Click(&FrameLayout::maximizeBox);
  EXPECT_EQ(GetClientRect(window).right, 1024);
  // A maximised window must follow the screen when its size changes.
  host.Resize({800, 600});
  Pump();
  EXPECT_EQ(GetClientRect(window).right, 800);

  Click(&FrameLayout::minimizeBox);
  EXPECT_EQ(Received(WM_SIZE).back().wParam, SIZEICONIC);
  EXPECT_FALSE(GetFocus());
  // The window was maximised before it was minimised, so opening the icon makes it maximised
  // again.
  host.DoubleClick(MiddleOf(window, &FrameLayout::whole));
  Pump();
  EXPECT_TRUE(IsZoomed(window));
  EXPECT_EQ(GetFocus(), window);

  // On a maximised window the same box restores, to the place from before all of this.
  Click(&FrameLayout::maximizeBox);
  EXPECT_EQ(GetWindowRect(window), Rect(100, 100, 500, 400));
  // Pressing the close box and letting go elsewhere must not close the window.
  host.Drag(MiddleOf(window, &FrameLayout::closeBox), {0, 0});
  Pump();
  EXPECT_TRUE(IsWindow(window));
  Click(&FrameLayout::closeBox);
  EXPECT_FALSE(IsWindow(window));
}

TEST_F(Frame, AltAloneAsksForTheMenuButNotAfterAnotherKey) {
  std::vector<std::pair<int, int>> commands;
  procedure = [&](WindowHandle self, uint16_t message, uint16_t wParam, uint32_t lParam) {
    if (message != WM_SYSCOMMAND) return DefWindowProc(self, message, wParam, lParam);
    // Commands are recorded and not carried out, so SC_CLOSE leaves the window in place and no
    // menu loop starts.
    commands.emplace_back(wParam, lParam);
    return 0;
  };
  host.Press(VK_MENU);
  host.Press('F', kAltKey);
  host.KeyDown(VK_MENU);
  // Losing the focus with Alt down must drop the pending menu request, so the expected list has
  // nothing for that press.
  host.Send({.kind = HostEvent::Kind::FocusLost});
  host.Press(VK_F4, kAltKey);
  Pump();
  const decltype(commands) expected = {{SC_KEYMENU, 0}, {SC_KEYMENU, 'f'}, {SC_CLOSE, 0}};
  EXPECT_EQ(commands, expected);
}

class Mdi : public test::DesktopTest {
 protected:
  Mdi() {
    // One procedure serves the frame and its documents and tells them apart by their parent. It
    // reads client at each call, because that is set only after this assignment.
    procedure = [this](WindowHandle self, uint16_t message, uint16_t wParam, uint32_t lParam) {
      return GetParent(self) ? DefMDIChildProc(self, message, wParam, lParam)
                             : DefFrameProc(self, client, message, wParam, lParam);
    };
    const FarBuffer creation = FarBuffer::Of(ClientCreateStruct{{}, 200});
    // Made without a size. The MoveWindow below sends the frame a WM_SIZE, and DefFrameProc then
    // fits the client to it.
    client = CreateWindow("MDICLIENT", "", WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0, 0, 0,
                          frame, {}, {}, creation.Address());
    MoveWindow(frame, 0, 0, 800, 600, true);
    first = OpenChild();
    second = OpenChild();
    Pump();
  }

  WindowHandle OpenChild() {
    constexpr auto kAny = static_cast<int16_t>(CW_USEDEFAULT);
    const FarBuffer name = FarBuffer::OfText(kClassName);
    // Both buffers must live until SendMessage returns, since the request holds the address of the
    // name.
    const FarBuffer request =
        FarBuffer::Of(MdiCreateStruct{name.Address(), 0, {}, kAny, kAny, kAny, kAny});
    return WindowHandle(SendMessage(client, WM_MDICREATE, 0, request.Address()));
  }

  WindowHandle frame = MakeWindow();
  WindowHandle client, first, second;
};

TEST_F(Mdi, ACoveredChildKeepsItsPixelsAndIsRaisedByAClick) {
  EXPECT_EQ(GetFocus(), second);
  // Draws into first while second covers it. The screen still shows white there, and the red
  // appears once first is raised.
  FillSolidRect(ScopedDc(first), {0, 0, 200, 200}, Rgb(255, 0, 0));
  EXPECT_EQ(SeenAt(first, {100, 100}), Rgb(255, 255, 255));
  host.Click(MiddleOf(first, &FrameLayout::caption));
  Pump();
  EXPECT_EQ(SeenAt(first, {100, 100}), Rgb(255, 0, 0));
  EXPECT_EQ(GetFocus(), first);
  CloseWindow(first);
  EXPECT_EQ(GetFocus(), second);
}

TEST_F(Mdi, TheNextChildTakesOverMaximisedAndKeysSwitchAndClose) {
  SendMessage(client, WM_MDIMAXIMIZE, second.value, 0);
  // Control+F6 goes from second to first, which becomes maximised in its turn. Control+F4 closes
  // first, and second takes over again.
  host.Press(VK_F6, kControlKey);
  host.Press(VK_F4, kControlKey);
  for (Message message; PeekMessage(message, {}, 0, 0, PM_REMOVE);) {
    // Pump would not do here, because these keys work only if TranslateMDISysAccel is offered each
    // message first.
    if (!TranslateMDISysAccel(client, message)) DispatchMessage(message);
  }
  EXPECT_FALSE(IsWindow(first));
  // The low word is the active document, and 1 in the high word says that it is maximised.
  EXPECT_EQ(SendMessage(client, WM_MDIGETACTIVE, 0, 0), 0x10000 + second.value);
  // Second was the document after 200; with first gone the ids close up and it becomes 200.
  EXPECT_EQ(GetWindowWord(second, GWW_ID), 200);
  EXPECT_EQ(GetClientRect(second).right, GetClientRect(client).right);
}

TEST_F(Mdi, TilesFillTheClientExactly) {
  const WindowHandle third = OpenChild();
  SendMessage(client, WM_MDITILE, 0, 0);
  // Holds the area not yet tiled. Each child must lie wholly within it, so children neither
  // overlap nor stick out, and an empty rest means that there are no gaps.
  Region left = GetWindowRect(client);
  for (const WindowHandle child : {first, second, third}) {
    EXPECT_EQ(left & GetWindowRect(child), Region(GetWindowRect(child)));
    left -= GetWindowRect(child);
  }
  EXPECT_TRUE(left.IsEmpty());
}

TEST_F(Mdi, AClientWhoseCreationRecordCannotBeReadIsNotMade) {
  const FarBuffer creation = FarBuffer::Of(ClientCreateStruct{{}, 200});
  const auto clientFrom = [&](FarAddress record) {
    return CreateWindow("MDICLIENT", "", WS_CHILD, 0, 0, 0, 0, frame, {}, {}, record);
  };
  // One byte further on, the record runs one byte past the end of its block. Address 0 means that
  // there is no record, which is allowed.
  EXPECT_FALSE(clientFrom(creation.Address() + 1));
  EXPECT_TRUE(clientFrom(0));
  EXPECT_TRUE(clientFrom(creation.Address()));
}

TEST_F(Frame, CannotBeClosedWhileItsSystemMenuSaysSo) {
  // The menu item governs the close box and Alt+F4 alike. GetSystemMenu with true puts the
  // standard menu back, and closing works again.
  EnableMenuItem(GetSystemMenu(window, false), SC_CLOSE, MF_GRAYED);
  Click(&FrameLayout::closeBox);
  host.Press(VK_F4, kAltKey);
  Pump();
  ASSERT_TRUE(IsWindow(window));
  GetSystemMenu(window, true);
  Click(&FrameLayout::closeBox);
  EXPECT_FALSE(IsWindow(window));
}

TEST_F(Frame, ComesBackAndFitsWhenTheScreenShrinks) {
  constexpr uint32_t kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
  // On a screen of 700 by 280, a window 300 wide can start at 400 at most, and one 200 high at 80.
  // Windows that already fit stay where they are.
  const struct {
    uint32_t style;
    Rect before, after;
  } cases[] = {
      // Larger than the screen both ways: it fills the screen.
      {WS_OVERLAPPEDWINDOW, Rect::At(250, 150, 760, 607), Rect::At(0, 0, 700, 280)},
      // Partly off the right edge, and then beyond the new one.
      {WS_OVERLAPPEDWINDOW, Rect::At(900, 50, 300, 200), Rect::At(400, 50, 300, 200)},
      {WS_OVERLAPPEDWINDOW, Rect::At(100, 500, 300, 200), Rect::At(100, 80, 300, 200)},
      {WS_OVERLAPPEDWINDOW, Rect::At(20, 30, 300, 200), Rect::At(20, 30, 300, 200)},
      // A frame that cannot be sized is only moved, with its caption at the top.
      {kDialogStyle, Rect::At(500, 100, 400, 320), Rect::At(300, 0, 400, 320)},
  };
  std::vector<WindowHandle> windows;
  for (const auto& item : cases) windows.push_back(MakeWindow(item.style, item.before));
  const WindowHandle maximized = MakeWindow(WS_OVERLAPPEDWINDOW, Rect::At(250, 150, 760, 607));
  ShowWindow(maximized, SW_SHOWMAXIMIZED);
  // Forgets the messages of creation, so that the searches below can find only what the resizing
  // sent.
  received.clear();

  host.Resize({700, 280});
  Pump();
  // The screen grows back before the check, so the windows must keep the places they were given on
  // the small one.
  host.Resize({1024, 768});
  Pump();
  for (size_t i = 0; i < windows.size(); ++i) {
    EXPECT_EQ(GetWindowRect(windows[i]), cases[i].after) << i;
  }
  const Rect client = GetClientRect(windows[0]);
  EXPECT_TRUE(std::ranges::any_of(Received(WM_SIZE), [&](const Message& message) {
    return message.window == windows[0] &&
           message.lParam == Point(client.right, client.bottom).Pack();
  }));
  EXPECT_TRUE(std::ranges::any_of(
      Received(WM_MOVE), [&](const Message& message) { return message.window == windows[1]; }));

  // A maximised window follows the screen, and comes back from that as a window that fits it.
  EXPECT_EQ(GetClientRect(maximized).right, 1024);
  host.Resize({700, 280});
  Pump();
  // The place kept for restoring was 760 by 607 and must have been fitted to the screen too.
  ShowWindow(maximized, SW_RESTORE);
  EXPECT_EQ(GetWindowRect(maximized), Rect::At(0, 0, 700, 280));
}

TEST_F(Frame, ATrainingHookMayForbidAMove) {
  Rect proposed;
  // The words arrive in reverse order within a far address: words[2] is the high half and words[3]
  // the low. A result of 1 forbids the move.
  SetWindowsHook(WH_CBT, RegisterFarProcedure({4, [&](FarArguments words) {
                                                 if (words[0] == HCBT_MOVESIZE)
                                                   proposed =
                                                       ReadFar<Rect>(MakeLong(words[3], words[2]));
                                                 return 1u;
                                               }}));
  host.Drag({300, 115}, {320, 145});
  Pump();
  EXPECT_EQ(proposed, Rect(120, 130, 520, 430));
  EXPECT_EQ(GetWindowRect(window), Rect(100, 100, 500, 400));
}

TEST_F(Frame, PaintsItsOwnIconUnlessItsClassHasOne) {
  constexpr ColorRef kRed = Rgb(255, 0, 0);
  procedure = [](WindowHandle self, uint16_t message, uint16_t wParam, uint32_t lParam) {
    if (message == WM_PAINT && IsIconic(self))
      FillSolidRect(ScopedPaint(self), {0, 0, 99, 99}, kRed);
    return DefWindowProc(self, message, wParam, lParam);
  };
  MakeWindow(WS_CHILD, {0, 0, 50, 50}, window);
  CloseWindow(window);
  Pump();
  EXPECT_EQ(SeenAt(window, {31, 31}), kRed);
  EXPECT_NE(SeenAt(window, {32, 31}), kRed);
  EXPECT_TRUE(Received(WM_PAINTICON).empty());

  host.DoubleClick(OnScreen(window, {5, 5}));
  Pump();
  ASSERT_FALSE(IsIconic(window));
  // With a class icon the window has no client area while minimised, and it gets WM_PAINTICON for
  // its drawing.
  SetClassWord(window, GCW_HICON, LoadIcon({}, IDI_HAND).value);
  CloseWindow(window);
  EXPECT_TRUE(GetClientRect(window).IsEmpty());
  EXPECT_FALSE(Received(WM_PAINTICON).empty());
}

TEST_F(Frame, TheWindowMenuListsAndRaisesDocuments) {
  const MenuHandle menu = CreatePopupMenu();
  const WindowHandle client =
      CreateWindow("MDICLIENT", "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, window, {}, {},
                   FarBuffer::Of(ClientCreateStruct{menu, 200}).Address());
  procedure = DefMDIChildProc;
  std::vector<WindowHandle> documents;
  for (const char* title : {"One", "R&D", "Three"}) {
    const FarBuffer className = FarBuffer::OfText(kClassName);
    const FarBuffer text = FarBuffer::OfText(title);
    const FarBuffer request = FarBuffer::Of(MdiCreateStruct{className.Address(), text.Address()});
    // The low word of the answer is the new document's handle.
    documents.emplace_back(LowWord(SendMessage(client, WM_MDICREATE, 0, request.Address())));
  }
  DestroyWindow(documents[0]);
  // The two documents left and a separator make three. The ids and the digits in front close up,
  // so "R&D" becomes 200 with the digit 1, and its ampersand is doubled to show as a character.
  EXPECT_EQ(GetMenuItemCount(menu), 3);
  EXPECT_EQ(MenuItemText(menu, 200, MF_BYCOMMAND), "&1 R&&D");
  // The frame finds the document by the command's id and raises it, and the check mark moves with
  // it.
  DefFrameProc(window, client, WM_COMMAND, 200, 0);
  EXPECT_EQ(GetTopWindow(client), documents[1]);
  EXPECT_EQ(GetMenuState(menu, 200, MF_BYCOMMAND), MF_CHECKED);
}

}  // namespace
}  // namespace zem
