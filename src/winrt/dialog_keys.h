#pragma once

// The keyboard in a program's dialogs and in ALERT: Tab, the arrows, mnemonics and Return.

#include "platform/user/messages.h"

namespace zem::winrt {

/// True if it is a keyboard message for one of those dialogs, which has then dealt with it.
bool ServeDialogKey(const Message& message);

/// True inside ServeDialogKey.
bool IsServingDialog();

/// Return chooses a control when it is released. The click that the window system makes of its
/// going down is therefore no event.
bool IsReturnGoingDown();

/// The next release of Return will choose nothing.
void ForgetPendingReturn();

}  // namespace zem::winrt
