/*
 * Tests menus from the lookup of single items to whole choices by keyboard, mouse and accelerator.
 * The fixture builds a menu bar and an accelerator table from resource text and puts the bar on
 * the owner window. Tests queue host input first and then run it, through Commands(), Play() or
 * TrackPopupMenu, which has a loop of its own. Afterwards they compare the command numbers and
 * often check that no popup window and no mouse capture remain. Work that must happen while a menu
 * is open goes into WhenIdle callbacks.
 */
#include "platform/user/menus/menu.h"

#include "../controls/owner_test.h"
#include "platform/base/far_procedure.h"
#include "platform/user/frames/frame_parts.h"
#include "platform/user/hooks.h"
#include "platform/user/menus/accelerators.h"
#include "platform/user/menus/menu_window.h"

namespace zem {
namespace {

class MenuTest : public OwnerTest {
 protected:
  // The positions in the File popup, counted from 0 with the separator included, are used below:
  // Open 0, Save 2, More 3. Commands 77 and 78 belong to no menu item.
  MenuTest() {
    RegisterResourceText(R"(
      menu 1
        popup "&File"
          item 1 "&Open"
          separator
          item 2 "&Save" MF_GRAYED
          popup "&More"
            item 3 "&Deep"
          end
        end
        item 4 "&Run"
        popup "&Edit"
          item 5 "&Cut"
          item 6 "&Copy"
        end
      end
      accelerators 1
        Ctrl+F10 1
        Shift+Ctrl+L 2
        Alt+Del 77
        ^K 78
      end)");
    bar_ = LoadMenu({}, 1);
    SetMenu(owner_, bar_);
  }

  // Finds an open menu by its window class. An empty handle means that none is showing.
  static WindowHandle Popup() { return FindWindow(user::kMenuWindowClass, std::nullopt); }

  // A screen point inside the File title: the window's corner, plus the bar's offset within the
  // window, plus a few pixels.
  Point FirstTitle() const {
    return GetWindowRect(owner_).TopLeft() + user::MenuBarRect(owner_).TopLeft() + Point(10, 8);
  }

  MenuHandle bar_;
};

TEST_F(MenuTest, ItemsAreFoundByCommandOrPosition) {
  const MenuHandle file = GetSubMenu(bar_, 0);
  const MenuHandle more = GetSubMenu(file, 3);
  // The lookup by command goes down through nested popups; item 3 is two levels below the bar. The
  // result is the state before the change, or -1 if nothing matches.
  EXPECT_EQ(CheckMenuItem(bar_, 3, MF_CHECKED), 0);
  EXPECT_EQ(GetMenuState(more, 0, MF_BYPOSITION), MF_CHECKED);
  EXPECT_EQ(EnableMenuItem(bar_, 2, MF_ENABLED), MF_GRAYED);
  EXPECT_EQ(EnableMenuItem(bar_, 99, MF_ENABLED), -1);
  // For a popup the high byte of the state holds the number of its items, here 4.
  EXPECT_EQ(GetMenuState(bar_, 0, MF_BYPOSITION), 4 << 8 | MF_POPUP);

  // Command 2 is looked up from the bar, so the new item lands in File at position 2 and pushes
  // More from 3 to 4.
  EXPECT_TRUE(InsertMenu(bar_, 2, MF_BYCOMMAND, 9, "New"));
  EXPECT_EQ(GetMenuItemID(file, 2), 9);
  EXPECT_TRUE(ModifyMenu(bar_, 9, MF_STRING, 10, "Newer"));
  EXPECT_EQ(MenuItemText(bar_, 10, MF_BYCOMMAND), "Newer");
  // Removing only detaches the popup, while deleting destroys the nested ones too. More was taken
  // out in time and survives File.
  EXPECT_TRUE(RemoveMenu(file, 4, MF_BYPOSITION));
  EXPECT_TRUE(DeleteMenu(bar_, 0, MF_BYPOSITION));
  EXPECT_FALSE(IsMenu(file));
  EXPECT_TRUE(IsMenu(more));
}

TEST_F(MenuTest, AMenuInsideItselfDoesNoHarm) {
  const MenuHandle menu = CreatePopupMenu();
  AppendMenu(menu, MF_POPUP, menu.value, "a");
  AppendMenu(menu, MF_POPUP, menu.value, "b");
  // The menu contains itself twice, so a lookup that followed popups blindly would never end.
  // Destroying it below has the same trap.
  EXPECT_EQ(GetMenuState(menu, 1, MF_BYCOMMAND), -1);
  host.Type("a");
  host.Press(VK_ESCAPE);
  EXPECT_TRUE(TrackPopupMenu(menu, 0, 10, 10, 0, owner_));
  EXPECT_TRUE(DestroyMenu(menu));
}

TEST_F(MenuTest, ChoosesByKeyboard) {
  // In the fifth row the first Down opens File on Open, the second skips the separator to Save and
  // the third reaches More. In the sixth, Right passes Run to Edit, and Up wraps from Cut to Copy.
  // C fits both Cut and Copy, so it only moves the selection on to Copy, and Return has to confirm
  // it. Save is grayed and sends nothing.
  const std::pair<Numbers, Numbers> cases[] = {
      {{'F', 'O'}, {1}},
      {{'R'}, {4}},
      {{'F', 'M', 'D'}, {3}},
      {{'F', 'S', VK_ESCAPE, VK_ESCAPE}, {}},
      {{VK_DOWN, VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN}, {3}},
      {{VK_DOWN, VK_RIGHT, VK_RIGHT, VK_UP, VK_RETURN}, {6}},
      {{'E', 'C', VK_RETURN}, {6}},
      {{VK_ESCAPE}, {}},
  };
  for (const auto& [keys, commands] : cases) {
    host.Press(VK_F10);
    for (const int key : keys) host.Press(key);
    EXPECT_EQ(Commands(), commands) << testing::PrintToString(keys);
    EXPECT_FALSE(Popup() || GetCapture());
  }
  host.Press('F', kAltKey);
  host.Type("o");
  EXPECT_EQ(Commands(), Numbers{1});
}

TEST_F(MenuTest, ChoosesByMouse) {
  const Point firstItem = FirstTitle() + Point(10, 25);
  host.Drag(FirstTitle(), firstItem);
  EXPECT_EQ(Commands(), Numbers{1});

  host.Click(FirstTitle());
  // Checked while the menu waits for the next click, since the popup exists only then.
  host.WhenIdle([&] { EXPECT_TRUE(GetWindowRect(Popup()).Contains(firstItem)); });
  host.Click(firstItem);
  EXPECT_EQ(Commands(), Numbers{1});

  host.Click(FirstTitle());
  host.Click(OnScreen(owner_, {400, 300}));
  EXPECT_EQ(Commands(), Numbers{});
  EXPECT_FALSE(Popup());

  // Shrinking the screen would leave it out of sight.
  host.Click(FirstTitle());
  // The size changes while the popup is open. The menu must close without a command and let go of
  // the mouse.
  host.WhenIdle([&] { host.Resize({800, 600}); });
  EXPECT_EQ(Commands(), Numbers{});
  EXPECT_FALSE(Popup() || GetCapture());
}

TEST_F(MenuTest, TheSystemMenuSendsSystemCommands) {
  host.Press(VK_SPACE, kAltKey);
  host.Type("x");
  Play();
  EXPECT_TRUE(IsZoomed(owner_));
}

TEST_F(MenuTest, APopupReportsBeforeItReturnsAndAsksAboutOtherCharacters) {
  int chosen = 0;
  // Returning no value leaves a message to its usual handling.
  answer_ = [&](const Message& message) -> std::optional<int32_t> {
    if (message.message == WM_COMMAND) chosen = message.wParam;
    // Control with B arrives as character 2. The answer's high word 2 asks for an item to be
    // chosen, and the low word 1 gives its position in Edit, which is Copy with command 6.
    if (message.message == WM_MENUCHAR && message.wParam == 2) return MakeLong(1, 2);
    return std::nullopt;
  };
  // The requested corner is far outside the screen, so the popup is moved back until its right
  // edge meets the screen's.
  host.WhenIdle([] { EXPECT_EQ(GetWindowRect(Popup()).right, GetSystemMetrics(SM_CXSCREEN)); });
  host.Press('B', kControlKey);
  EXPECT_TRUE(TrackPopupMenu(GetSubMenu(bar_, 2), 0, 5000, 5000, 0, owner_));
  // Nothing runs the message loop after the call, so the command must have been delivered before
  // it returned.
  EXPECT_EQ(chosen, 6);
}

TEST_F(MenuTest, SurvivesAnExceptionAndTheLossOfItsWindow) {
  answer_ = [](const Message& message) -> std::optional<int32_t> {
    // The owner hears WM_ENTERIDLE while the menu waits, so the exception passes right through the
    // menu's own loop.
    if (message.message == WM_ENTERIDLE) throw std::logic_error("from the owner");
    return std::nullopt;
  };
  EXPECT_THROW(TrackPopupMenu(GetSubMenu(bar_, 0), 0, 10, 10, 0, owner_), std::logic_error);
  EXPECT_FALSE(Popup() || GetCapture());

  answer_ = nullptr;
  host.WhenIdle([&] {
    DestroyWindow(owner_);
    // The posted message wakes the menu loop, which can then notice that its owner is gone.
    PostAppMessage(GetWindowTask(Popup()), WM_NULL, 0, 0);
  });
  EXPECT_TRUE(TrackPopupMenu(GetSubMenu(bar_, 0), 0, 10, 10, 0, owner_));
  EXPECT_FALSE(Popup());
}

TEST_F(MenuTest, ANarrowBarTakesMoreRows) {
  const int row = GetSystemMetrics(SM_CYMENU);
  EXPECT_EQ(user::MenuBarHeight(owner_, bar_, 500), row + 1);
  // At width 1 the three titles take a row each. The extra pixel is there once, however many rows
  // there are.
  EXPECT_EQ(user::MenuBarHeight(owner_, bar_, 1), 3 * row + 1);
}

TEST_F(MenuTest, AcceleratorsNeedTheirModifiersAndAnEnabledItem) {
  const AcceleratorHandle table = LoadAccelerators({}, "#1");
  // F10 with Control sends 1. Delete alone matches nothing, but with Alt it sends 77. Item 2 is
  // grayed, so its keys send nothing, while 78 is sent although no menu has it.
  translate_ = [&](const Message& message) { return TranslateAccelerator(owner_, table, message); };
  host.Press(VK_F10, kControlKey);
  host.Press(VK_DELETE);
  host.Press(VK_DELETE, kAltKey);
  host.Press('L', kControlKey | kShiftKey);
  host.Press('K', kControlKey);
  EXPECT_EQ(Commands(), (Numbers{1, 77, 78}));
}

TEST_F(MenuTest, LeavesNoPopupBehindIfShowingItThrows) {
  SetWindowsHook(
      WH_CALLWNDPROC,
      RegisterFarProcedure({4, [](FarArguments) -> uint32_t {
                              // Throws at the first message sent once the popup is visible, that
                              // is, in the middle of opening it.
                              if (IsWindowVisible(FindWindow(user::kMenuWindowClass, std::nullopt)))
                                throw std::runtime_error("no");
                              return 0;
                            }}));
  host.Press('F', kAltKey);
  EXPECT_THROW(Play(), std::runtime_error);
  EXPECT_FALSE(FindWindow(user::kMenuWindowClass, std::nullopt));
  // The title was highlighted before the popup opened, so this has to be undone as well.
  EXPECT_EQ(GetMenuState(GetMenu(owner_), 0, MF_BYPOSITION) & MF_HILITE, 0);
}

}  // namespace
}  // namespace zem
