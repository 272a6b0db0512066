#pragma once

// Text inside the system is ANSI (ISO 8859-1), one byte to a character. OEM is code page 437.
// UTF-8 is met only in our sources and at the host's edge.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace zem {

/// A UTF-8 literal of our sources, converted by the compiler.
template <size_t kSize>
struct AnsiLiteral {
  char text[kSize] = {};
  size_t length = 0;

  consteval AnsiLiteral(const char (&utf8)[kSize]) {
    for (size_t i = 0; i + 1 < kSize; ++i) {
      const auto lead = static_cast<unsigned char>(utf8[i]);
      if (lead > 0xC3) throw "This character is not in ISO 8859-1.";
      text[length++] = static_cast<char>(lead < 0x80 ? lead : lead << 6 | (utf8[++i] & 0x3F));
    }
  }
};

/// "Überlauf"_ansi
template <AnsiLiteral kLiteral>
consteval std::string_view operator""_ansi() {
  return {kLiteral.text, kLiteral.length};
}

std::string AnsiToUtf8(std::string_view ansi);

/// A character that ANSI lacks becomes '?'. Bytes that are not UTF-8 are taken to be ANSI already.
std::string Utf8ToAnsi(std::string_view utf8);

constexpr bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

constexpr char AsciiUpper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool IsAsciiLetter(char c) {
  return AsciiUpper(c) >= 'A' && AsciiUpper(c) <= 'Z';
}

/// Takes a to z for A to Z, and every other character as it is.
constexpr bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](char x, char y) { return AsciiUpper(x) == AsciiUpper(y); });
}

constexpr bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

std::string AsciiUpper(std::string_view text);
std::string AsciiLower(std::string_view text);

}  // namespace zem
