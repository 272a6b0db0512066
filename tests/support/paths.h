#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zem::test {

/// A path below the project's root, such as "examples/snake.lst".
std::filesystem::path SourcePath(std::string_view relative);

/// A path below the build folder, such as "bin/run-listing".
std::filesystem::path BuildPath(std::string_view relative);

/// All the bytes of a file; none if it is missing.
std::string ReadFile(const std::filesystem::path& path);

void WriteFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace zem::test
