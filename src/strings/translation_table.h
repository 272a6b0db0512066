#pragma once

#include <array>

#include "common/error.h"
#include "strings/array.h"

namespace zem::strings {

/// What each character stands for, in XLATE$ and in a sort WITH a table.
class TranslationTable {
 public:
  /// From the low bytes of the first 256 elements.
  explicit TranslationTable(const ArrayView& array) {
    if (array.Count() < bytes_.size()) RaiseError(ERR_ARRAY_TOO_SMALL);
    for (uint32_t i = 0; i < bytes_.size(); ++i) bytes_[i] = static_cast<uint8_t>(array.Long(i));
  }

  uint8_t operator()(char character) const { return bytes_[static_cast<uint8_t>(character)]; }

 private:
  std::array<uint8_t, 256> bytes_;
};

}  // namespace zem::strings
