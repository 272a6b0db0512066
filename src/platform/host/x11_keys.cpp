#include "platform/host/x11_keys.h"

#include "platform/host/sdl_keys.h"

// These come last, because Xlib makes macros of everyday words.
#include <SDL_syswm.h>
#include <X11/keysym.h>

namespace zem::sdl {
namespace {

struct WatchedKey {
  KeySym symbol;
  SDL_Scancode place;
};

constexpr WatchedKey kWatchedKeys[] = {
    {XK_Linefeed, SDL_SCANCODE_RETURN}, {XK_Shift_L, SDL_SCANCODE_LSHIFT},
    {XK_Shift_R, SDL_SCANCODE_RSHIFT},  {XK_Control_L, SDL_SCANCODE_LCTRL},
    {XK_Control_R, SDL_SCANCODE_RCTRL}, {XK_Alt_L, SDL_SCANCODE_LALT},
};

}  // namespace

std::optional<HostEvent> KeyThatSdlMayDrop(const SDL_SysWMEvent& event) {
  if (event.msg == nullptr || event.msg->subsystem != SDL_SYSWM_X11) return std::nullopt;
  XEvent& raw = event.msg->msg.x11.event;
  if (raw.type != KeyPress && raw.type != KeyRelease) return std::nullopt;
  const KeySym symbol = XLookupKeysym(&raw.xkey, 0);
  if (raw.type == KeyPress && symbol != XK_Linefeed) return std::nullopt;

  for (const WatchedKey& watched : kWatchedKeys) {
    if (watched.symbol != symbol) continue;
    SDL_KeyboardEvent key{};
    key.type = raw.type == KeyPress ? SDL_KEYDOWN : SDL_KEYUP;
    key.keysym.scancode = watched.place;
    return TranslateKey(key);
  }
  return std::nullopt;
}

}  // namespace zem::sdl
