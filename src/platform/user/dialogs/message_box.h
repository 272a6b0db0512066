#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/base/handles.h"

namespace zem {

/// Returns the button that was pressed (IDOK to IDNO), or 0 if the box could not be shown. With no
/// caption at all, the box is titled "Error".
int MessageBox(WindowHandle owner, std::string_view text, std::optional<std::string_view> caption,
               uint16_t type);

}  // namespace zem
