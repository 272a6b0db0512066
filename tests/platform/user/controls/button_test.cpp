/*
 * Drives push buttons, check boxes, labels and other controls with scripted input and raw
 * messages, then checks what the owner hears and what state they end in. Input given to host waits
 * until Play pumps messages, which Notifications does for itself. Two tests set answer_, so that
 * the owner replies to a message before DefWindowProc sees it.
 */
#include "owner_test.h"

namespace zem {
namespace {

using ButtonTest = OwnerTest;

TEST_F(ButtonTest, ClicksOnlyIfReleasedInside) {
  const WindowHandle button = Add("button", "Go", BS_PUSHBUTTON);
  // The press lands inside, but the release at x = 300 is past the 120 pixels that Add gives by
  // default, so no BN_CLICKED may come.
  host.Drag(OnScreen(button, {5, 5}), OnScreen(button, {300, 5}));
  EXPECT_EQ(Notifications(), Numbers{});
  host.Click(OnScreen(button, {5, 5}));
  host.Press(VK_SPACE);
  EXPECT_EQ(Notifications(), (Numbers{BN_CLICKED, BN_CLICKED}));
}

TEST_F(ButtonTest, OnlyAutomaticKindsChangeThemselves) {
  // Each list holds the check state after one, two and three presses of the space bar:
  // BS_AUTO3STATE goes 1, 2 and back to 0, while kinds that are not automatic stay at 0.
  const std::pair<int, Numbers> cases[] = {
      {BS_CHECKBOX, {0, 0, 0}},    {BS_AUTOCHECKBOX, {1, 0, 1}},    {BS_AUTO3STATE, {1, 2, 0}},
      {BS_RADIOBUTTON, {0, 0, 0}}, {BS_AUTORADIOBUTTON, {1, 1, 1}},
  };
  for (const auto& [kind, states] : cases) {
    const WindowHandle button = Add("button", "", kind);
    SetFocus(button);
    for (const int state : states) {
      host.Press(VK_SPACE);
      // Send calls the window at once, so without this the key would still be waiting in the
      // script.
      Play();
      EXPECT_EQ(Send(button, BM_GETCHECK), state) << kind;
    }
  }
}

TEST_F(ButtonTest, TheOwnerChoosesALabelsBackground) {
  const OwnedObject red(CreateSolidBrush(Rgb(255, 0, 0)));
  answer_ = [&](const Message& message) -> std::optional<int32_t> {
    // The high word of lParam tells which kind of control asks. Other messages get no answer here
    // and go on to DefWindowProc.
    if (message.message != WM_CTLCOLOR || HighWord(message.lParam) != CTLCOLOR_STATIC)
      return std::nullopt;
    return GdiHandle(red).value;
  };
  const WindowHandle label = Add("static", "", SS_LEFT);
  Play();
  EXPECT_EQ(SeenAt(label, {50, 50}), Rgb(255, 0, 0));
}

// Whatever a control is sent, and even if its owner destroys it in reply.
TEST_F(ButtonTest, EveryControlSurvivesAnyMessage) {
  const std::pair<const char*, uint32_t> kinds[] = {
      {"button", BS_OWNERDRAW},
      {"static", SS_ICON},
      {"edit", ES_MULTILINE | WS_VSCROLL},
      {"listbox", LBS_STANDARD | LBS_OWNERDRAWVARIABLE | LBS_EXTENDEDSEL},
      {"listbox", LBS_MULTICOLUMN | LBS_NOTIFY | WS_HSCROLL},
      {"combobox", CBS_DROPDOWN},
      {"combobox", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED},
  };
  Numbers messages{WM_SETTEXT,     WM_GETTEXT,   WM_SETFONT, WM_KEYDOWN,
                   WM_CHAR,        WM_VSCROLL,   WM_HSCROLL, WM_MOUSEMOVE,
                   WM_LBUTTONDOWN, WM_LBUTTONUP, WM_PAINT,   WM_LBUTTONDBLCLK};
  for (int message = WM_USER; message < WM_USER + 36; ++message) messages.push_back(message);
  const FarBuffer text = FarBuffer::OfText("some words\r\nand more");
  const uint32_t longs[] = {0, text.Address(), 0x00050005, 0x80008000, 0xFFFFFFFF};
  const int words[] = {0, 1, VK_DOWN, 0x7FFF, 0x8000, 0xFFFF};

  WindowHandle control;
  uint32_t random = 1;
  const auto next = [&](size_t count) {
    // The seed is fixed, so each run sends the same sequence. The high bits are used because the
    // low bits of such a generator repeat quickly.
    return ((random = random * 1103515245 + 12345) >> 16) % count;
  };
  answer_ = [&](const Message& message) -> std::optional<int32_t> {
    const bool isFromControl =
        message.message == WM_COMMAND || message.message == WM_CTLCOLOR ||
        (message.message >= WM_DRAWITEM && message.message <= WM_COMPAREITEM);
    // About one callback in 40 destroys the control while its own code is still running further up
    // the stack. The loop below makes a new one before its next message.
    if (isFromControl && next(40) == 0) DestroyWindow(control);
    return std::nullopt;
  };
  for (const auto& [className, style] : kinds) {
    for (int round = 0; round < 3000; ++round) {
      if (!IsWindow(control)) control = Add(className, "", style);
      Send(control, messages[next(messages.size())], words[next(std::size(words))],
           longs[next(std::size(longs))]);
    }
    DestroyWindow(control);
    // A random WM_LBUTTONDOWN may have captured the mouse, and destruction has to let it go.
    EXPECT_FALSE(GetCapture()) << className;
  }
}

}  // namespace
}  // namespace zem
