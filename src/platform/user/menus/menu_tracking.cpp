// Choosing from menus with the mouse and the keyboard.

#include "platform/user/ansi_strings.h"
#include "platform/user/controls/control.h"
#include "platform/user/controls/label.h"
#include "platform/user/cursor.h"
#include "platform/user/desktop.h"
#include "platform/user/dialogs/modal_loop.h"
#include "platform/user/frames/frame_parts.h"
#include "platform/user/icons.h"
#include "platform/user/input/key_state.h"
#include "platform/user/input/mouse_routing.h"
#include "platform/user/menus/menu.h"
#include "platform/user/menus/open_menus.h"
#include "platform/user/menus/system_menu.h"

namespace zem {
namespace user {
namespace {

// The high word of the answer to WM_MENUCHAR.
constexpr int kAnswerClose = 1;
constexpr int kAnswerExecute = 2;

constexpr uint16_t kMenuClosed = 0xFFFF;

/// The message that the choice is reported with.
struct MenuCommand {
  uint16_t message;
  uint16_t id;
};

class MenuTracker;

/// Only one menu is tracked at a time.
MenuTracker* gTracker = nullptr;

bool IsButtonDown(int message) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      return true;
    default:
      return false;
  }
}

/// A label without a mnemonic answers to its first character.
char KeyOfItem(const MenuItem& item) {
  const char mnemonic = MnemonicOf(item.text);
  // The empty text is tested before front() is called, and gives 0, which OnCharacter never
  // matches.
  return mnemonic != 0 || item.text.empty() ? mnemonic : AnsiUpperChar(item.text.front());
}

// One run of choosing from a menu. Each entry hands Track a function that opens the first menu;
// Track then runs a modal loop that passes messages to Handle. The handlers do not leave the loop
// themselves: they set isDone_ or close menus, and GoesOn notices. A choice is kept in command_
// and reported by the caller once the menus are gone. The flags are never reset, so an object
// serves for one run.
class MenuTracker {
 public:
  explicit MenuTracker(WindowHandle owner) : owner_(owner), menus_(owner) {}

  std::optional<MenuCommand> TrackByMouse(Point screenPoint) {
    return Track(GetMenu(owner_), [&] {
      menus_.StartAtBar();
      mouse_ = screenPoint;
      // The press that led here has already been taken from the queue, so it is replayed to open
      // the title under the pointer.
      OnButtonDown(GetMessageTime());
    });
  }

  std::optional<MenuCommand> TrackByKey(char character, bool asksForSystemMenu) {
    return Track(GetMenu(owner_), [&] {
      menus_.StartAtBar();
      if (asksForSystemMenu) {
        Activate(0, kSystemItem);
      } else if (character == 0) {
        // Selects the first stop without opening its menu.
        Step(0, +1);
      } else {
        OnCharacter(character);
        // The character led to a title that is disabled, and no menu has opened, so there is
        // nothing to stay for.
        isDone_ |= menus_.Last() == 0 && !menus_.Item(0, menus_.Selected(0)).IsEnabled();
      }
      // Also ends the run if the character matched no title and the owner's answer selected none.
      isDone_ |= menus_.Selected(0) == kNoItem;
    });
  }

  std::optional<MenuCommand> TrackPopup(MenuHandle menu, Point corner, const Rect& keepOpen) {
    keepOpen_ = keepOpen;
    return Track(menu, [&] { menus_.StartAtPopup(menu, corner); });
  }

  /// The loop cannot end before a dialog that has come up inside it, so the menus go out of sight.
  void CancelFor(WindowHandle window) {
    if (window != owner_) return;
    isDone_ = true;
    menus_.Hide();
    // The loop may be waiting for input, and must not take the next for the menu.
    PostMessage(owner_, WM_NULL, 0, 0);
  }

 private:
  std::optional<MenuCommand> Track(MenuHandle menu, const std::function<void()>& start) {
    // Set before any message goes out, so that CanTrack refuses a second menu that the owner tries
    // to start from its handler.
    gTracker = this;
    RunThenCleanUp(
        [&] {
          // Brings the mouse messages to the owner even outside its windows. Losing the capture
          // ends the loop, see GoesOn.
          SetCapture(owner_);
          SetUsualCursor(LoadCursor({}, IDC_ARROW));
          // Goes out before start(), so that the owner can still change the items before they are
          // shown or selected.
          SendMessage(owner_, WM_INITMENU, menu.value, 0);
          start();
          ModalLoop{.filterCode = MSGF_MENU,
                    .goesOn = [this] { return GoesOn(); },
                    .handle = [this](const Message& message) { Handle(message); },
                    .idleListener = owner_}
              .Run();
        },
        [this] {
          gTracker = nullptr;
          // Another window may have taken the capture meanwhile, and must keep it.
          if (GetCapture() == owner_) ReleaseCapture();
          // Closes level 0 as well.
          menus_.CloseBelow(-1);
        });
    // Sent whether or not something was chosen, and before the choice itself is reported.
    SendMessage(owner_, WM_MENUSELECT, 0, kMenuClosed);
    return command_;
  }

  // Last() drops below 0 when Escape has closed the first level. The owner may also have been
  // destroyed by a message handled inside the loop.
  bool GoesOn() const {
    return !isDone_ && menus_.Last() >= 0 && IsWindow(owner_) && GetCapture() == owner_;
  }

  void Handle(const Message& message) {
    if (IsMouseMessage(message)) return OnMouse(message);
    if (message.message == WM_CHAR || message.message == WM_SYSCHAR) {
      OnCharacter(static_cast<char>(message.wParam));
    } else if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) {
      // Only unused keys are translated, so that Enter or Escape does not come back as a
      // character. Other key messages, such as releases, are dropped here, while paint and timer
      // messages still reach their windows.
      if (!OnKey(message)) TranslateMessage(message);
    } else if (!IsKeyMessage(message)) {
      DispatchMessage(message);
    }
  }

  void Choose(int level, int position) {
    const MenuItem item = menus_.Item(level, position);
    // A click on a disabled item or on one with a submenu chooses nothing and leaves the menus
    // open.
    if (!item.IsEnabled() || item.Has(MF_POPUP)) return;
    Finish(menus_.IsInSystemMenu() ? WM_SYSCOMMAND : WM_COMMAND, item.id);
  }

  void Finish(int message, int id) {
    command_ = {static_cast<uint16_t>(message), static_cast<uint16_t>(id)};
    isDone_ = true;
  }

  // The mouse.

  void OnMouse(const Message& message) {
    // Only a changed position counts as a move. Otherwise a message from a resting mouse would
    // undo a selection made with the keyboard.
    const bool hasMoved = std::exchange(mouse_, message.point) != message.point;
    if (hasMoved) OnMouseMoved();
    if (IsButtonDown(message.message)) OnButtonDown(message.time);
    if (message.message == WM_LBUTTONUP || message.message == WM_RBUTTONUP) OnButtonUp();
  }

  void OnMouseMoved() {
    const auto hit = menus_.HitTest(mouse_);
    if (!hit || hit->position == kNoItem) {
      // Off the items, a pop-up loses its selection, but a bar keeps its title.
      if (!menus_.IsBar(menus_.Last())) menus_.Select(menus_.Last(), kNoItem);
      return;
    }
    releaseChooses_ = true;
    menus_.Select(hit->level, hit->position);
    menus_.OpenSubmenu(hit->level);
  }

  void OnButtonDown(uint32_t time) {
    const auto hit = menus_.HitTest(mouse_);
    if (!hit || (menus_.IsBar(hit->level) && hit->position == kNoItem)) {
      // Outside the menus, or on the empty part of the bar, a press ends the run unless it falls
      // into the rectangle to be kept open.
      isDone_ = !keepOpen_.Contains(mouse_);
      return;
    }
    if (menus_.IsBar(hit->level)) {
      // A second click on a title closes its menu; a quick one on the system box, the window.
      if (hit->position == clickedTitle_ && menus_.Last() > 0) {
        isDone_ = true;
        // Unsigned subtraction stays right when the clock wraps: from 0xFFFFFFF0 to 10 it gives
        // 26.
        const bool isDoubleClick = time - clickTime_ <= static_cast<uint32_t>(GetDoubleClickTime());
        if (hit->position == kSystemItem && isDoubleClick) OnSystemBoxDoubleClick();
        return;
      }
      clickedTitle_ = hit->position;
      clickTime_ = time;
    }
    releaseChooses_ = true;
    // From here on, letting go outside the menus ends the run.
    isDragging_ = true;
    menus_.Select(hit->level, hit->position);
    menus_.OpenSubmenu(hit->level);
  }

  void OnSystemBoxDoubleClick() {
    if (IsIconic(owner_)) return Finish(WM_SYSCOMMAND, SC_RESTORE);
    if (UserMayClose(owner_)) Finish(WM_SYSCOMMAND, SC_CLOSE);
  }

  // Letting go on a title whose menu is open leaves it open, so both dragging and separate clicks
  // work. A drag ends the run if it stops outside, or while only the bar is there.
  void OnButtonUp() {
    const bool wasDragging = std::exchange(isDragging_, false);
    const auto hit = menus_.HitTest(mouse_);
    if (hit && releaseChooses_) Choose(hit->level, hit->position);
    isDone_ |= wasDragging && (!hit || menus_.IsBar(menus_.Last()));
  }

  // The keyboard.

  bool OnKey(const Message& message) {
    const int level = menus_.Last();
    switch (message.wParam) {
      case VK_MENU:
      case VK_F10:
        // A key that is held down repeats, and the repeats of the press that opened the menu must
        // not close it.
        isDone_ = !(message.lParam & kKeyWasDown);
        return true;
      case VK_CANCEL:
        isDone_ = true;
        return true;
      case VK_ESCAPE:
        // Goes back one level. At level 0 this closes the last menu, and GoesOn ends the loop.
        menus_.CloseBelow(level - 1);
        return true;
      case VK_RETURN:
        Activate(level, menus_.Selected(level));
        // If no submenu has opened, Enter ends the run, even on a disabled item that chooses
        // nothing.
        isDone_ |= menus_.Last() == level;
        return true;
      case VK_UP:
      case VK_DOWN:
        menus_.IsBar(level) ? Descend(level) : Step(level, message.wParam == VK_UP ? -1 : +1);
        return true;
      case VK_HOME:
      case VK_END:
        // Without a selection, Step begins at the first stop of its direction, which is the first
        // or the last item.
        menus_.Select(level, kNoItem);
        Step(level, message.wParam == VK_END ? -1 : +1);
        return true;
      case VK_LEFT:
        // Under a bar, level 1 is the title's own menu, so Left moves to the next title there and
        // closes a level only from 2 on. Without a bar it closes from level 1 on.
        level > (menus_.IsBar(0) ? 1 : 0) ? menus_.CloseBelow(level - 1) : StepAlongBar(-1);
        return true;
      case VK_RIGHT:
        if (!menus_.IsBar(level)) Descend(level);
        // If the item had no submenu to open, Right goes on to the next title.
        if (menus_.Last() == level) StepAlongBar(+1);
        return true;
      default:
        return false;
    }
  }

  // Wraps around: with stops 0, 2 and 3, a step down from 3 leads to 0, and a step up from 0 leads
  // to 3. A selection that is not among the stops also leads to the first of the direction.
  void Step(int level, int direction) {
    std::vector<int> stops = menus_.Stops(level);
    if (stops.empty()) return;
    if (direction < 0) std::ranges::reverse(stops);
    auto next = std::ranges::find(stops, menus_.Selected(level));
    if (next != stops.end()) ++next;
    menus_.Select(level, next == stops.end() ? stops.front() : *next);
  }

  void StepAlongBar(int direction) {
    if (!menus_.IsBar(0)) return;
    // An item that is no title does not end the walk from one open menu to the next.
    opensTitles_ |= menus_.Last() > 0;
    Step(0, direction);
    // As long as no menu has been open, the arrows merely select titles.
    if (opensTitles_ || menus_.IsInSystemMenu()) Descend(0);
  }

  void Descend(int level) {
    if (menus_.Last() == level && menus_.OpenSubmenu(level)) Step(level + 1, +1);
  }

  // Descend deals with an item that has a submenu and Choose with one that has none, so both can
  // be called for either.
  void Activate(int level, int position) {
    menus_.Select(level, position);
    Descend(level);
    Choose(level, position);
  }

  void OnCharacter(char character) {
    const int level = menus_.Last();
    std::vector<int> matches;
    for (const int position : menus_.Stops(level)) {
      const char key = position == kSystemItem ? ' ' : KeyOfItem(menus_.Item(level, position));
      // The 0 of an item without a key must not match a character 0.
      if (key != 0 && key == AnsiUpperChar(character)) matches.push_back(position);
    }
    if (matches.empty()) return AskOwnerAbout(character);
    // An item that underlines the letter goes before those that merely begin with it.
    const auto isUnmarked = [&](int position) {
      return position == kSystemItem || MnemonicOf(menus_.Item(level, position).text) == 0;
    };
    if (!std::ranges::all_of(matches, isUnmarked)) std::erase_if(matches, isUnmarked);
    if (matches.size() == 1) return Activate(level, matches.front());
    // Several matches are only selected in turn: with 1 and 4, the letter goes from 1 to 4 and
    // then back to 1. The search needs the positions in ascending order.
    const auto next = std::ranges::upper_bound(matches, menus_.Selected(level));
    menus_.Select(level, next == matches.end() ? matches.front() : *next);
  }

  void AskOwnerAbout(char character) {
    const int level = menus_.Last();
    const uint16_t kind =
        (menus_.IsBar(level) ? 0 : MF_POPUP) | (menus_.IsInSystemMenu() ? MF_SYSMENU : 0);
    // The cast keeps characters above 127 from being sign-extended: 0xE4 is sent as 0x00E4, not
    // 0xFFE4.
    const uint32_t answer = SendMessage(owner_, WM_MENUCHAR, static_cast<uint8_t>(character),
                                        MakeLong(kind, menus_.MenuAt(level).value));
    // The low word is a position in the menu that the question was about. An answer that neither
    // executes nor closes gives a beep, and the run goes on.
    if (HighWord(answer) == kAnswerExecute) return Activate(level, LowWord(answer));
    if (HighWord(answer) != kAnswerClose) return MessageBeep(0);
    isDone_ = true;
  }

  WindowHandle owner_;
  OpenMenus menus_;
  std::optional<MenuCommand> command_;
  bool isDone_ = false;
  bool opensTitles_ = false;

  // Starts at the real position, so that the first message from a mouse at rest is not taken for a
  // move.
  Point mouse_ = GetCursorPos();
  Rect keepOpen_;
  bool releaseChooses_ = false;  ///< Not so for the button whose press brought a pop-up up.
  bool isDragging_ = false;
  int clickedTitle_ = kNoItem;
  uint32_t clickTime_ = 0;
};

bool CanTrack(WindowHandle window) {
  return gTracker == nullptr && IsWindow(window);
}

// Posted rather than sent, so the window gets the command from its queue, after the menu code has
// returned.
void Post(WindowHandle window, std::optional<MenuCommand> command) {
  if (command) PostMessage(window, command->message, command->id, 0);
}

}  // namespace

void TrackMenuByMouse(WindowHandle window, Point screenPoint) {
  if (CanTrack(window)) Post(window, MenuTracker(window).TrackByMouse(screenPoint));
}

void TrackMenuByKey(WindowHandle window, char character) {
  const auto isChild = [&] { return (GetWindowLong(window, GWL_STYLE) & WS_CHILD) != 0; };
  // Climbs from a child to the window that can have a bar. Only '-' stops at a child, if that has
  // a system menu of its own.
  while (isChild() && !(character == '-' && GetSystemMenu(window, false))) {
    window = GetParent(window);
  }
  // After the loop, a window that is still a child was reached with '-', so its system menu is
  // meant.
  const bool asksForSystemMenu = character == ' ' || isChild();
  const bool hasBar = !MenuBarRect(window).IsEmpty() && !asksForSystemMenu;
  if (CanTrack(window) && (hasBar || GetSystemMenu(window, false))) {
    Post(window, MenuTracker(window).TrackByKey(character, asksForSystemMenu));
  }
}

void CancelMenuTracking(WindowHandle window) {
  if (gTracker != nullptr) gTracker->CancelFor(window);
}

}  // namespace user

bool TrackPopupMenu(MenuHandle menu, uint16_t, int x, int y, int, WindowHandle owner,
                    FarAddress keepOpen) {
  // Without an address the rectangle is empty and every click outside dismisses the menu. If the
  // address cannot be read, no menu is shown.
  const std::optional<Rect> area = keepOpen == 0 ? Rect() : CheckedRead<Rect>(keepOpen);
  // The count is -1 for a handle that is no menu, so this refuses both that and an empty menu.
  if (!area || !user::CanTrack(owner) || GetMenuItemCount(menu) <= 0) return false;
  const auto command = user::MenuTracker(owner).TrackPopup(menu, {x, y}, *area);
  if (command) SendMessage(owner, command->message, command->id, 0);
  return true;
}

}  // namespace zem
