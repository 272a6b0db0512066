#pragma once

#include <SDL.h>

#include <optional>

#include "platform/host/host.h"

namespace zem::sdl {

/// The key of an SDL event, without its character; nothing for a key that the desktop lacks.
std::optional<HostEvent> TranslateKey(const SDL_KeyboardEvent& key);

}  // namespace zem::sdl
