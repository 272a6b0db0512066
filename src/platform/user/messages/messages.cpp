/*
 * Sends messages straight to window procedures and gathers waiting ones for the program's loop.
 * Posted messages lie in gPosted and a pending quit in gQuitCode; input, paint and timer messages
 * are fetched from elsewhere when FindMessage asks. GetMessage and PeekMessage search through
 * FindMessage and pass what they find through HandOut, which shows it to the hooks and records it
 * for GetMessagePos and GetMessageTime. DispatchMessage and SendMessage both end in
 * CallWindowProc, which limits the nesting.
 */
#include "platform/user/messages.h"

#include <deque>

#include "platform/base/far_procedure.h"
#include "platform/base/nesting.h"
#include "platform/kernel/task.h"
#include "platform/user/host_link.h"
#include "platform/user/housekeeping.h"
#include "platform/user/input/input_queue.h"
#include "platform/user/input/mouse_routing.h"
#include "platform/user/messages/hook_chain.h"
#include "platform/user/messages/registered_names.h"
#include "platform/user/messages/timer_queue.h"
#include "platform/user/painting/exposure.h"

namespace zem {

using namespace user;

namespace {

constexpr size_t kMostPostedMessages = 10000;
constexpr size_t kProcedureArgumentWords = 5;

/// What the lParam of a WH_CALLWNDPROC hook points to.
#pragma pack(push, 2)
struct SentMessage {
  uint32_t lParam;
  uint16_t wParam;
  uint16_t message;
  WindowHandle window;
};
#pragma pack(pop)
// Four bytes and three words. With the usual alignment of 4 the compiler would pad it to 12, and
// hooks read it by its layout.
static_assert(sizeof(SentMessage) == 10);

std::deque<Message> gPosted;
// A state, not a queue entry: it is found only after the posted messages, and a second
// PostQuitMessage replaces the code.
std::optional<uint16_t> gQuitCode;
Message gLastTaken;

// For a posted message, this is the time and mouse position at posting, not when the program takes
// it.
Message Stamped(Message message) {
  message.time = GetTickCount();
  message.point = CursorPosition();
  return message;
}

bool Post(const Message& message) {
  if (gPosted.size() >= kMostPostedMessages) return false;
  gPosted.push_back(Stamped(message));
  return true;
}

std::optional<Message> FindPosted(const MessageFilter& filter, bool take) {
  const auto found = std::find_if(gPosted.begin(), gPosted.end(), [&](const Message& message) {
    return filter.Admits(message.window, message.message);
  });
  if (found == gPosted.end()) return std::nullopt;
  // Copied first, since erasing makes the iterator invalid.
  const Message message = *found;
  if (take) gPosted.erase(found);
  return message;
}

/// WM_QUIT ends a wait for anything. A poll for something else leaves it for the main loop.
std::optional<Message> FindQuit(const MessageFilter& filter, bool take, bool isWaiting) {
  if (!gQuitCode || !(isWaiting || filter.Admits(WM_QUIT))) return std::nullopt;
  const Message message = Stamped({{}, WM_QUIT, *gQuitCode});
  if (take) gQuitCode.reset();
  return message;
}

// There is no take flag, because the message is made up from the state of the windows and lies in
// no queue. It is found again as long as FindWindowToPaint names a window.
std::optional<Message> FindPaint(const MessageFilter& filter) {
  if (!filter.Admits(WM_PAINT)) return std::nullopt;
  const WindowRef root = WindowOf(filter.window ? filter.window : Desktop().handle);
  const WindowRef window = root ? FindWindowToPaint(*root) : nullptr;
  return window ? std::optional(Stamped({window->handle, WM_PAINT})) : std::nullopt;
}

// The order of the searches is the order of priority. Only isWaiting lets a quit through a filter
// that does not admit it.
std::optional<Message> FindMessage(const MessageFilter& filter, bool take, bool isWaiting) {
  if (auto message = FindPosted(filter, take)) return message;
  if (auto message = FindQuit(filter, take, isWaiting)) return message;
  if (auto message = FindInputMessage(filter, take)) return message;
  // Looking at input sends messages, whose receivers may have posted some.
  if (auto message = FindPosted(filter, take)) return message;
  if (auto message = FindPaint(filter)) return message;
  if (auto message = FindTimerMessage(filter, take)) return Stamped(*message);
  return std::nullopt;
}

bool FetchKeysOnDemand(const MessageFilter& filter) {
  return filter.Admits(WM_KEYDOWN) && AskHostForKeys();
}

void WaitForMore(const MessageFilter& filter) {
  // If the host answers with keys, the caller searches again at once and does not sleep.
  if (!FetchKeysOnDemand(filter)) Idle(TimeToNextTimer(filter));
}

Message HandOut(Message message) {
  if (message.message == WM_QUEUESYNC) CallHooks(WH_CBT, HCBT_QS, 0, 0);
  if (HasHooks(WH_GETMESSAGE)) {
    const FarBuffer shown = FarBuffer::Of(message);
    CallHooks(WH_GETMESSAGE, HC_ACTION, 0, shown.Address());
    // What the hooks change reaches the program. GetMessage tests for WM_QUIT after this, so a
    // hook can even alter its result.
    if (shown) message = shown.As<Message>();
  }
  return gLastTaken = message;
}

void ShowToHooks(SentMessage& sent) {
  const FarBuffer shown = FarBuffer::Of(sent);
  CallHooks(WH_CALLWNDPROC, HC_ACTION, false, shown.Address());
  if (shown) sent = shown.As<SentMessage>();
}

}  // namespace

void user::ForgetMessagesOf(WindowHandle window) {
  // Otherwise they would reach a new window if it were given the same handle.
  std::erase_if(gPosted, [&](const Message& message) { return message.window == window; });
}

void user::ResetMessageQueue() {
  gPosted.clear();
  gQuitCode.reset();
  gLastTaken = {};
}

FarAddress MakeWindowProcedure(WindowProcedure procedure) {
  return RegisterFarProcedure(
      {kProcedureArgumentWords, [procedure = std::move(procedure)](FarArguments words) {
         // The lParam comes as two words, the high one first: 0x00120034 is 0x0012 in words[3] and
         // 0x0034 in words[4]. CallWindowProc builds its array in the same order, and the two must
         // agree.
         return static_cast<uint32_t>(
             procedure(WindowHandle(words[0]), words[1], words[2], MakeLong(words[4], words[3])));
       }});
}

int32_t CallWindowProc(FarAddress procedure, WindowHandle window, uint16_t message, uint16_t wParam,
                       uint32_t lParam) {
  const Nesting nesting;
  if (nesting.IsTooDeep()) return 0;
  const uint16_t words[] = {window.value, message, wParam, HighWord(lParam), LowWord(lParam)};
  return static_cast<int32_t>(CallFarProcedure(procedure, words));
}

int32_t SendMessage(WindowHandle handle, uint16_t message, uint16_t wParam, uint32_t lParam) {
  if (handle == kBroadcast) {
    // The loop runs over a copy, since a receiver may create or destroy windows. Each handle is
    // looked up again in the inner call, which gives 0 for a window that has gone.
    for (const WindowRef& window : std::vector(Desktop().children)) {
      SendMessage(window->handle, message, wParam, lParam);
    }
    return 0;
  }
  const WindowRef window = WindowOf(handle);
  if (!window) return 0;
  SentMessage sent{lParam, wParam, message, handle};
  if (HasHooks(WH_CALLWNDPROC)) ShowToHooks(sent);
  // Hooks may change the message and its parameters, but not who receives it: handle and window
  // are still the original ones. The procedure is read only now, so one that a hook has just
  // replaced is not called.
  return CallWindowProc(window->procedure, handle, sent.message, sent.wParam, sent.lParam);
}

bool PostMessage(WindowHandle handle, uint16_t message, uint16_t wParam, uint32_t lParam) {
  if (handle != kBroadcast) {
    // A null handle is allowed and posts a message that belongs to no window. A handle of no
    // existing window fails, and so does a full queue.
    return (!handle || WindowOf(handle)) && Post({handle, message, wParam, lParam});
  }
  for (const WindowRef& window : Desktop().children) {
    Post({window->handle, message, wParam, lParam});
  }
  return true;
}

bool PostAppMessage(uint16_t task, uint16_t message, uint16_t wParam, uint32_t lParam) {
  return task == GetCurrentTask().value && Post({{}, message, wParam, lParam});
}

void PostQuitMessage(int exitCode) {
  // Cut to the 16 bits of wParam, so -1 arrives as 0xFFFF.
  gQuitCode = static_cast<uint16_t>(exitCode);
}

bool GetMessage(Message& message, WindowHandle window, uint16_t first, uint16_t last) {
  const MessageFilter filter{window, first, last};
  // The window is checked again on each round, because the search can send messages whose
  // receivers destroy it. Without that, the wait might never end.
  for (ServeFrameIfDue(); !window || IsWindow(window); WaitForMore(filter)) {
    if (const auto found = FindMessage(filter, true, true)) {
      message = HandOut(*found);
      return message.message != WM_QUIT;
    }
  }
  // Nothing can come any more for a window that is gone.
  message = {};
  return false;
}

bool PeekMessage(Message& message, WindowHandle window, uint16_t first, uint16_t last,
                 uint16_t flags) {
  ServeFrameIfDue();
  const MessageFilter filter{window, first, last};
  const bool take = (flags & PM_REMOVE) != 0;
  std::optional<Message> found = FindMessage(filter, take, false);
  // A loop that polls never sleeps in WaitForMore, so the host is asked for keys here, and only if
  // the message is to be removed.
  if (!found && take && FetchKeysOnDemand(filter)) found = FindMessage(filter, take, false);
  if (found) message = HandOut(*found);
  return found.has_value();
}

void WaitMessage() {
  // The message is only looked at and stays for the next GetMessage. A pending quit also ends the
  // wait.
  for (ServeFrameIfDue(); !FindMessage({}, false, true);) WaitForMore({});
}

bool WaitForMessageOrBreak(uint16_t first, uint16_t last) {
  const MessageFilter filter{{}, first, last};
  for (ServeFrameIfDue(); !IsBreakPending(); WaitForMore(filter)) {
    // Here isWaiting is false, so a quit outside the range neither ends the wait nor is lost.
    if (FindMessage(filter, false, false)) return true;
  }
  return false;
}

void WaitForInput() {
  // One wait without a loop; the caller has to look for itself at what has come. A pending Break
  // returns at once.
  if (!IsBreakPending()) WaitForMore({{}, WM_KEYFIRST, WM_KEYLAST});
}

bool TranslateMessage(const Message& message) {
  const bool isPlain = message.message == WM_KEYDOWN;
  if (!isPlain && message.message != WM_SYSKEYDOWN) {
    // A key-up types nothing but still gives true, as does a key-down without a character.
    return message.message == WM_KEYUP || message.message == WM_SYSKEYUP;
  }
  if (const std::optional<TypedCharacter> typed = CharacterOf(message)) {
    const uint16_t live = isPlain ? WM_CHAR : WM_SYSCHAR;
    const uint16_t dead = isPlain ? WM_DEADCHAR : WM_SYSDEADCHAR;
    // Posted messages come before input, so the character is taken ahead of the next key. The cast
    // keeps a signed character such as 0xE4 from widening to 0xFFE4.
    PostMessage(message.window, typed->isDead ? dead : live, static_cast<uint8_t>(typed->character),
                message.lParam);
  }
  return true;
}

int32_t DispatchMessage(const Message& message) {
  if (message.message == WM_TIMER && message.lParam != 0) {
    // The lParam is an address to be called, so it must be a known timer procedure; anything else
    // is dropped. The procedure gets the tick count in its place.
    if (!IsTimerProcedure(message.lParam)) return 0;
    return CallWindowProc(message.lParam, message.window, WM_TIMER, message.wParam, GetTickCount());
  }
  const WindowRef window = WindowOf(message.window);
  if (!window) return 0;
  const auto deliver = [&window, message] {
    return CallWindowProc(window->procedure, message.window, message.message, message.wParam,
                          message.lParam);
  };
  return message.message == WM_PAINT ? DeliverPaint(*window, deliver) : deliver();
}

uint32_t GetMessagePos() {
  return gLastTaken.point.Pack();
}

uint32_t GetMessageTime() {
  return gLastTaken.time;
}

uint16_t RegisterWindowMessage(std::string_view name) {
  return RegisterName(name);
}

bool SetMessageQueue(int) {
  // Any capacity is accepted and ignored; the limit is kMostPostedMessages.
  return true;
}

bool InSendMessage() {
  return false;
}

void ReplyMessage(int32_t) {}

}  // namespace zem
