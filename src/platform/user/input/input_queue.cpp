/*
 * Takes the host's events into a queue and turns them into key and mouse messages when a program
 * asks for one. QueueInput is the way in. FindInputMessage goes through the queue from the oldest
 * event and has ExamineKey or ExamineMouse decide about each. The receiver, the message code and
 * whether a press is a double click are settled only then, by the focus and the windows of that
 * moment. Key state and the last click change when an event is taken, not when it is queued.
 * CharacterOf relies on the key press that was taken last, so it has to be asked before the next
 * one is taken.
 */
#include "platform/user/input/input_queue.h"

#include <deque>
#include <vector>

#include "platform/user/desktop.h"
#include "platform/user/frames/frame.h"
#include "platform/user/host_link.h"
#include "platform/user/housekeeping.h"
#include "platform/user/input/journal.h"
#include "platform/user/input/key_state.h"
#include "platform/user/input/mouse_routing.h"
#include "platform/user/menus/system_menu.h"
#include "platform/user/messages/hook_chain.h"
#include "platform/user/window_position.h"

namespace zem::user {
namespace {

using Kind = HostEvent::Kind;

// Events that arrive while the queue is this full are dropped; those already waiting stay.
constexpr size_t kMostQueuedEvents = 0x10000;
constexpr int kDefaultDoubleClickMilliseconds = 500;
constexpr int kDoubleClickReach = 4;
/// The key that types whatever the US layout has no key for.
constexpr uint8_t kOtherCharacterKey = 0xDF;
// Client and non-client messages run in the same order, so one difference serves for all:
// WM_LBUTTONDOWN 0x201 less 0x160 is WM_NCLBUTTONDOWN 0xA1.
constexpr int kNonClientOffset = WM_MOUSEMOVE - WM_NCMOUSEMOVE;
constexpr int kDoubleClickOffset = WM_LBUTTONDBLCLK - WM_LBUTTONDOWN;

struct ButtonCodes {
  uint8_t key;
  uint16_t down;
  uint16_t up;
};

/// In the order of MouseButton.
constexpr ButtonCodes kButtons[] = {{VK_LBUTTON, WM_LBUTTONDOWN, WM_LBUTTONUP},
                                    {VK_RBUTTON, WM_RBUTTONDOWN, WM_RBUTTONUP},
                                    {VK_MBUTTON, WM_MBUTTONDOWN, WM_MBUTTONUP}};

/// A key, a button or a move. The virtual key of a button is the button's.
struct QueuedEvent : HostEvent {
  // Rises with each event, so the queue is sorted by it and can be searched by halves.
  uint64_t serial = 0;
  uint32_t time = 0;
  // The host lost the focus with the key down, and the release was made up here.
  bool isForcedRelease = false;
  bool wasOutsideClient = false;  ///< Spares a program that polls the mouse asking again.

  bool IsKey() const { return kind == Kind::KeyDown || kind == Kind::KeyUp; }
  bool IsDown() const { return kind == Kind::KeyDown || kind == Kind::ButtonDown; }
};

struct InputQueue {
  std::deque<QueuedEvent> events;
  uint64_t lastSerial = 0;
  // Holds the host's text for CharacterOf, which a key message has no room for.
  std::optional<QueuedEvent> lastKeyDown;
  // Has the client message code even for a click on the frame, and is empty after a double click.
  std::optional<Message> lastClick;
  int lastPressedKey = 0;
  int doubleClickMilliseconds = kDefaultDoubleClickMilliseconds;
  bool isEnabled = true;
  bool swapsButtons = false;
  /// Events up to this one were in the queue at the last look for a waiting close click.
  uint64_t lastSerialSeenWaiting = 0;
};

InputQueue gInput;

// From the host into the queue.

void Append(const HostEvent& event, bool isForcedRelease = false) {
  QueuedEvent queued{event, ++gInput.lastSerial, GetTickCount(), isForcedRelease};
  // Every event, a key too, carries the pointer's place at the time it was queued.
  queued.position = CursorPosition();
  // Comes before the test below, so the state at the host stays right even for events that are
  // dropped.
  if (event.kind != Kind::MouseMove) NoteKeyAtHost(event.virtualKey, queued.IsDown());
  if (gInput.isEnabled && gInput.events.size() < kMostQueuedEvents) gInput.events.push_back(queued);
}

void AppendStroke(uint8_t virtualKey, char character) {
  // The text goes with the press alone, as the release types nothing.
  Append({.kind = Kind::KeyDown, .virtualKey = virtualKey, .character = character});
  Append({.kind = Kind::KeyUp, .virtualKey = virtualKey});
}

void AppendMove(Point hostPosition) {
  FollowHostPointer(hostPosition);
  // Moves in a row shrink to the latest one, but a button or key between them keeps them apart:
  // move, move, press, move leaves move, press, move.
  if (!gInput.events.empty() && gInput.events.back().kind == Kind::MouseMove) {
    gInput.events.pop_back();
  }
  Append({.kind = Kind::MouseMove});
}

void AppendButton(HostEvent event) {
  const Point before = CursorPosition();
  // A press at a new place is preceded by a move to it. The old position has to be read first,
  // because FollowHostPointer changes it.
  if (FollowHostPointer(event.position) != before) AppendMove(event.position);
  if (gInput.swapsButtons && event.button != MouseButton::Middle) {
    event.button = event.button == MouseButton::Left ? MouseButton::Right : MouseButton::Left;
  }
  // Looked up after the swap, so that virtual key and message name the same button.
  event.virtualKey = kButtons[static_cast<int>(event.button)].key;
  Append(event);
}

void ReleaseAllKeys() {
  // Starts beyond the codes of the mouse buttons, which therefore stay down. The counter is an int
  // because a uint8_t would never pass UINT8_MAX.
  for (int key = VK_BACK; key <= UINT8_MAX; ++key) {
    const auto code = static_cast<uint8_t>(key);
    if (IsDownAtHost(code)) Append({.kind = Kind::KeyUp, .virtualKey = code}, true);
  }
}

// From the queue to a message. Whatever is sent on the way may run a message loop of its own, so
// events are known by their serial numbers, not by their places.

auto FirstEventFrom(uint64_t serial) {
  // Gives the event with that serial or, if it is gone, the next later one.
  return std::partition_point(gInput.events.begin(), gInput.events.end(),
                              [&](const QueuedEvent& event) { return event.serial < serial; });
}

QueuedEvent* FindEvent(uint64_t serial) {
  const auto found = FirstEventFrom(serial);
  // The pointer holds only until the queue changes.
  return found != gInput.events.end() && found->serial == serial ? &*found : nullptr;
}

/// Returns false if it was taken meanwhile.
bool Take(const QueuedEvent& event) {
  if (FindEvent(event.serial) == nullptr) return false;
  // The event is still read after this, so callers must pass a copy and not the queue's own
  // element.
  gInput.events.erase(FirstEventFrom(event.serial));
  if (event.kind != Kind::MouseMove) NoteKeyTaken(event.virtualKey, event.IsDown());
  if (event.IsDown()) gInput.lastPressedKey = event.virtualKey;
  // A made-up release wipes the last press, so WasPressedLast does not take the key for one that
  // the user pressed and let go.
  if (event.isForcedRelease) gInput.lastPressedKey = 0;
  if (event.kind == Kind::KeyDown) gInput.lastKeyDown = event;
  return true;
}

Message KeyMessageOf(const QueuedEvent& event) {
  // The event is not taken yet, so GetKeyState tells of the time before it. The event's own key is
  // counted in, which makes both the press and the release of Alt come out as held.
  const auto isHeld = [&](int key) { return event.virtualKey == key || GetKeyState(key) < 0; };
  const bool withAlt = isHeld(VK_MENU);
  const bool isSystemKey =
      (withAlt && !isHeld(VK_CONTROL)) || event.virtualKey == VK_F10 || !GetFocus();
  const uint16_t scanCode =
      event.scanCode != 0 ? event.scanCode : MapVirtualKey(event.virtualKey, kVirtualKeyToScanCode);
  // The low word is a repeat count of 1 and the high word starts with the scan code: 0x1E gives
  // 0x001E0001.
  uint32_t data = MakeLong(1, scanCode);
  if (event.isExtendedKey) data |= kExtendedKey;
  // The release of Alt itself does not count as made with Alt held.
  if (withAlt && (event.IsDown() || event.virtualKey != VK_MENU)) data |= kAltHeld;
  // A press of a key that is down already is a repeat.
  if (GetKeyState(event.virtualKey) < 0) data |= kKeyWasDown;
  if (!event.IsDown()) data |= kKeyGoesUp | kKeyWasDown;

  const uint16_t down = isSystemKey ? WM_SYSKEYDOWN : WM_KEYDOWN;
  const uint16_t up = isSystemKey ? WM_SYSKEYUP : WM_KEYUP;
  return {GetFocus() ? GetFocus() : GetActiveWindow(),
          event.IsDown() ? down : up,
          event.virtualKey,
          data,
          event.time,
          event.position};
}

std::optional<Message> ExamineKey(const QueuedEvent& event, const MessageFilter& filter,
                                  bool take) {
  const Message message = KeyMessageOf(event);
  // A refused event stays in the queue for a later call with another filter.
  if (message.window && !filter.Admits(message.window, message.message)) return std::nullopt;
  // With no window to receive it, the key is dropped without asking the hooks.
  const bool isSwallowed =
      !message.window || LowWord(CallHooks(WH_KEYBOARD, take ? HC_ACTION : HC_NOREMOVE,
                                           message.wParam, message.lParam)) != 0;
  // A swallowed key leaves the queue even when the caller only looks, or it would block the keys
  // behind it. Take fails if a hook's own message loop has taken the event meanwhile.
  if ((take || isSwallowed) && !Take(event)) return std::nullopt;
  if (take) RecordInJournal(message);
  return isSwallowed ? std::nullopt : std::optional(message);
}

/// The host does not say which accent a dead key stands for. These are a German keyboard's, by what
/// the US layout has in their places.
char AccentOf(char usCharacter) {
  constexpr char kAcute = '\xB4';
  // The key that has = and + in the US layout gives the acute accent, and the grave with Shift;
  // any other counts as the circumflex.
  return usCharacter == '=' ? kAcute : usCharacter == '+' ? '`' : '^';
}

uint16_t PlainMouseMessage(const QueuedEvent& event) {
  if (event.kind == Kind::MouseMove) return WM_MOUSEMOVE;
  const ButtonCodes& codes = kButtons[static_cast<int>(event.button)];
  return event.IsDown() ? codes.down : codes.up;
}

bool IsDoubleClick(const QueuedEvent& event, const MouseTarget& target) {
  const std::optional<Message>& last = gInput.lastClick;
  if (!event.IsDown() || !event.mayBeDoubleClick || !last) return false;
  const Point moved = event.position - last->point;
  // Same window, same button, at most the set time later and at most 4 pixels away along either
  // axis. The time is an unsigned difference, so it survives the tick count's wrapping round.
  // Client areas need CS_DBLCLKS as well; frames do not.
  return last->window == target.window && last->message == PlainMouseMessage(event) &&
         event.time - last->time <= static_cast<uint32_t>(gInput.doubleClickMilliseconds) &&
         std::max(std::abs(moved.x), std::abs(moved.y)) <= kDoubleClickReach &&
         (target.hit != HTCLIENT || (GetClassWord(target.window, GCW_STYLE) & CS_DBLCLKS));
}

/// The wParam of a client message tells of the buttons as they are after the event.
uint16_t KeyFlagsAfter(const QueuedEvent& event) {
  if (event.kind == Kind::MouseMove) return MouseKeyFlags();
  constexpr uint16_t kButtonFlags[] = {MK_LBUTTON, MK_RBUTTON, MK_MBUTTON};
  const uint16_t flag = kButtonFlags[static_cast<int>(event.button)];
  // The message is made before Take notes the button, so its flag is added or removed by hand.
  return event.IsDown() ? MouseKeyFlags() | flag : MouseKeyFlags() & ~flag;
}

Message MouseMessageOf(const QueuedEvent& event, const MouseTarget& target, bool isDouble) {
  Message message{target.window, PlainMouseMessage(event), 0, 0, event.time, event.position};
  // Both shifts can apply: a second press on a caption is 0x201 + 2 - 0x160 = 0xA3,
  // WM_NCLBUTTONDBLCLK.
  if (isDouble) message.message += kDoubleClickOffset;
  Point point = event.position;
  if (target.hit == HTCLIENT) {
    // Client messages carry client coordinates; those for the frame keep the screen's.
    ScreenToClient(target.window, point);
    message.wParam = KeyFlagsAfter(event);
  } else {
    message.message -= kNonClientOffset;
    message.wParam = static_cast<uint16_t>(target.hit);
  }
  message.lParam = point.Pack();
  return message;
}

std::optional<Message> ExamineMouse(const QueuedEvent& event, const MessageFilter& filter,
                                    bool take) {
  const MouseTarget target = FindMouseTarget(event.position);
  const bool isDouble = IsDoubleClick(event, target);
  const Message message = MouseMessageOf(event, target, isDouble);
  // An event that no window will receive skips the filter and is taken even by a mere look, so
  // that it cannot stay at the head of the queue.
  const bool hasReceiver = target.hit != HTERROR && target.hit != HTNOWHERE;
  if (hasReceiver && !filter.Admits(message.window, message.message)) {
    // Looked up anew, since finding the target may have run program code that changed the queue.
    if (QueuedEvent* queued = FindEvent(event.serial)) {
      queued->wasOutsideClient = target.hit != HTCLIENT;
    }
    return std::nullopt;
  }
  if (hasReceiver && !take) return message;
  if (!Take(event)) return std::nullopt;
  const Message plain{target.window, PlainMouseMessage(event), 0, 0, event.time, event.position};
  // A double click is not remembered, so three quick presses give a press, a double click and a
  // press, not two double clicks.
  if (event.IsDown()) gInput.lastClick = isDouble ? std::nullopt : std::optional(plain);
  RecordInJournal(plain);
  // The preparation may use the click up; the event is gone from the queue by then, and the search
  // goes on with the next.
  if (!PrepareMouseTarget(target, plain.message, event.position)) return std::nullopt;
  return message;
}

}  // namespace

void QueueInput(const HostEvent& event) {
  switch (event.kind) {
    case Kind::KeyDown:
    case Kind::KeyUp:
      return Append(event);
    case Kind::Character: {
      const int key = VkKeyScan(event.character);
      // VkKeyScan has the key in its low byte and the shift state above it. The shift state is
      // dropped, as the character itself travels with the press.
      return AppendStroke(key < 0 ? kOtherCharacterKey : key & 0xFF, event.character);
    }
    case Kind::Break:
      return AppendStroke(VK_CANCEL, 0);
    case Kind::MouseMove:
      return AppendMove(event.position);
    case Kind::ButtonDown:
    case Kind::ButtonUp:
      return AppendButton(event);
    case Kind::Wheel:
      // The wheel acts at once, ahead of whatever is still queued.
      return TurnWheel(CursorPosition(), event.wheelSteps);
    case Kind::FocusLost:
      return ReleaseAllKeys();
    case Kind::Resize:
    case Kind::Close:
      return;
  }
}

std::optional<Message> FindInputMessage(const MessageFilter& filter, bool take) {
  // The journal is played only when no real input waits.
  if (gInput.events.empty()) PlayFromJournal();
  if (gInput.events.empty()) return std::nullopt;
  const bool wantsKeys = filter.AdmitsAnyOf(WM_KEYFIRST, WM_KEYLAST);
  const bool wantsFrame = filter.AdmitsAnyOf(WM_NCMOUSEMOVE, WM_NCMBUTTONDBLCLK);
  const bool wantsClient = filter.AdmitsAnyOf(WM_MOUSEFIRST, WM_MOUSELAST);
  const auto isWanted = [&](const QueuedEvent& event) {
    // An event known to lie outside a client area is passed over when only client messages are
    // wanted, which saves another hit test.
    return event.IsKey() ? wantsKeys : wantsFrame || (wantsClient && !event.wasOutsideClient);
  };
  for (uint64_t serial = 0;;) {
    const auto next = std::find_if(FirstEventFrom(serial), gInput.events.end(), isWanted);
    if (next == gInput.events.end()) return std::nullopt;
    // A copy, because hooks and hit tests may change the queue while the event is examined.
    const QueuedEvent event = *next;
    const auto message =
        event.IsKey() ? ExamineKey(event, filter, take) : ExamineMouse(event, filter, take);
    if (message) return message;
    // Goes on behind this event whether it was refused and remains or was swallowed and is gone.
    serial = event.serial + 1;
  }
}

std::optional<TypedCharacter> CharacterOf(const Message& keyDown) {
  const auto& event = gInput.lastKeyDown;
  // Key and time together tell whether the message stems from the last press taken; one that a
  // program made up gets its character from the layout alone.
  const bool isFromHost =
      event && event->virtualKey == keyDown.wParam && event->time == keyDown.time;
  const bool withControl = GetKeyState(VK_CONTROL) < 0;
  // With Control held the host's text is ignored and ToAscii decides.
  if (isFromHost && event->character != 0 && !withControl) return TypedCharacter{event->character};

  KeyboardState state;
  GetKeyboardState(state);
  uint16_t character = 0;
  if (ToAscii(keyDown.wParam, 0, state, character, 0) == 0) return std::nullopt;
  // A real key for which the host has no text is a dead key, whatever the US layout has there.
  const bool isDeadKey = isFromHost && event->scanCode != 0 && character >= ' ' && !withControl &&
                         GetKeyState(VK_MENU) >= 0;
  if (!isDeadKey) return TypedCharacter{static_cast<char>(character)};
  return TypedCharacter{AccentOf(static_cast<char>(character)), true};
}

bool WasPressedLast(int virtualKey) {
  return gInput.lastPressedKey == virtualKey;
}

void DropQueuedBreaks() {
  // The presses go without Take, so neither the key state nor the last pressed key learns of them.
  std::erase_if(gInput.events, [](const QueuedEvent& event) {
    return event.kind == Kind::KeyDown && event.virtualKey == VK_CANCEL;
  });
}

void ResetInputQueue() {
  gInput = {};
  ResetKeyState();
}

bool AreButtonsSwapped() {
  return gInput.swapsButtons;
}

}  // namespace zem::user

namespace zem {

using user::gInput;

bool GetInputState() {
  user::ServeFrameIfDue();
  // Moves do not count, only keys and buttons.
  return std::any_of(gInput.events.begin(), gInput.events.end(), [](const HostEvent& event) {
    return event.kind != HostEvent::Kind::MouseMove;
  });
}

bool EnableHardwareInput(bool enable) {
  // Switching off affects events still to come; those in the queue are delivered.
  return std::exchange(gInput.isEnabled, enable);
}

bool SwapMouseButton(bool swap) {
  return std::exchange(gInput.swapsButtons, swap);
}

int GetDoubleClickTime() {
  return gInput.doubleClickMilliseconds;
}

void SetDoubleClickTime(int milliseconds) {
  // Cut to 16 bits, and 0 restores the default: 65536 becomes 0 and so gives 500.
  const uint16_t time = milliseconds;
  gInput.doubleClickMilliseconds = time != 0 ? time : user::kDefaultDoubleClickMilliseconds;
}

bool TakeWaitingCloseClick(WindowHandle window) {
  using namespace user;
  // The mark moves at each call, and only presses up to the former mark count. With the mark at 5,
  // a press numbered 7 is passed over by the first call and found by the second if nothing has
  // taken it.
  const uint64_t waitedUpTo = std::exchange(gInput.lastSerialSeenWaiting, gInput.lastSerial);
  const auto isLeft = [](const QueuedEvent& event, Kind kind) {
    return event.kind == kind && event.virtualKey == VK_LBUTTON;
  };
  // A hit test sends a message, so the presses are copied out of the queue first.
  std::vector<QueuedEvent> presses;
  std::copy_if(gInput.events.begin(), FirstEventFrom(waitedUpTo + 1), std::back_inserter(presses),
               [&](const QueuedEvent& event) { return isLeft(event, Kind::ButtonDown); });
  for (const QueuedEvent& press : presses) {
    const MouseTarget target = FindMouseTarget(press.position);
    if (target.window != window || target.hit != kHitCloseBox) continue;
    // If the window may not be closed now, the press stays queued.
    if (!UserMayClose(window)) return false;
    const auto release =
        std::find_if(FirstEventFrom(press.serial), gInput.events.end(),
                     [&](const QueuedEvent& event) { return isLeft(event, Kind::ButtonUp); });
    // Copied, because taking the press changes the queue and would spoil the iterator. The button
    // may still be down, and then there is no release to take.
    const std::optional<QueuedEvent> released =
        release == gInput.events.end() ? std::nullopt : std::optional(*release);
    Take(press);
    if (released) Take(*released);
    return true;
  }
  return false;
}

}  // namespace zem
