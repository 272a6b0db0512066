#pragma once

// Numbers and records in raw memory, which is little-endian and need not be aligned.

#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <type_traits>

namespace zem {

static_assert(std::endian::native == std::endian::little);

template <typename T>
T Load(const void* bytes) {
  static_assert(std::is_trivially_copyable_v<T>);
  T value;
  std::memcpy(static_cast<void*>(&value), bytes, sizeof value);
  return value;
}

template <typename T>
void Store(void* bytes, const std::type_identity_t<T>& value) {
  static_assert(std::is_trivially_copyable_v<T>);
  std::memcpy(bytes, &value, sizeof value);
}

constexpr uint16_t LowWord(uint32_t value) {
  return static_cast<uint16_t>(value);
}

constexpr uint16_t HighWord(uint32_t value) {
  return static_cast<uint16_t>(value >> 16);
}

constexpr uint32_t MakeLong(uint16_t low, uint16_t high) {
  return uint32_t{high} << 16 | low;
}

inline std::string_view AsText(std::span<const uint8_t> bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

inline std::span<const uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace zem
