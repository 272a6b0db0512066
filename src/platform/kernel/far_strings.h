#pragma once

// Zero-terminated texts in far memory. A text that would leave its block is not copied, and the
// result is then 0.

#include <string_view>

#include "platform/base/far_memory.h"

namespace zem {

FarAddress lstrcpy(FarAddress destination, std::string_view source);
FarAddress lstrcat(FarAddress destination, std::string_view source);
int lstrlen(std::string_view text);

}  // namespace zem
