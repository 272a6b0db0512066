#pragma once

// The setup program's work on files, and what it asks the user when that fails.

#include <optional>
#include <string>
#include <string_view>

namespace zem::setup {

/// Returns the directory's full path. Makes one level of it at most.
std::optional<std::string> ProvideDirectory(std::string_view path);

/// Tries until it works or the user gives the file up. An earlier file stays until the new one is
/// whole.
void CopyFileAsking(const std::string& source, const std::string& destination);

}  // namespace zem::setup
