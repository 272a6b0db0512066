#pragma once

// Small steps in taking a text apart.

#include <string_view>

#include "platform/base/ansi_text.h"

namespace zem {

/// The value of a decimal or hexadecimal digit; 16 for any other character.
constexpr int DigitValue(char c) {
  if (IsDigit(c)) return c - '0';
  return AsciiUpper(c) >= 'A' && AsciiUpper(c) <= 'F' ? AsciiUpper(c) - 'A' + 10 : 16;
}

constexpr bool IsHexDigit(char c) {
  return DigitValue(c) < 16;
}

constexpr std::string_view WithoutTrailingBlanks(std::string_view text) {
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

}  // namespace zem
