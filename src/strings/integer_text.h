#pragma once

// The texts of HEX$, OCT$, BIN$, DEC$, CHR$, MKI$ and MKL$, which PRINT also writes without making
// a string of them first.

#include <algorithm>
#include <array>
#include <string_view>

#include "common/cursors.h"

namespace zem {

/// A few characters, built from the right.
class IntegerText {
 public:
  /// Decimal digits have a sign; the other bases show the value's 32 bits.
  template <uint32_t kBase>
  static IntegerText PopDigits(Cursors& cursors) {
    const int32_t value = cursors.PopLong();
    IntegerText text = Digits<kBase>(value);
    if (kBase == 10 && value < 0) text.characters_[--text.first_] = '-';
    return text;
  }

  /// value, width: the last digits, with zeros in front. A sign takes the place of the first one.
  template <uint32_t kBase>
  static IntegerText PopField(Cursors& cursors) {
    const int width = std::clamp<int>(static_cast<int16_t>(cursors.PopLong()), 0, kMaxWidth);
    const int32_t value = cursors.PopLong();
    IntegerText text = Digits<kBase>(value);
    std::fill_n(text.characters_.begin(), text.first_, '0');
    text.first_ = kMaxWidth - width;
    if (kBase == 10 && value < 0 && width > 0) text.characters_[text.first_] = '-';
    return text;
  }

  /// The low bytes of the value as they lie in memory.
  template <int kCount>
  static IntegerText PopBytes(Cursors& cursors) {
    IntegerText text;
    text.first_ -= kCount;
    std::memcpy(&text.characters_[text.first_], &cursors.Pop(), kCount);
    return text;
  }

  std::string_view View() const { return {characters_.begin() + first_, characters_.end()}; }

 private:
  static constexpr int kMaxWidth = 39;

  template <uint32_t kBase>
  static IntegerText Digits(int32_t value) {
    auto rest = static_cast<uint32_t>(value);
    if (kBase == 10 && value < 0) rest = 0 - rest;
    IntegerText text;
    do {
      text.characters_[--text.first_] = "0123456789ABCDEF"[rest % kBase];
      rest /= kBase;
    } while (rest != 0);
    return text;
  }

  std::array<char, kMaxWidth> characters_;
  int first_ = kMaxWidth;
};

}  // namespace zem
