#pragma once

// What each part of the window system does when the desktop stops or a window goes. None of these
// sends a message.

#include "platform/user/windows/window_record.h"

namespace zem::user {

void ResetCaret();
void ResetClasses();
void ResetClipboard();
void ResetCursor();
void ResetDcs();
void ResetFocus();
void ResetHooks();
void ResetIcons();
void ResetInputQueue();
void ResetMessageQueue();
void ResetSystemColors();
void ResetTimers();
void ResetWindows();

void ForgetCaretOf(WindowHandle window);
void ForgetDcsOf(WindowHandle window);
void ForgetFocusOf(WindowHandle window);
void ForgetMessagesOf(WindowHandle window);
void ForgetTimersOf(WindowHandle window);

}  // namespace zem::user
