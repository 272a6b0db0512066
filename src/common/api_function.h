#pragma once

// The system functions that a program can call by name, as far as the compiler must know them.

#include <span>
#include <string_view>

#include "common/token.h"

namespace zem {

struct ApiName {
  std::string_view name;
  TokenId token;
  int argumentCount;
};

/// In the order of api_functions.def: by upper-case name, a longer name before its own beginning.
std::span<const ApiName> ApiNameTable();

}  // namespace zem
