/*
 * Checks case conversion, ordering and formatting of ANSI text, with format arguments read from
 * far memory.
 */
#include "platform/user/ansi_strings.h"

#include <gtest/gtest.h>

#include "platform/base/ansi_text.h"
#include "platform/base/far_buffer.h"

namespace zem {
namespace {

TEST(AnsiStrings, CaseAndOrderKnowAccents) {
  const FarBuffer text = FarBuffer::OfText("äßÿ÷z"_ansi);
  AnsiUpper(text.Address());
  // The code page has no capital for ß, and ÷ is no letter although it lies among them.
  EXPECT_EQ(text.Text(), "Äßÿ÷Z"_ansi);
  EXPECT_EQ(AnsiLower(0xD6), 0xF6u);
  EXPECT_EQ(lstrcmp("Äpfel"_ansi, "birne"), -1);
  EXPECT_EQ(lstrcmp("ab", "AB"), 1);
  EXPECT_EQ(lstrcmpi("äb"_ansi, "ÄB"_ansi), 0);
}

TEST(AnsiStrings, FormatsArgumentsFromFarMemory) {
  const FarBuffer word = FarBuffer::OfText("word");
  // Each number holds two 16-bit arguments, the low word first: 0x0041FFF9 is -7, then 'A'. %ld
  // and %s take all 32 bits.
  const struct {
    const char* format;
    uint32_t arguments;
    const char* expected;
  } cases[] = {
      {"%d %u", 0xFFFFFFFF, "-1 65535"},     {"%ld%%", 0x80000000, "-2147483648%"},
      {"%04x|%#X", 0x00AB001F, "001f|0XAB"}, {"%05d|%-3c|", 0x0041FFF9, "-0007|A  |"},
      {"%6.2s", word.Address(), "    wo"},   {"%s|%", 0, "|"},
  };
  for (const auto& [format, arguments, expected] : cases) {
    EXPECT_EQ(wvsprintf(format, FarBuffer::Of(arguments).Address()), expected);
  }
  // Behind the text's address there is no word for %d.
  EXPECT_EQ(wvsprintf("%s%d", FarBuffer::Of(word.Address()).Address()), std::nullopt);
}

}  // namespace
}  // namespace zem
