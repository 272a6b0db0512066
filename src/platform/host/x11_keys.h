#pragma once

#include <SDL.h>

#include <optional>

#include "platform/host/host.h"

namespace zem::sdl {

/// Picks out of the X server's own events two things that SDL loses when a tool does the typing:
/// - The Linefeed key, with which such tools end a line, and which SDL has no name for. It becomes
///   Return.
/// - The release of Shift, Ctrl or Alt. SDL takes it for auto-repeat if the key goes down again
///   within two milliseconds, even with other keys in between.
std::optional<HostEvent> KeyThatSdlMayDrop(const SDL_SysWMEvent& event);

}  // namespace zem::sdl
