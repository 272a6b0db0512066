#pragma once

// The system functions, as far as the run time must know them.

#include <optional>
#include <span>
#include <string_view>

#include "common/handler_table.h"
#include "platform/kernel/modules.h"
#include "winapi/buffer_rules.h"

namespace zem {

inline constexpr size_t kMostApiArguments = 14;

struct ApiFunction {
  std::string_view name;
  std::optional<SystemModule> module;
  uint16_t ordinal;
  std::string_view widths;

  /// Uses nothing of the cursors but the value stack. Null for Catch and Throw, which mean one
  /// thing to a program (runtime/system) and another to machine code (platform/kernel).
  Handler handler;

  /// One for each address that the function takes.
  std::span<const winapi::BufferRule> buffers;
  /// What the function gives, as the program sees it, when an address breaks its rule.
  int32_t failure;
};

/// In the order of ApiNameTable.
std::span<const ApiFunction> ApiFunctionTable();

/// Calls a function that has a handler from outside the run loop, with one value for each width.
int32_t CallApiFunction(const ApiFunction& function, std::span<const uint32_t> arguments);

}  // namespace zem
