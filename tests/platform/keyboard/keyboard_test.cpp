/*
 * Checks the ANSI and OEM tables and the keyboard layout, largely by going there and back: a
 * converted character, or a key looked up and then pressed, has to give the first character again.
 */
#include <gtest/gtest.h>

#include "platform/base/ansi_text.h"
#include "platform/base/constants.h"
#include "platform/keyboard/code_page.h"
#include "platform/keyboard/key_layout.h"

namespace zem {
namespace {

TEST(CodePage, CarriesGermanTextBothWays) {
  const std::string_view ansi = "ÄÖÜäöüß§é½ plain"_ansi;
  const std::string_view oem = "\x8E\x99\x9A\x84\x94\x81\xE1\x15\x82\xAB plain";
  EXPECT_EQ(AnsiToOem(ansi), oem);
  EXPECT_EQ(OemToAnsi(oem), ansi);
  // Characters that the other code page lacks become similar plain ones, so these do not convert
  // back.
  EXPECT_EQ(AnsiToOem("ÀØ"_ansi), "AO");
  EXPECT_EQ(OemToAnsi("\xC9\xCD\xBB"), "+-+");
}

TEST(CodePage, TablesAgreeOnEveryLetterThatBothHave) {
  for (int oem = 0x80; oem <= 0xA8; ++oem) {
    if (oem == 0x9E || oem == 0x9F) continue;  // The peseta and the florin.
    EXPECT_EQ(AnsiCharToOem(OemCharToAnsi(oem)), static_cast<char>(oem)) << oem;
  }
}

TEST(KeyLayout, EveryAsciiCharacterIsTypedByTheKeyThatItNames) {
  for (int c = 1; c < 0x7F; ++c) {
    if (c == 0x1E || c == 0x1F) continue;
    // The low byte is the virtual key; 0x100 asks for Shift and 0x200 for Control.
    const int key = VkKeyScan(c);
    KeyboardState state{};
    state[VK_SHIFT] = key & 0x100 ? kKeyIsDown : 0;
    state[VK_CONTROL] = key & 0x200 ? kKeyIsDown : 0;
    uint16_t typed = 0;
    EXPECT_EQ(ToAscii(key & 0xFF, 0, state, typed, 0), 1) << c;
    EXPECT_EQ(typed, c);
  }
  EXPECT_EQ(VkKeyScan(0xE4), -1);
}

TEST(KeyLayout, KnowsScanCodesAndNames) {
  EXPECT_EQ(MapVirtualKey('A', kVirtualKeyToScanCode), 0x1E);
  EXPECT_EQ(MapVirtualKey(0x58, kScanCodeToVirtualKey), VK_F12);
  EXPECT_EQ(MapVirtualKey('Q', kVirtualKeyToCharacter), 'Q');
  EXPECT_EQ(OemKeyScan('Z'), 0x0002002C);
  // The scan code is in bits 16 to 23. Bit 24 marks an extended key, which tells the arrow from
  // the keypad's 4.
  EXPECT_EQ(GetKeyNameText(0x004B0000), "Num 4");
  EXPECT_EQ(GetKeyNameText(0x014B0000), "Left");
}

}  // namespace
}  // namespace zem
