#pragma once

#include <memory>
#include <string_view>

#include "platform/host/host.h"

namespace zem {

/// Opens a window on the real display and takes SIGINT for the Break key. If there is no display,
/// says so on standard error and returns null.
std::unique_ptr<Host> OpenDisplayHost(std::string_view title = "ZEM-BASIC");

}  // namespace zem
