#pragma once

#include <string>
#include <string_view>

namespace zem::winrt {

/// Lets the user edit a line at the text cursor of the current window, until Enter or a Break.
std::string EditInputLine(std::string_view initialText, size_t maxLength);

}  // namespace zem::winrt
