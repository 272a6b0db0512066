#pragma once

// The host's standard streams as the keyboard and as a copy of the console.

#include <optional>
#include <string_view>

namespace zem::test {

/// The next character of standard input in ANSI, with one '\n' for a line end; nothing at its end.
std::optional<char> ReadTypedKey();

/// Writes console text as UTF-8, with LF for CR LF.
void CopyToStandardOutput(std::string_view ansi);

}  // namespace zem::test
