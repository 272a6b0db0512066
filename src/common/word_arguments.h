#pragma once

// Arguments of which only the low 16 bits count, with their sign.

#include "common/cursors.h"

namespace zem {

template <int kCount>
std::array<int16_t, kCount> PopWords(Cursors& cursors) {
  return cursors.PopArguments<kCount, int16_t>();
}

inline int16_t PopWord(Cursors& cursors) {
  return static_cast<int16_t>(cursors.PopLong());
}

}  // namespace zem
