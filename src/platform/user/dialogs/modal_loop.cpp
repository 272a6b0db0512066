/*
 * Pumps messages for a modal state until `goesOn` says stop, offering each one to the message
 * filters before `handle` gets it. When the queue runs dry, the listener hears of it before the
 * loop blocks in GetMessage.
 */
#include "platform/user/dialogs/modal_loop.h"

#include "platform/base/constants.h"
#include "platform/base/scoped_value.h"
#include "platform/user/hooks.h"

namespace zem::user {
namespace {

bool gIsLoopRunning = false;

}  // namespace

bool ModalLoop::IsAnyRunning() {
  return gIsLoopRunning;
}

void ModalLoop::Run() const {
  const ScopedValue running(gIsLoopRunning, true);
  bool owesIdleMessage = true;
  while (goesOn()) {
    Message message;
    if (!PeekMessage(message, {}, 0, 0, PM_REMOVE)) {
      // Once per idle spell. The `continue` asks `goesOn` again, as the listener may have ended
      // the state.
      if (idleListener && owesIdleMessage) {
        owesIdleMessage = false;
        SendMessage(idleListener, WM_ENTERIDLE, static_cast<uint16_t>(filterCode),
                    idleSource.value);
        continue;
      }
      GetMessage(message, {}, 0, 0);
    }
    if (message.message == WM_QUIT) return PostQuitMessage(message.wParam);
    // Paint and timer messages earn no further WM_ENTERIDLE, so a ticking timer does not repeat
    // it.
    owesIdleMessage |= message.message != WM_PAINT && message.message != WM_TIMER;
    if (!CallMsgFilter(message, filterCode)) handle(message);
  }
}

bool IsMouseMessage(const Message& message) {
  return (message.message >= WM_MOUSEFIRST && message.message <= WM_MOUSELAST) ||
         (message.message >= WM_NCMOUSEMOVE && message.message <= WM_NCMBUTTONDBLCLK);
}

bool IsKeyMessage(const Message& message) {
  return message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST;
}

}  // namespace zem::user
