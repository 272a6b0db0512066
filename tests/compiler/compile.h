#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "compiler/tokenize_line.h"

namespace zem {

/// Fails the test if the line is refused.
CompiledLine Compile(std::string_view source);

/// The code as the parse routines leave it, before the optimiser. Tokens lack their TK_, and have
/// their names and non-zero operands in parentheses. A double literal is just its value, a long one
/// has an L behind it, and the two conversions are "long" and "double".
std::string Tokens(std::string_view source);

using Cases = std::initializer_list<std::pair<const char*, const char*>>;

void ExpectTokens(Cases cases);

}  // namespace zem
