// The statements that send a window messages, at once or by a timer.

#include "platform/user/messages.h"
#include "platform/user/timers.h"
#include "winrt/handler_groups.h"
#include "winrt/window_life.h"

namespace zem::winrt {
namespace {

// SETTIMER n, id, milliseconds
void StartTimer(Cursors& cursors) {
  const auto [id, milliseconds] = cursors.PopArguments<2, uint16_t>();
  SetTimer(PopWindow(cursors), id, milliseconds, 0);
}

// KILLTIMER n, id
void StopTimer(Cursors& cursors) {
  const uint16_t id = LowWord(cursors.PopLong());
  KillTimer(PopWindow(cursors), id);
}

/// Hands n, message, wParam, lParam to SendMessage or PostMessage.
int32_t PassMessage(Cursors& cursors, auto pass) {
  const auto [window, message, wParam, lParam] = cursors.PopArguments<4, uint32_t>();
  return pass(WindowHandleOf(window), LowWord(message), LowWord(wParam), lParam);
}

void Send(Cursors& cursors) {
  PassMessage(cursors, SendMessage);
}

void SendForResult(Cursors& cursors) {
  cursors.PushLong(PassMessage(cursors, SendMessage));
}

void Post(Cursors& cursors) {
  PassMessage(cursors, PostMessage);
}

}  // namespace

void InstallWindowMessages(HandlerTable& table) {
  table.Add({
      {TK_SETTIMER, StartTimer},
      {TK_KILLTIMER, StopTimer},
      {TK_SENDMESSAGE, Send},
      {TK_SENDMESSAGE_RESULT, SendForResult},
      {TK_POSTMESSAGE, Post},
  });
}

}  // namespace zem::winrt
