#pragma once

// The tokens with which the compiler shuffles values.

#include <utility>

#include "core/stacks.h"

namespace zem::core {

template <int kCount>
void DropValues(Cursors& cursors) {
  cursors.Drop(kCount);
}

inline void Duplicate(Cursors& cursors) {
  const ValueSlot top = cursors.Top();
  cursors.Push() = top;
}

/// a b c -> b c a
inline void RotateThree(Cursors& cursors) {
  std::swap(cursors.Top(2), cursors.Top(1));
  std::swap(cursors.Top(1), cursors.Top(0));
}

inline void StoreScratch(Cursors& cursors) {
  cursors.At<int32_t>(kValueStackBase) = cursors.PopLong();
}

inline void PushScratch(Cursors& cursors) {
  cursors.PushLong(cursors.At<int32_t>(kValueStackBase));
}

}  // namespace zem::core
