/*
 * Takes the newest key from the buffer, or else moves the message queue on by one step and returns
 * nothing, so that callers loop.
 */
#include "winrt/key_input.h"

#include "core/line_start.h"
#include "platform/base/constants.h"
#include "winrt/message_pump.h"

namespace zem::winrt {
namespace {

bool DeliverOne(uint16_t first, uint16_t last) {
  Message message;
  if (!PeekMessage(message, {}, first, last, PM_REMOVE)) return false;
  PreprocessMessage(message);
  return true;
}

bool ServeDesktop() {
  return DeliverOne(WM_NCMOUSEMOVE, WM_NCMBUTTONDBLCLK) ||
         DeliverOne(WM_MOUSEFIRST, WM_MOUSELAST) || DeliverOne(WM_SYSCOMMAND, WM_SYSCOMMAND);
}

}  // namespace

std::optional<TypedKey> ReadKey() {
  if (!gKeyBuffer.IsEmpty()) return gKeyBuffer.Take();
  NoticeBreak();
  PollKeyboard();
  return std::nullopt;
}

std::optional<TypedKey> AwaitKey() {
  if (!gKeyBuffer.IsEmpty()) return gKeyBuffer.Take();
  // Each step is tried only if those before it found nothing, so controls are painted and the wait
  // begins only when no such input is left.
  if (!NoticeBreak() && !PollKeyboard() && !ServeDesktop()) {
    PaintControls();
    WaitForInput();
  }
  return std::nullopt;
}

}  // namespace zem::winrt
