/*
 * Holds the installed hooks of all kinds in one list and calls their far procedures. CallHooks
 * runs just the newest hook of a kind; an older one gets its turn when that hook passes the call
 * on through DefHookProc, with the address that SetWindowsHook returned to it.
 */
#include "platform/user/hooks.h"

#include "platform/base/far_procedure.h"
#include "platform/base/nesting.h"
#include "platform/user/housekeeping.h"
#include "platform/user/messages/hook_chain.h"

namespace zem {
namespace {

struct Hook {
  int kind;
  FarAddress procedure;
};

constexpr size_t kMostHooks = 256;

std::vector<Hook> gHooks;  // The newest last.

FarAddress NewestHook(int kind) {
  for (auto hook = gHooks.rbegin(); hook != gHooks.rend(); ++hook) {
    if (hook->kind == kind) return hook->procedure;
  }
  return 0;
}

uint32_t CallHook(FarAddress procedure, int code, uint16_t wParam, uint32_t lParam) {
  // A hook whose own work triggers it again ends here with 0 once the nesting is too deep.
  const Nesting nesting;
  if (procedure == 0 || nesting.IsTooDeep()) return 0;
  const uint16_t words[] = {static_cast<uint16_t>(code), wParam, HighWord(lParam), LowWord(lParam)};
  return CallFarProcedure(procedure, words);
}

}  // namespace

bool user::HasHooks(int kind) {
  return NewestHook(kind) != 0;
}

uint32_t user::CallHooks(int kind, int code, uint16_t wParam, uint32_t lParam) {
  return CallHook(NewestHook(kind), code, wParam, lParam);
}

bool user::IsVetoed(int code, WindowHandle window, uint32_t lParam) {
  // Only the low word counts: a result of 0x00010000 forbids nothing.
  return LowWord(CallHooks(WH_CBT, code, window.value, lParam)) != 0;
}

void user::ResetHooks() {
  gHooks.clear();
}

FarAddress SetWindowsHook(int kind, FarAddress procedure) {
  // A kind that arrives as 65535 becomes -1, which is WH_MSGFILTER.
  kind = static_cast<int16_t>(kind);
  if (kind < WH_MSGFILTER || kind > WH_WINDOWMGR || procedure == 0 || gHooks.size() == kMostHooks) {
    return 0;
  }
  // Looked up before the new hook is added, or it would be given its own address to pass calls on
  // to.
  const FarAddress former = NewestHook(kind);
  gHooks.push_back({kind, procedure});
  return former;
}

bool UnhookWindowsHook(int kind, FarAddress procedure) {
  return std::erase_if(gHooks, [&](const Hook& hook) {
           return hook.kind == static_cast<int16_t>(kind) && hook.procedure == procedure;
         }) > 0;
}

uint32_t DefHookProc(int code, uint16_t wParam, uint32_t lParam, FarAddress& nextHook) {
  // The next hook may have been removed since its address was handed out, so an address no longer
  // in the list is not called.
  const bool isInstalled = std::any_of(
      gHooks.begin(), gHooks.end(), [&](const Hook& hook) { return hook.procedure == nextHook; });
  return isInstalled ? CallHook(nextHook, code, wParam, lParam) : 0;
}

bool CallMsgFilter(Message& message, int code) {
  if (!user::HasHooks(WH_SYSMSGFILTER) && !user::HasHooks(WH_MSGFILTER)) return false;
  const FarBuffer shown = FarBuffer::Of(message);
  // WH_MSGFILTER is asked only if WH_SYSMSGFILTER lets the message through. Both see the same
  // copy, so the second sees the first one's changes.
  const bool isTaken = LowWord(user::CallHooks(WH_SYSMSGFILTER, code, 0, shown.Address())) != 0 ||
                       LowWord(user::CallHooks(WH_MSGFILTER, code, 0, shown.Address())) != 0;
  if (shown) message = shown.As<Message>();
  return isTaken;
}

}  // namespace zem
