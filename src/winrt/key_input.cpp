#include "winrt/key_input.h"

#include "core/line_start.h"
#include "platform/base/constants.h"
#include "winrt/editor_link.h"
#include "winrt/message_pump.h"

namespace zem::winrt {
namespace {

bool DeliverOne(WindowHandle window, uint16_t first, uint16_t last) {
  Message message;
  if (!PeekMessage(message, window, first, last, PM_REMOVE)) return false;
  PreprocessMessage(message);
  return true;
}

bool ServeDesktop() {
  return DeliverOne({}, WM_NCMOUSEMOVE, WM_NCMBUTTONDBLCLK) ||
         DeliverOne({}, WM_MOUSEFIRST, WM_MOUSELAST) ||
         DeliverOne({}, WM_SYSCOMMAND, WM_SYSCOMMAND) ||
         (gEditorLink.window && DeliverOne(gEditorLink.window, WM_PAINT, WM_PAINT));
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
  if (!NoticeBreak() && !PollKeyboard() && !ServeDesktop()) WaitForInput();
  return std::nullopt;
}

}  // namespace zem::winrt
