#pragma once

#include <array>
#include <initializer_list>

#include "common/cursors.h"
#include "common/token.h"

namespace zem {

using Handler = void (*)(Cursors&);

/// The handlers that the run loop calls rather than inlines. Each folder offers one function, such
/// as InstallMatrixHandlers(HandlerTable&), that enters its own.
class HandlerTable {
 public:
  struct Row {
    TokenId token;
    Handler handler;
  };

  void Add(TokenId token, Handler handler);
  void Add(std::initializer_list<Row> rows);

  /// Null if the token has no handler here.
  Handler Find(TokenId token) const { return handlers_[token]; }

 private:
  std::array<Handler, kTokenCount> handlers_{};
};

}  // namespace zem
