#pragma once

// Everything that inline_handlers.def names.

#include "strings/array_access.h"
#include "strings/record_access.h"
#include "strings/string_stack.h"

namespace zem::strings {

/// -- string
template <typename Storage>
inline void PushStringVariable(Cursors& cursors) {
  cursors.PushAddress(
      cursors.AddressOf(Storage::template Operand<StringDescriptor>(cursors).Bytes()));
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

}  // namespace zem::strings
