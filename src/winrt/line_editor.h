#pragma once

#include <string>
#include <string_view>

#include "runtime/console.h"

namespace zem::winrt {

/// Lets the user edit a line at the text cursor of the current window, until Enter or a Break.
/// The text cursor is left behind the line; the line end is the caller's to write.
TypedLine EditInputLine(std::string_view initialText, size_t maxLength);

}  // namespace zem::winrt
