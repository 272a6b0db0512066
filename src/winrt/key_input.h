#pragma once

// Taking keys from the key buffer, with and without waiting.

#include "winrt/key_buffer.h"

namespace zem::winrt {

/// If the buffer is empty, looks for Break and delivers one keyboard message for the next call.
std::optional<TypedKey> ReadKey();

/// One step of a wait for a key: takes a key, or else delivers a message, or else sleeps.
///
/// The mouse is served meanwhile, so that windows can be moved and chosen, and controls are
/// painted. Timers, posted messages and the program's redraws stay in the queue until the program
/// asks for events.
std::optional<TypedKey> AwaitKey();

}  // namespace zem::winrt
