/*
 * Pushes, assigns, measures, cuts and compares strings on the value stack, where a string is the
 * address of its descriptor. A variable pushes its own descriptor, while literals and the result
 * of MID$ go through PushString. Arguments are popped last one first.
 */
#pragma once

// The commonest handlers of string expressions. The run loop inlines them.

#include <algorithm>
#include <functional>

#include "common/variable_storage.h"
#include "strings/string_stack.h"

namespace zem::strings {

/// -- string
template <typename Storage>
inline void PushStringVariable(Cursors& cursors) {
  cursors.PushAddress(
      cursors.AddressOf(Storage::template Operand<StringDescriptor>(cursors).Bytes()));
}

/// a$ = string
template <typename Storage>
inline void AssignStringVariable(Cursors& cursors) {
  const FarRef<StringDescriptor> variable = Storage::template Operand<StringDescriptor>(cursors);
  AssignString(cursors.AddressOf(variable.Bytes()), cursors.PopAddress());
}

inline void PushLiteral(Cursors& cursors) {
  PushString(cursors, cursors.NextText());
}

/// LEN(a$)
inline void FnLength(Cursors& cursors) {
  cursors.PushLong(static_cast<int32_t>(PopStringView(cursors).size()));
}

/// ASC(a$)
inline void FnAsc(Cursors& cursors) {
  const std::string_view text = PopStringView(cursors);
  cursors.PushLong(text.empty() ? 0 : static_cast<uint8_t>(text.front()));
}

/// MID$(a$, position, n)
inline void FnMid(Cursors& cursors) {
  const auto count = static_cast<uint16_t>(cursors.PopLong());
  // Positions below 1 count as 1. For "HELLO", position 4 and count 9 give first = 3 and the text
  // "LO". Position 9 is cut to the size, 5, because substr throws beyond the end; the result is
  // then empty.
  const size_t first = std::max<int>(static_cast<int16_t>(cursors.PopLong()), 1) - 1;
  const std::string_view text = PopStringView(cursors);
  PushString(cursors, text.substr(std::min(first, text.size()), count));
}

/// Like a.compare(b), which orders unsigned bytes; but the first character mostly decides.
inline int Order(std::string_view a, std::string_view b) {
  if (a.empty() || b.empty()) return a.compare(b);
  const int first = static_cast<uint8_t>(a.front()) - static_cast<uint8_t>(b.front());
  if (first != 0) return first;
  // The first characters are equal here, so two texts of one character need no further comparison.
  return a.size() == 1 && b.size() == 1 ? 0 : a.compare(b);
}

template <typename Relation>
inline void CompareStrings(Cursors& cursors) {
  const std::string_view right = PopStringView(cursors);
  const std::string_view left = PopStringView(cursors);
  cursors.PushTruth(Relation{}(Order(left, right), 0));
}

}  // namespace zem::strings
