#pragma once

// The Windows constants and system functions that a program may name.

#include <optional>

#include "compiler/line_compiler.h"

namespace zem::compiler {

/// A constant, spelt exactly. Consumes nothing if there is none.
std::optional<int32_t> LookupWindowsConstant(LineCompiler& line);

/// Function(arguments), the name in any case. Consumes nothing if no such function is named.
bool TryApiCall(LineCompiler& line);

}  // namespace zem::compiler
