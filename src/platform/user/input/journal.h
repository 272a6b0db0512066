#pragma once

// The hooks that record the user's input and play it back.

#include "platform/user/messages.h"

namespace zem::user {

/// `message` is a key message, or a mouse message in its client form and without double clicks.
void RecordInJournal(const Message& message);

/// Queues the next event of the journal that is being played, if that is due.
void PlayFromJournal();

}  // namespace zem::user
