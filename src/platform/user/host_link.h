#pragma once

// When the window system turns to the host.

#include <optional>

#include "platform/base/tick.h"
#include "platform/user/desktop.h"

namespace zem::user {

inline void ServeFrameIfDue() {
  if (gFrameDue.load(std::memory_order_relaxed)) [[unlikely]] {
    ServeFrame();
  }
}

/// Takes in the host's events. Returns true if there were any.
bool ReadHostEvents();

/// Asks a host that has keys on demand for the next one. Returns true if it had one.
bool AskHostForKeys();

/// Presents the screen and sleeps until the host has events, or for that long at most.
void Idle(std::optional<uint32_t> milliseconds);

}  // namespace zem::user
