#pragma once

// Both keyword tables are made of one list for each initial letter, and a last one for the symbols.
// Within a list the first match wins, so its order is a part of the language.

#include <algorithm>
#include <span>

#include "platform/base/ansi_text.h"

namespace zem::compiler {

constexpr int ListOfInitial(char initial) {
  return IsAsciiLetter(initial) ? AsciiUpper(initial) : 'Z' + 1;
}

template <typename Row>
constexpr int ListOfRow(const Row& row) {
  return ListOfInitial(row.keyword[0]);
}

template <typename Row, size_t kCount>
constexpr bool IsInListOrder(const Row (&table)[kCount]) {
  return std::ranges::is_sorted(table, {}, ListOfRow<Row>);
}

template <typename Row, size_t kCount>
std::span<const Row> KeywordList(const Row (&table)[kCount], char initial) {
  const int list = ListOfInitial(initial);
  return {std::ranges::lower_bound(table, list, {}, ListOfRow<Row>),
          std::ranges::upper_bound(table, list, {}, ListOfRow<Row>)};
}

}  // namespace zem::compiler
