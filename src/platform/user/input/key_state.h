#pragma once

// Which keys and buttons are down: at the host just now, and as of the message last taken.

#include "platform/user/input.h"

namespace zem::user {

/// The parts of a key message's lParam.
inline constexpr uint32_t kExtendedKey = 1 << 24;
inline constexpr uint32_t kAltHeld = 1 << 29;
inline constexpr uint32_t kKeyWasDown = 1 << 30;
inline constexpr uint32_t kKeyGoesUp = 1u << 31;

void NoteKeyAtHost(uint8_t virtualKey, bool isDown);
bool IsDownAtHost(uint8_t virtualKey);

void NoteKeyTaken(uint8_t virtualKey, bool isDown);

/// The MK_ bits, as of the message last taken.
uint16_t MouseKeyFlags();

void ResetKeyState();

}  // namespace zem::user
