#pragma once

// Strings on the value stack, as a handler takes and leaves them. Taking one releases it if it is
// a temporary.

#include <string>

#include "common/cursors.h"
#include "strings/string_space.h"

namespace zem {

/// Where the window statements cut their text arguments.
inline constexpr size_t kStringArgumentLimit = 240;

/// The text of the string in a slot. The view is good until the next string is made or assigned.
inline std::string_view TakeStringView(const ValueSlot& slot) {
  const FarAddress descriptor = slot.Address();
  const std::string_view text = TextOf(descriptor);
  ReleaseTempString(descriptor);
  return text;
}

/// The view is good until the next string is made or assigned.
inline std::string_view PopStringView(Cursors& cursors) {
  return TakeStringView(cursors.Pop());
}

inline std::string PopString(Cursors& cursors) {
  return std::string(PopStringView(cursors));
}

/// The text as the system sees a zero-terminated copy of it: cut to the limit, and at a zero byte.
inline std::string CopyStringArgument(const ValueSlot& slot, size_t limit = kStringArgumentLimit) {
  const std::string_view text = TakeStringView(slot).substr(0, limit);
  return std::string(text.substr(0, text.find('\0')));
}

inline std::string PopStringArgument(Cursors& cursors, size_t limit = kStringArgumentLimit) {
  return CopyStringArgument(cursors.Pop(), limit);
}

/// Pushes a copy of the text, which may be a view that was just popped, as a temporary.
inline void PushString(Cursors& cursors, std::string_view text) {
  cursors.PushAddress(TempStringFromText(text));
}

/// Pushes a temporary of that length and returns its characters for the caller to write.
inline std::span<char> PushNewString(Cursors& cursors, size_t length) {
  const FarAddress descriptor = AllocTempString(length);
  cursors.PushAddress(descriptor);
  return CharactersOf(descriptor);
}

/// The first four characters as a little-endian number: what SELECT compares of a string.
constexpr int32_t FnBytesToInt(std::string_view text) {
  uint32_t value = 0;
  for (size_t i = 0; i < text.size() && i < sizeof value; ++i) {
    value |= uint32_t{static_cast<uint8_t>(text[i])} << 8 * i;
  }
  return static_cast<int32_t>(value);
}

}  // namespace zem
