#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace zem {

struct TypedKey {
  int16_t character = 0;  ///< Or the negated virtual key of an editing key.
  uint16_t scanWord = 0;  ///< The scan code in the high byte, the character or key in the low one.

  /// From the parameters of WM_CHAR.
  static constexpr TypedKey FromMessage(uint16_t wParam, uint32_t lParam) {
    return {static_cast<int16_t>(wParam),
            static_cast<uint16_t>((lParam >> 8 & 0xFF00) | (wParam & 0xFF))};
  }
};

/// The keys that were typed for the program. The newest is read first.
class KeyBuffer {
 public:
  /// A key that finds the buffer full is dropped.
  void Store(TypedKey key) {
    if (count_ < keys_.size()) keys_[count_++] = key;
  }

  std::optional<TypedKey> Take() {
    if (count_ == 0) return std::nullopt;
    return keys_[--count_];
  }

  bool IsEmpty() const { return count_ == 0; }
  void Clear() { count_ = 0; }

 private:
  static constexpr size_t kMostKeys = 49;

  std::array<TypedKey, kMostKeys> keys_{};
  size_t count_ = 0;
};

inline KeyBuffer gKeyBuffer;

}  // namespace zem
