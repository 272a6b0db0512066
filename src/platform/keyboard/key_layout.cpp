/*
 * Answers questions about a US keyboard from one list of keys, each with its scan code, virtual
 * key, characters and names. MakeKeys builds the list, and FindKey returns the first entry that
 * satisfies a condition, so the order of the list settles every ambiguity. The public functions
 * differ in which field they search by and which they return. ToAscii also applies the Shift,
 * Ctrl, Alt and Caps Lock state that its caller passes in.
 */
#include "platform/keyboard/key_layout.h"

#include <algorithm>
#include <vector>

#include "platform/base/ansi_text.h"
#include "platform/base/bytes.h"
#include "platform/base/constants.h"

namespace zem {
namespace {

constexpr int kEnhancedKeyboard = 4;
constexpr int kFunctionKeyCount = 12;
constexpr int kWithShift = 1;
constexpr int kWithControl = 2;
constexpr uint32_t kExtendedKeyBit = 1 << 24;
constexpr char kControlMask = 0x1F;

// A character of 0 means that the key types none in that state.
struct Key {
  int scanCode;
  int virtualKey;
  char plain = 0;
  char shifted = 0;
  std::string name;
  std::string extendedName;  ///< Of the twin that has the same scan code.
};

// The three strings run in parallel and must be equally long, while scan codes count up from the
// first. The key's name is its unshifted character in upper case.
void AddRow(std::vector<Key>& keys, int scanCode, std::string_view virtualKeys,
            std::string_view plain, std::string_view shifted) {
  for (size_t i = 0; i < virtualKeys.size(); ++i) {
    keys.push_back({scanCode++, static_cast<uint8_t>(virtualKeys[i]), plain[i], shifted[i],
                    std::string(1, AsciiUpper(plain[i]))});
  }
}

/// Where two keys share a code or a character, the one that comes first is meant.
std::vector<Key> MakeKeys() {
  std::vector<Key> keys;
  AddRow(keys, 0x02, "1234567890\xBD\xBB", "1234567890-=", "!@#$%^&*()_+");
  AddRow(keys, 0x10, "QWERTYUIOP\xDB\xDD", "qwertyuiop[]", "QWERTYUIOP{}");
  AddRow(keys, 0x1E, "ASDFGHJKL\xBA\xDE\xC0", "asdfghjkl;'`", "ASDFGHJKL:\"~");
  AddRow(keys, 0x2B, "\xDCZXCVBNM\xBC\xBE\xBF", "\\zxcvbnm,./", "|ZXCVBNM<>?");
  // These follow the typing rows, so '/' means the main key and not VK_DIVIDE, and '*' means
  // Shift+8. Among themselves, scan code 0x45 means Num Lock before Pause, and VK_SHIFT means the
  // left key. An empty name lets GetKeyNameText pass on to a later entry.
  keys.insert(keys.end(), {{0x01, VK_ESCAPE, '\x1B', '\x1B', "Esc"},
                           {0x0E, VK_BACK, '\b', '\b', "Backspace"},
                           {0x0F, VK_TAB, '\t', '\t', "Tab"},
                           {0x1C, VK_RETURN, '\r', '\r', "Enter", "Num Enter"},
                           {0x1D, VK_CONTROL, 0, 0, "Ctrl", "Right Ctrl"},
                           {0x2A, VK_SHIFT, 0, 0, "Shift"},
                           {0x35, VK_DIVIDE, '/', '/', "", "Num /"},
                           {0x36, VK_SHIFT, 0, 0, "Right Shift"},
                           {0x37, VK_MULTIPLY, '*', '*', "Num *", "Prnt Scrn"},
                           {0x38, VK_MENU, 0, 0, "Alt", "Right Alt"},
                           {0x39, VK_SPACE, ' ', ' ', "Space"},
                           {0x3A, VK_CAPITAL, 0, 0, "Caps Lock"},
                           {0x45, VK_NUMLOCK, 0, 0, "Pause", "Num Lock"},
                           {0x45, VK_PAUSE},
                           {0x46, 0x91, 0, 0, "Scroll Lock", "Break"},
                           {0x46, VK_CANCEL},
                           {0x47, VK_HOME, 0, 0, "Num 7", "Home"},
                           {0x48, VK_UP, 0, 0, "Num 8", "Up"},
                           {0x49, VK_PRIOR, 0, 0, "Num 9", "Page Up"},
                           {0x4A, VK_SUBTRACT, '-', '-', "Num -"},
                           {0x4B, VK_LEFT, 0, 0, "Num 4", "Left"},
                           {0x4C, VK_CLEAR, 0, 0, "Num 5"},
                           {0x4D, VK_RIGHT, 0, 0, "Num 6", "Right"},
                           {0x4E, VK_ADD, '+', '+', "Num +"},
                           {0x4F, VK_END, 0, 0, "Num 1", "End"},
                           {0x50, VK_DOWN, 0, 0, "Num 2", "Down"},
                           {0x51, VK_NEXT, 0, 0, "Num 3", "Page Down"},
                           {0x52, VK_INSERT, 0, 0, "Num 0", "Insert"},
                           {0x53, VK_DELETE, 0, 0, "Num Del", "Delete"},
                           {0x53, VK_DECIMAL, '.'}});
  for (int i = 0; i < kFunctionKeyCount; ++i) {
    keys.push_back(
        {i < 10 ? 0x3B + i : 0x57 + i - 10, VK_F1 + i, 0, 0, 'F' + std::to_string(i + 1)});
  }
  // Indexed by digit. The navigation keys with the same scan codes come earlier, so 0x47 maps to
  // VK_HOME and not to VK_NUMPAD7.
  constexpr int kDigitScanCodes[] = {0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49};
  for (int i = 0; i < 10; ++i) {
    keys.push_back({kDigitScanCodes[i], VK_NUMPAD0 + i, static_cast<char>('0' + i)});
  }
  return keys;
}

/// A key of all zeros if none matches.
const Key& FindKey(auto matches) {
  // Built on first use and never changed, so the returned references stay good. As this is a
  // template, each kind of condition has its own list; compare keys by their fields, not by
  // address.
  static const std::vector<Key> keys = MakeKeys();
  static const Key none{};
  const auto found = std::find_if(keys.begin(), keys.end(), matches);
  return found == keys.end() ? none : *found;
}

const Key& KeyOf(int virtualKey) {
  return FindKey([&](const Key& key) { return key.virtualKey == virtualKey; });
}

// Keeping the low five bits turns 'a' (0x61) into 1 and '[' (0x5B) into 0x1B. A result of 0 means
// that Ctrl with this key types nothing.
char ControlCharacter(const Key& key) {
  const bool hasOne = IsAsciiLetter(key.plain) || (key.plain >= '[' && key.plain <= ']');
  if (hasOne) return key.plain & kControlMask;
  if (key.virtualKey == VK_RETURN) return '\n';
  if (key.virtualKey == VK_BACK) return '\x7F';
  return key.virtualKey == VK_SPACE || key.virtualKey == VK_ESCAPE ? key.plain : 0;
}

}  // namespace

int GetKeyboardType(int what) {
  return what == 0 ? kEnhancedKeyboard : what == 2 ? kFunctionKeyCount : 0;
}

std::string GetKeyNameText(uint32_t keyData) {
  // For 0x01350000 the scan code is 0x35 and the extended bit is set. The main slash key has no
  // extended name and is passed over, which gives "Num /".
  const int scanCode = HighWord(keyData) & 0xFF;
  const auto name = keyData & kExtendedKeyBit ? &Key::extendedName : &Key::name;
  return FindKey([&](const Key& key) { return key.scanCode == scanCode && !(key.*name).empty(); }).*
         name;
}

int MapVirtualKey(int code, int mapType) {
  switch (mapType) {
    case kVirtualKeyToScanCode:
      return KeyOf(code).scanCode;
    case kScanCodeToVirtualKey:
      return FindKey([&](const Key& key) { return key.scanCode == code; }).virtualKey;
    case kVirtualKeyToCharacter:
      return AsciiUpper(KeyOf(code).plain);
    default:
      return 0;
  }
}

int32_t OemKeyScan(int oemCharacter) {
  const int key = VkKeyScan(oemCharacter);
  if (key < 0) return -1;
  // Doubling turns Shift from 1 into 2 and Ctrl from 2 into 4. 'A' is 0x141 from VkKeyScan and
  // becomes 0x0002001E.
  return static_cast<int32_t>(MakeLong(KeyOf(key & 0xFF).scanCode, (key >> 8) * 2));
}

int VkKeyScan(int character) {
  const auto c = static_cast<char>(character);
  // 0 marks a missing character in the list, so it would match keys that type nothing.
  if (c == 0) return -1;
  const Key& key = FindKey([&](const Key& k) { return k.plain == c || k.shifted == c; });
  if (key.virtualKey != 0) return key.virtualKey | (key.plain == c ? 0 : kWithShift << 8);
  // Only tried when no key types the character directly: 0x1B is Esc rather than Ctrl+[, while 1
  // is found as Ctrl+A, 0x241.
  const Key& control = FindKey([&](const Key& k) { return ControlCharacter(k) == c; });
  return control.virtualKey != 0 ? control.virtualKey | kWithControl << 8 : -1;
}

int ToAscii(int virtualKey, int, const KeyboardState& state, uint16_t& character, int) {
  const Key& key = KeyOf(virtualKey);
  const bool isLocked = IsAsciiLetter(key.plain) && (state[VK_CAPITAL] & kKeyIsToggled);
  // Caps Lock reverses Shift, but for letters only: with both on, A types 'a' and 1 types '!'.
  char typed = ((state[VK_SHIFT] & kKeyIsDown) != 0) != isLocked ? key.shifted : key.plain;
  if (state[VK_CONTROL] & kKeyIsDown) {
    // Ctrl overrides Shift and Caps Lock, and Ctrl with Alt types nothing. `character` is then
    // left unwritten.
    typed = state[VK_MENU] & kKeyIsDown ? '\0' : ControlCharacter(key);
  }
  if (typed == 0) return 0;
  character = static_cast<uint8_t>(typed);
  return 1;
}

}  // namespace zem
