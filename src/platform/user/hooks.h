#pragma once

// Hooks are far procedures (code, wParam, lParam). Each hands on to the one before it, whose
// address it got from SetWindowsHook, through DefHookProc.

#include "platform/user/messages.h"

namespace zem {

FarAddress SetWindowsHook(int kind, FarAddress procedure);
bool UnhookWindowsHook(int kind, FarAddress procedure);

/// `nextHook` is the program's variable that holds what SetWindowsHook returned.
uint32_t DefHookProc(int code, uint16_t wParam, uint32_t lParam, FarAddress& nextHook);

/// Modal loops offer their messages here, with an MSGF_ code. True if a hook has dealt with it.
bool CallMsgFilter(Message& message, int code);

}  // namespace zem
