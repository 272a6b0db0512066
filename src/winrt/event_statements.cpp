// GETEVENT, ON MENU and MENU(n), and the functions that read keys.

#include "core/event_procedures.h"
#include "core/line_start.h"
#include "platform/user/input.h"
#include "strings/string_stack.h"
#include "winrt/event_record.h"
#include "winrt/handler_groups.h"
#include "winrt/key_input.h"
#include "winrt/message_pump.h"
#include "winrt/program_windows.h"

namespace zem::winrt {
namespace {

// GETEVENT and PEEKEVENT
template <bool (*kFetch)()>
void Fetch(Cursors&) {
  kFetch();
}

// SLEEP and ON MENU
template <bool (*kFetch)()>
void FetchAndDispatch(Cursors& cursors) {
  if (!kFetch()) return;
  const int32_t code = gEventRecord[EventEntry::Code];
  if (code != kNoEvent) DispatchEvent(cursors, code);
}

// HANDLEMESSAGE address
void HandleMessage(Cursors& cursors) {
  const std::optional<Message> message = CheckedRead<Message>(cursors.PopAddress());
  if (!message) RaiseError(ERR_BAD_ADDRESS);
  ProcessEvent(*message);
}

// MENU(n)
void FnEventEntry(Cursors& cursors) {
  cursors.PushLong(gEventRecord.Read(cursors.PopLong()));
}

// INKEY$
void FnKeyText(Cursors& cursors) {
  const int code = std::abs(ReadKey().value_or(TypedKey{}).character);
  const char bytes[] = {static_cast<char>(code), static_cast<char>(code >> 8)};
  PushString(cursors, {bytes, code == 0 ? 0U : code <= UINT8_MAX ? 1U : 2U});
}

// KEYTEST key
void TestKey(Cursors& cursors) {
  cursors.PushLong(ReadKey().value_or(TypedKey{}).scanWord);
}

bool KeysGoToProgram() {
  const WindowHandle focus = GetFocus();
  return focus && std::ranges::any_of(gProgramWindows, [&](const ProgramWindow& window) {
           return window.handle == focus || window.mdiClient == focus;
         });
}

// KEYGET key. It gives 0 rather than wait for a key that would go elsewhere.
void GetKey(Cursors& cursors) {
  std::optional<TypedKey> key = ReadKey();
  while (!key && KeysGoToProgram() && !IsBreakRequested()) key = AwaitKey();
  cursors.PushLong(key ? key->scanWord : 0);
}

// GETNEXT x, y, w, h. Windows keep their pixels, so there is never a rectangle to redraw.
void PushNoRectangle(Cursors& cursors) {
  PushResults(cursors, {0, 0, 0, 0});
}

// GETFIRST #n, x, y, w, h
void PushFirstRectangle(Cursors& cursors) {
  cursors.Drop();
  PushNoRectangle(cursors);
}

}  // namespace

void InstallEventStatements(HandlerTable& table) {
  table.Add({
      {TK_GETEVENT, Fetch<GetEvent>},
      {TK_PEEKEVENT, Fetch<PeekEvent>},
      {TK_SLEEP, FetchAndDispatch<GetEvent>},
      {TK_ON_MENU, FetchAndDispatch<PeekEvent>},
      {TK_HANDLEMESSAGE, HandleMessage},
      {TK_MENU_FN, FnEventEntry},
      {TK_INKEY_STR, FnKeyText},
      {TK_KEYTEST, TestKey},
      {TK_KEYGET, GetKey},
      {TK_GETFIRST, PushFirstRectangle},
      {TK_GETNEXT, PushNoRectangle},
  });
}

}  // namespace zem::winrt
