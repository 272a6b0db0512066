#pragma once

// The keyboard as programs can ask about it: an enhanced one with the US layout. What the user
// really types follows the host's layout, which hands over the finished character with the key.

#include <array>
#include <cstdint>
#include <string>

namespace zem {

/// A byte for each virtual key.
using KeyboardState = std::array<uint8_t, 256>;
inline constexpr uint8_t kKeyIsDown = 0x80;
inline constexpr uint8_t kKeyIsToggled = 0x01;

/// 0 asks for the type, 1 for the subtype and 2 for the number of function keys.
int GetKeyboardType(int what);

/// The name of the key that the lParam of a key message describes.
std::string GetKeyNameText(uint32_t keyData);

// What MapVirtualKey is to do.
inline constexpr int kVirtualKeyToScanCode = 0;
inline constexpr int kScanCodeToVirtualKey = 1;
inline constexpr int kVirtualKeyToCharacter = 2;

/// 0 if there is no translation.
int MapVirtualKey(int code, int mapType);

/// The scan code in the low word; in the high word 2 for Shift and 4 for Ctrl. -1 if no key types
/// the character.
int32_t OemKeyScan(int oemCharacter);

/// The virtual key in the low byte; in the high byte 1 for Shift and 2 for Ctrl. -1 if no key
/// types the character.
int VkKeyScan(int character);

/// Returns how many characters the key types in that state, which is 0 or 1.
int ToAscii(int virtualKey, int scanCode, const KeyboardState& state, uint16_t& character,
            int flags);

}  // namespace zem
