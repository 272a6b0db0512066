#pragma once

#include "platform/user/messages.h"
#include "platform/user/window.h"

namespace zem::user {

/// Which messages a call of GetMessage or PeekMessage is after.
struct MessageFilter {
  WindowHandle window;
  uint16_t first = 0;
  uint16_t last = 0;

  /// A range that is the wrong way round means all that lies outside it.
  bool Admits(uint16_t message) const {
    if (first == 0 && last == 0) return true;
    return first <= last ? message >= first && message <= last : message > first || message < last;
  }

  bool AdmitsAnyOf(uint16_t from, uint16_t to) const {
    return Admits(from) || Admits(to) || (first <= last && first >= from && first <= to);
  }

  bool Admits(WindowHandle target, uint16_t message) const {
    return Admits(message) && (!window || target == window || IsChild(window, target));
  }
};

}  // namespace zem::user
