#pragma once

// Text to numbers. Nothing is raised. The results are the same in all variants, except below the
// normal range, where the coprocessor variants take the nearest denormal.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zem {

struct ParsedNumber {
  double value = 0;
  size_t length = 0;    ///< the characters taken; 0 if there is no number
  bool isLong = false;  ///< it had a prefix, so the value is that of a long

  explicit operator bool() const { return length != 0; }
};

/// The decimal number at the very start of the text: [sign] digits [. digits] [E|D [sign] digits].
/// One that does not fit a double is no number.
ParsedNumber ParseNumberText(std::string_view text);

/// As VAL reads: blanks, then a decimal number or a long with one of $ % & &H &X &O &Q before it.
ParsedNumber ParseIntegerText(std::string_view text);

/// ParseIntegerText of the first 256 characters.
ParsedNumber ParseIntegerString(std::string_view text);

}  // namespace zem
