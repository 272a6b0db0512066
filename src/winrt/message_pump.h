#pragma once

// A running program gets messages only when it asks for them, and it asks here.

#include "platform/user/messages.h"

namespace zem {

/// Delivers a message that was taken from the queue, and describes it in the event record.
void PreprocessMessage(const Message& message);

/// The same, and sees to it that no window's redraw event gets lost.
void ProcessEvent(const Message& message);

/// Waits for a message and processes it. False if Break came instead; the next line deals with it.
bool GetEvent();

/// False if no message was waiting; the event record then stays as it was.
bool PeekEvent();

/// Delivers the next keyboard message, if there is one.
bool PollKeyboard();

/// Takes the next mouse message for its position and buttons, and does not deliver it.
void PollMouse();

/// Lets controls and the editor catch up with their painting, for a program that is not asking for
/// events. Its own windows and dialogs keep their redraws, and the event record stays as it is.
void PaintControls();

/// Throws away the keyboard messages that are waiting.
void DropKeyboardMessages();

}  // namespace zem
