#pragma once

// The numbers that registered messages and clipboard formats go by.

#include <string>
#include <string_view>

namespace zem::user {

/// From 0xC000 on, the same for the same name in any case; 0 on failure.
uint16_t RegisterName(std::string_view name);
std::string RegisteredName(uint16_t number);

}  // namespace zem::user
