/*
 * Turns an SDL key event into the desktop's HostEvent, or into nothing. TranslateKey drops AltGr
 * and recognises Break first, then finds the key by its physical place in kKeys, which supplies
 * the scan code and a US virtual key. VirtualKeyOf replaces that virtual key where the user's
 * layout, a remapped key or Num Lock calls for another. Nothing is remembered between events, and
 * the character stays 0 for a text event to fill in.
 */
#include "platform/host/sdl_keys.h"

#include "platform/base/ansi_text.h"
#include "platform/base/constants.h"

namespace zem::sdl {
namespace {

// Marks a key that shares its scan code with another: Home and keypad 7 both have 0x47 and VK_HOME
// in the table, and only this flag tells them apart.
constexpr bool kExtended = true;

/// A place on the keyboard, with the virtual key that the US layout has there.
struct PhysicalKey {
  // What the search compares: a place stands in the table once, while a scan code may recur, as
  // 0x2B does.
  SDL_Scancode place;
  uint8_t scanCode;
  uint8_t virtualKey;
  bool isExtended = false;
};

// clang-format off
constexpr PhysicalKey kKeys[] = {
    {SDL_SCANCODE_ESCAPE, 0x01, VK_ESCAPE},
    {SDL_SCANCODE_1, 0x02, '1'}, {SDL_SCANCODE_2, 0x03, '2'}, {SDL_SCANCODE_3, 0x04, '3'},
    {SDL_SCANCODE_4, 0x05, '4'}, {SDL_SCANCODE_5, 0x06, '5'}, {SDL_SCANCODE_6, 0x07, '6'},
    {SDL_SCANCODE_7, 0x08, '7'}, {SDL_SCANCODE_8, 0x09, '8'}, {SDL_SCANCODE_9, 0x0A, '9'},
    {SDL_SCANCODE_0, 0x0B, '0'}, {SDL_SCANCODE_MINUS, 0x0C, 0xBD}, {SDL_SCANCODE_EQUALS, 0x0D, 0xBB},
    {SDL_SCANCODE_BACKSPACE, 0x0E, VK_BACK}, {SDL_SCANCODE_TAB, 0x0F, VK_TAB},
    {SDL_SCANCODE_Q, 0x10, 'Q'}, {SDL_SCANCODE_W, 0x11, 'W'}, {SDL_SCANCODE_E, 0x12, 'E'},
    {SDL_SCANCODE_R, 0x13, 'R'}, {SDL_SCANCODE_T, 0x14, 'T'}, {SDL_SCANCODE_Y, 0x15, 'Y'},
    {SDL_SCANCODE_U, 0x16, 'U'}, {SDL_SCANCODE_I, 0x17, 'I'}, {SDL_SCANCODE_O, 0x18, 'O'},
    {SDL_SCANCODE_P, 0x19, 'P'}, {SDL_SCANCODE_LEFTBRACKET, 0x1A, 0xDB},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B, 0xDD}, {SDL_SCANCODE_RETURN, 0x1C, VK_RETURN},
    {SDL_SCANCODE_LCTRL, 0x1D, VK_CONTROL},
    {SDL_SCANCODE_A, 0x1E, 'A'}, {SDL_SCANCODE_S, 0x1F, 'S'}, {SDL_SCANCODE_D, 0x20, 'D'},
    {SDL_SCANCODE_F, 0x21, 'F'}, {SDL_SCANCODE_G, 0x22, 'G'}, {SDL_SCANCODE_H, 0x23, 'H'},
    {SDL_SCANCODE_J, 0x24, 'J'}, {SDL_SCANCODE_K, 0x25, 'K'}, {SDL_SCANCODE_L, 0x26, 'L'},
    {SDL_SCANCODE_SEMICOLON, 0x27, 0xBA}, {SDL_SCANCODE_APOSTROPHE, 0x28, 0xDE},
    {SDL_SCANCODE_GRAVE, 0x29, 0xC0}, {SDL_SCANCODE_LSHIFT, 0x2A, VK_SHIFT},
    {SDL_SCANCODE_BACKSLASH, 0x2B, 0xDC}, {SDL_SCANCODE_NONUSHASH, 0x2B, 0xDC},
    {SDL_SCANCODE_Z, 0x2C, 'Z'}, {SDL_SCANCODE_X, 0x2D, 'X'}, {SDL_SCANCODE_C, 0x2E, 'C'},
    {SDL_SCANCODE_V, 0x2F, 'V'}, {SDL_SCANCODE_B, 0x30, 'B'}, {SDL_SCANCODE_N, 0x31, 'N'},
    {SDL_SCANCODE_M, 0x32, 'M'}, {SDL_SCANCODE_COMMA, 0x33, 0xBC}, {SDL_SCANCODE_PERIOD, 0x34, 0xBE},
    {SDL_SCANCODE_SLASH, 0x35, 0xBF}, {SDL_SCANCODE_RSHIFT, 0x36, VK_SHIFT},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37, VK_MULTIPLY}, {SDL_SCANCODE_LALT, 0x38, VK_MENU},
    {SDL_SCANCODE_SPACE, 0x39, VK_SPACE}, {SDL_SCANCODE_CAPSLOCK, 0x3A, VK_CAPITAL},
    {SDL_SCANCODE_F1, 0x3B, VK_F1}, {SDL_SCANCODE_F2, 0x3C, VK_F2}, {SDL_SCANCODE_F3, 0x3D, VK_F3},
    {SDL_SCANCODE_F4, 0x3E, VK_F4}, {SDL_SCANCODE_F5, 0x3F, VK_F5}, {SDL_SCANCODE_F6, 0x40, VK_F6},
    {SDL_SCANCODE_F7, 0x41, VK_F7}, {SDL_SCANCODE_F8, 0x42, VK_F8}, {SDL_SCANCODE_F9, 0x43, VK_F9},
    {SDL_SCANCODE_F10, 0x44, VK_F10}, {SDL_SCANCODE_F11, 0x57, VK_F11}, {SDL_SCANCODE_F12, 0x58, VK_F12},
    {SDL_SCANCODE_PAUSE, 0x45, VK_PAUSE}, {SDL_SCANCODE_SCROLLLOCK, 0x46, 0x91},
    {SDL_SCANCODE_KP_7, 0x47, VK_HOME}, {SDL_SCANCODE_KP_8, 0x48, VK_UP},
    {SDL_SCANCODE_KP_9, 0x49, VK_PRIOR}, {SDL_SCANCODE_KP_MINUS, 0x4A, VK_SUBTRACT},
    {SDL_SCANCODE_KP_4, 0x4B, VK_LEFT}, {SDL_SCANCODE_KP_5, 0x4C, VK_CLEAR},
    {SDL_SCANCODE_KP_6, 0x4D, VK_RIGHT}, {SDL_SCANCODE_KP_PLUS, 0x4E, VK_ADD},
    {SDL_SCANCODE_KP_1, 0x4F, VK_END}, {SDL_SCANCODE_KP_2, 0x50, VK_DOWN},
    {SDL_SCANCODE_KP_3, 0x51, VK_NEXT}, {SDL_SCANCODE_KP_0, 0x52, VK_INSERT},
    {SDL_SCANCODE_KP_PERIOD, 0x53, VK_DELETE}, {SDL_SCANCODE_NONUSBACKSLASH, 0x56, 0xE2},

    {SDL_SCANCODE_KP_ENTER, 0x1C, VK_RETURN, kExtended},
    {SDL_SCANCODE_RCTRL, 0x1D, VK_CONTROL, kExtended},
    {SDL_SCANCODE_KP_DIVIDE, 0x35, VK_DIVIDE, kExtended},
    {SDL_SCANCODE_PRINTSCREEN, 0x37, VK_SNAPSHOT, kExtended},
    {SDL_SCANCODE_RALT, 0x38, VK_MENU, kExtended},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x45, VK_NUMLOCK, kExtended},
    {SDL_SCANCODE_HOME, 0x47, VK_HOME, kExtended}, {SDL_SCANCODE_UP, 0x48, VK_UP, kExtended},
    {SDL_SCANCODE_PAGEUP, 0x49, VK_PRIOR, kExtended}, {SDL_SCANCODE_LEFT, 0x4B, VK_LEFT, kExtended},
    {SDL_SCANCODE_RIGHT, 0x4D, VK_RIGHT, kExtended}, {SDL_SCANCODE_END, 0x4F, VK_END, kExtended},
    {SDL_SCANCODE_DOWN, 0x50, VK_DOWN, kExtended}, {SDL_SCANCODE_PAGEDOWN, 0x51, VK_NEXT, kExtended},
    {SDL_SCANCODE_INSERT, 0x52, VK_INSERT, kExtended}, {SDL_SCANCODE_DELETE, 0x53, VK_DELETE, kExtended},
};
// clang-format on

/// The same place as the user's layout has it.
int VirtualKeyOf(const SDL_Keysym& key, int usKey) {
  // Letters follow the layout: where a French keyboard has A on the US Q place, the result is 'A'
  // while the scan code stays 0x10. SDL's letter codes are the lower-case ASCII values, so the
  // cast loses nothing.
  if (key.sym >= SDLK_a && key.sym <= SDLK_z) return AsciiUpper(static_cast<char>(key.sym));
  // Caps Lock is often made another Ctrl or Escape.
  if (key.sym == SDLK_LCTRL) return VK_CONTROL;
  if (key.sym == SDLK_ESCAPE) return VK_ESCAPE;
  // Shift turns a keypad digit back into its navigation key: keypad 7 gives VK_NUMPAD7 with Num
  // Lock alone, but VK_HOME with Shift as well. Punctuation and the other keys that get this far
  // keep the US virtual key either way.
  if ((key.mod & KMOD_NUM) == 0 || (key.mod & KMOD_SHIFT) != 0) return usKey;
  if (key.scancode == SDL_SCANCODE_KP_PERIOD) return VK_DECIMAL;
  if (key.scancode == SDL_SCANCODE_KP_0) return VK_NUMPAD0;
  // SDL numbers keypad 1 to 9 in a row and puts 0 after 9, so 0 needs its own line above. Keypad 7
  // gives VK_NUMPAD1 + 6.
  const bool isDigit = key.scancode >= SDL_SCANCODE_KP_1 && key.scancode <= SDL_SCANCODE_KP_9;
  return isDigit ? VK_NUMPAD1 + (key.scancode - SDL_SCANCODE_KP_1) : usKey;
}

// Ctrl with Pause or the full stop, or a Cancel key by itself. The test uses the layout's symbol,
// not the place, and either Ctrl will do.
bool IsBreak(const SDL_Keysym& key) {
  if (key.sym == SDLK_CANCEL) return true;
  return (key.mod & KMOD_CTRL) != 0 && (key.sym == SDLK_PAUSE || key.sym == SDLK_PERIOD);
}

/// AltGr only chooses characters, which arrive as text. SDL does not always tell it from a plain
/// right Alt, so neither counts as Alt.
bool IsAltGr(const SDL_Keysym& key) {
  return key.scancode == SDL_SCANCODE_RALT || key.sym == SDLK_MODE;
}

}  // namespace

std::optional<HostEvent> TranslateKey(const SDL_KeyboardEvent& key) {
  const bool isDown = key.type == SDL_KEYDOWN;
  // Press and release are both dropped here, before the table can find the right Alt as VK_MENU.
  if (IsAltGr(key.keysym)) return std::nullopt;
  if (isDown && IsBreak(key.keysym)) {
    // Holding the keys down brings one Break, not a stream of them.
    if (key.repeat) return std::nullopt;
    return HostEvent{.kind = HostEvent::Kind::Break};
  }
  for (const PhysicalKey& known : kKeys) {
    if (known.place != key.keysym.scancode) continue;
    // A repeated press is reported as one more KeyDown, for the event has no field for repetition.
    return HostEvent{.kind = isDown ? HostEvent::Kind::KeyDown : HostEvent::Kind::KeyUp,
                     .virtualKey = static_cast<uint8_t>(VirtualKeyOf(key.keysym, known.virtualKey)),
                     .scanCode = known.scanCode,
                     .isExtendedKey = known.isExtended};
  }
  // A place that the table lacks, such as F13, yields no event.
  return std::nullopt;
}

}  // namespace zem::sdl
