#include "common/handler_table.h"

#include <cassert>

namespace zem {

void HandlerTable::Add(TokenId token, Handler handler) {
  assert(handlers_[token] == nullptr && "A token has one handler.");
  handlers_[token] = handler;
}

void HandlerTable::Add(std::initializer_list<Row> rows) {
  for (const Row& row : rows) Add(row.token, row.handler);
}

}  // namespace zem
