/*
 * Shows a box with lines of text, an optional icon and a row of buttons, and waits until one is
 * pressed. Alert splits the texts, lays out and creates the windows, and then pumps events. The
 * answer comes from outside that loop: NoteAlertButton looks a control up among the buttons in
 * `gAlert` and stores its number, which ends the wait. `gAlert` describes one box at a time and is
 * emptied when the box goes.
 */
#include "winrt/alert.h"

#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/kernel/modules.h"
#include "platform/user/dialogs/dialog.h"
#include "platform/user/dialogs/modal_loop.h"
#include "platform/user/icons.h"
#include "platform/user/input.h"
#include "platform/user/painting.h"
#include "platform/user/system_look.h"
#include "platform/user/window.h"
#include "platform/user/window_position.h"
#include "winrt/dialog_keys.h"
#include "winrt/message_pump.h"
#include "winrt/window_life.h"

namespace zem::winrt {
namespace {

using Texts = std::vector<std::string>;

constexpr size_t kMostButtons = 8;
// Indexed by the icon number less 1.
constexpr int kIcons[] = {IDI_EXCLAMATION, IDI_QUESTION, IDI_HAND, IDI_ASTERISK};
constexpr Point kIconMargin(8, 6);

// The buttons stand in the order of their numbers, so index 0 is button 1. While `pressed` is 0,
// the wait goes on.
struct AlertBox {
  WindowHandle window;
  std::vector<WindowHandle> buttons;
  int pressed = 0;  ///< From 1.
} gAlert;

/// A backslash takes the meaning from the next character.
Texts SplitLines(std::string_view text) {
  // Starts with one line, so even an empty text gives one. `a\|b|c` gives the lines `a|b` and `c`;
  // a lone backslash at the end is dropped.
  Texts lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '|') {
      lines.emplace_back();
    } else if (text[i] != '\\' || ++i < text.size()) {
      lines.back() += text[i];
    }
  }
  return lines;
}

Texts SplitButtons(std::string_view text) {
  // `_Yes|_No` gives `&Yes` and `&No`, where & marks the access key. Whatever follows the eighth
  // button is ignored.
  Texts buttons(1);
  for (const char character : text) {
    if (character != '|') {
      buttons.back() += character == '_' ? '&' : character;
    } else if (buttons.size() < kMostButtons) {
      buttons.emplace_back();
    } else {
      break;
    }
  }
  return buttons;
}

int LongestOf(const Texts& texts) {
  // The list must not be empty, which both splitting functions ensure. The & of a button counts as
  // a character here.
  return static_cast<int>(std::ranges::max(texts, {}, &std::string::size).size());
}

int WidestOf(const Texts& texts) {
  const ScopedDc dc({});
  int widest = 0;
  for (const std::string& text : texts) widest = std::max<int>(widest, GetTextExtent(dc, text).x);
  return widest;
}

struct AlertLayout {
  Rect window;
  Point icon;
  Rect text;
  Rect firstButton;
  int buttonStep;
};

/// Most measures are characters of the system font.
AlertLayout LayOut(bool hasIcon, const Texts& lines, const Texts& buttons) {
  constexpr int kWindowMargin = 20;
  constexpr int kButtonPadding = 8;
  // The width of a character is in x, its height in y.
  const Point unit = Point::Unpack(GetDialogBaseUnits());
  const Point cell = hasIcon ? Point(GetSystemMetrics(SM_CXICON) + 2 * kIconMargin.x,
                                     GetSystemMetrics(SM_CYICON) + 2 * kIconMargin.y)
                             : Point();
  const int lineCount = static_cast<int>(lines.size());
  // Leaves the room of two characters beside the longest text. All buttons are equally wide, so a
  // single step places them.
  const int buttonWidth = (LongestOf(buttons) + 2) * unit.x;
  const int buttonStep = buttonWidth + unit.x;
  const int allButtons = buttonStep * static_cast<int>(buttons.size());

  const int rowWidth = allButtons + 2 * unit.x + cell.x;
  // A line of capitals is wider than its length says.
  const int textWidth =
      std::max(std::max(rowWidth / unit.x, LongestOf(lines)) * unit.x, WidestOf(lines));
  const int width = std::max(textWidth + cell.x, rowWidth) + kWindowMargin;
  const int height = std::max((lineCount + 4) * unit.y, hasIcon ? cell.y + 3 * unit.y : 0);

  // With a unit of 8 by 16, no icon, the line `Saved` and the button `OK`, a button is 32 wide and
  // the step is 40. The row takes 56, which is also the width of the text if the line measures no
  // more; the window becomes 76 by 80, and the button starts at 18.
  const int centred = (width - allButtons) / 2;
  const Point corner(unit.x / 2, unit.y / 2);
  // A row that would begin under the icon moves to its right. A single line gets half a row more
  // space above the buttons: in the example they start at 2 * 16 + 8 = 40.
  return {
      .window = Rect::At((GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                         (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height),
      .icon = corner + kIconMargin,
      .text = Rect::At(corner.x + cell.x, corner.y, textWidth, lineCount * unit.y),
      .firstButton = Rect::At(centred < cell.x ? cell.x + 4 : centred,
                              (lineCount + 1) * unit.y + (lineCount == 1 ? unit.y / 2 : 0),
                              buttonWidth, unit.y + kButtonPadding),
      .buttonStep = buttonStep,
  };
}

WindowHandle CreateAt(std::string_view className, std::string_view text, uint32_t style, Rect rect,
                      WindowHandle parent) {
  return CreateWindow(className, text, style | WS_VISIBLE, rect.left, rect.top, rect.Width(),
                      rect.Height(), parent, {}, kApplicationInstance, 0);
}

void CreateBox(int icon, const Texts& lines, int defaultButton, const Texts& buttons) {
  const bool hasIcon = icon >= 1 && icon <= std::ssize(kIcons);
  const AlertLayout layout = LayOut(hasIcon, lines, buttons);
  // Stored before the children are created, so AlertWindow already answers while that happens.
  const WindowHandle box = gAlert.window = CreateAt(WindowClassName(WindowClassKind::Alert), "",
                                                    WS_POPUP | WS_DLGFRAME, layout.window, {});
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  CreateAt("static", text, WS_CHILD, layout.text, box);

  for (int i = 0; i < std::ssize(buttons); ++i) {
    // The default counts from 1. A number that fits no button leaves the box without a default,
    // and the focus is not set here.
    const bool isDefault = i + 1 == defaultButton;
    gAlert.buttons.push_back(CreateAt("button", buttons[i],
                                      WS_CHILD | WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : 0),
                                      layout.firstButton.Moved({i * layout.buttonStep, 0}), box));
    if (isDefault) SetFocus(gAlert.buttons.back());
  }
  // The box may have failed to be created, and any icon number outside the table means no icon.
  if (box && hasIcon) {
    DrawIcon(ScopedDc(box), layout.icon.x, layout.icon.y, LoadIcon({}, kIcons[icon - 1]));
  }
}

void WaitForButton() {
  // Keys typed before the box appeared must not answer it, nor may the release of a Return that
  // went down in another dialog.
  DropKeyboardMessages();
  ForgetPendingReturn();
  WindowHandle focus = GetFocus();
  // Besides a pressed button, the loss of the window or a false from GetEvent ends the wait;
  // `pressed` then stays 0.
  while (gAlert.pressed == 0 && IsWindow(gAlert.window) && GetEvent()) {
    // Other windows get their messages, but the box must not get lost behind them.
    if (GetActiveWindow() == gAlert.window) {
      // Remembers the control last used in the box, so that the focus returns to that one.
      focus = GetFocus();
    } else {
      SetFocus(focus);
    }
  }
}

}  // namespace

int Alert(int icon, std::string_view text, int defaultButton, std::string_view buttons) {
  const Texts buttonTexts = SplitButtons(buttons);
  // Checked before anything is created, as nobody could answer a box whose buttons are all blank.
  if (LongestOf(buttonTexts) == 0) return -1;
  const WindowHandle formerFocus = GetFocus();
  int pressed = 0;
  // The clean-up empties `gAlert` before the window is destroyed, so AlertWindow is already null
  // during DestroyWindow. The answer must therefore be copied out before.
  user::RunThenCleanUp(
      [&] {
        CreateBox(icon, SplitLines(text), defaultButton, buttonTexts);
        WaitForButton();
        pressed = gAlert.pressed;
      },
      [] { DestroyWindow(std::exchange(gAlert, {}).window); });
  // The window may have been destroyed while events were served.
  if (IsWindow(formerFocus)) SetFocus(formerFocus);
  return pressed;
}

WindowHandle AlertWindow() {
  return gAlert.window;
}

void NoteAlertButton(WindowHandle control) {
  // Other controls leave the wait alone, as does any control while no box is shown, since the list
  // is then empty.
  const auto found = std::ranges::find(gAlert.buttons, control);
  if (found != gAlert.buttons.end()) {
    gAlert.pressed = static_cast<int>(found - gAlert.buttons.begin()) + 1;
  }
}

}  // namespace zem::winrt
