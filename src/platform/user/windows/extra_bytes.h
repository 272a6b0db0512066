#pragma once

// The extra bytes of windows and classes. What lies outside them reads as 0 and is not written.

#include <span>

#include "platform/base/bytes.h"

namespace zem::user {

template <typename Value>
bool FitsExtra(std::span<const uint8_t> bytes, int offset) {
  return offset >= 0 && offset + sizeof(Value) <= bytes.size();
}

template <typename Value>
Value ReadExtra(std::span<const uint8_t> bytes, int offset) {
  return FitsExtra<Value>(bytes, offset) ? Load<Value>(&bytes[offset]) : 0;
}

template <typename Value>
Value ExchangeExtra(std::span<uint8_t> bytes, int offset, Value value) {
  const Value former = ReadExtra<Value>(bytes, offset);
  if (FitsExtra<Value>(bytes, offset)) Store<Value>(&bytes[offset], value);
  return former;
}

}  // namespace zem::user
