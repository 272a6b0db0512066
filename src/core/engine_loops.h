#pragma once

// What run_loop.cpp and the three instances of dispatch.h know of one another.

#include "core/run_loop.h"

namespace zem::core {

/// Returns at TK_END.
template <typename Engine>
void RunLoop(const Cursors& start);

/// For a reserved token, and for any word that is no token.
[[noreturn]] void RefuseToken(Cursors& cursors);

inline Handler FindHandler(uint16_t word) {
  const Handler handler =
      word < kTokenCount ? gHandlerTable.Find(static_cast<TokenId>(word)) : nullptr;
  return handler != nullptr ? handler : RefuseToken;
}

}  // namespace zem::core
