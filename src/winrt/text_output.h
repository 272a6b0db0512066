#pragma once

// Text in the current window, as on a teletype.

#include <string_view>

namespace zem::winrt {

/// Opens window 1 if no window is current.
void OpenWindowForText();

/// Writes at the text cursor. CR starts the next line, and LF returns to the left edge of the same
/// one. Returns the number of pixels by which the window has scrolled.
int WriteTextToWindow(std::string_view text);

}  // namespace zem::winrt
