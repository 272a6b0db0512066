#pragma once

// The host raises both flags 60 times a second, from a thread of its own or a signal. Looking at
// one costs a single load, so busy code can afford to look often. Whoever acts on a flag lowers it.

#include <atomic>

namespace zem {

/// It is time to present the desktop and to read the host's input.
inline constinit std::atomic<bool> gFrameDue = false;

/// It is time for a computation that takes no messages to ask for the Break key.
inline constinit std::atomic<bool> gPollDue = false;

}  // namespace zem
