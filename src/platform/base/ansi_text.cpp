/*
 * Converts between ISO 8859-1 and UTF-8 and changes the case of ASCII letters. Text taken to UTF-8
 * and back comes out unchanged. The case functions leave bytes from 0x80 up alone, so umlauts keep
 * their case.
 */
#include "platform/base/ansi_text.h"

#include <bit>

namespace zem {
namespace {

/// The length of the UTF-8 sequence of several bytes that the text begins with, or 0.
size_t SequenceLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  const auto length = static_cast<size_t>(std::countl_one(lead));
  // The leading ones of the first byte give the length, 3 for 0xE4. Bytes below 0xC2 are ASCII,
  // continuation bytes or overlong leads.
  if (lead < 0xC2 || length > 4 || length > text.size()) return 0;
  const auto continues = [](char c) { return (c & 0xC0) == 0x80; };
  return std::all_of(text.begin() + 1, text.begin() + length, continues) ? length : 0;
}

}  // namespace

std::string AnsiToUtf8(std::string_view ansi) {
  std::string utf8;
  for (const unsigned char c : ansi) {
    if (c >= 0x80) utf8 += static_cast<char>(0xC0 | c >> 6);
    utf8 += static_cast<char>(c >= 0x80 ? 0x80 | (c & 0x3F) : c);
  }
  return utf8;
}

std::string Utf8ToAnsi(std::string_view utf8) {
  std::string ansi;
  while (!utf8.empty()) {
    const auto lead = static_cast<unsigned char>(utf8[0]);
    const size_t length = SequenceLength(utf8);
    if (length == 0) {
      ansi += utf8[0];
    } else {
      // Only leads 0xC2 and 0xC3 encode characters up to 0xFF: 0xC3 0xBC gives 0xC0 | 0x3C, which
      // is 0xFC.
      ansi += lead <= 0xC3 ? static_cast<char>(lead << 6 | (utf8[1] & 0x3F)) : '?';
    }
    utf8.remove_prefix(std::max<size_t>(length, 1));
  }
  return ansi;
}

std::string AsciiUpper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = AsciiUpper(c);
  return upper;
}

std::string AsciiLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = AsciiLower(c);
  return lower;
}

}  // namespace zem
