#pragma once

// Keys and mouse events on their way from the host to the application. Which window gets one is
// decided only when it is taken, so typing ahead follows the focus.

#include <optional>

#include "platform/host/host.h"
#include "platform/user/input.h"
#include "platform/user/messages/message_filter.h"

namespace zem::user {

void QueueInput(const HostEvent& event);

/// The first key or mouse message that passes the filter.
std::optional<Message> FindInputMessage(const MessageFilter& filter, bool take);

struct TypedCharacter {
  char character;
  bool isDead = false;  ///< An accent that waits for its letter.
};

/// What a key-down message types, if anything.
std::optional<TypedCharacter> CharacterOf(const Message& keyDown);

/// True if no other key or button has gone down since that key did.
bool WasPressedLast(int virtualKey);

bool IsBreakPending();
void DropQueuedBreaks();
bool AreButtonsSwapped();

}  // namespace zem::user
