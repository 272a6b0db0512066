/*
 * Joins relative paths to the two root folders that the build passes in as macros, and moves whole
 * files as plain bytes, without newline conversion.
 */
#include "support/paths.h"

#include <fstream>
#include <sstream>

namespace zem::test {

std::filesystem::path SourcePath(std::string_view relative) {
  return std::filesystem::path(ZEM_SOURCE_DIR) / relative;
}

std::filesystem::path BuildPath(std::string_view relative) {
  return std::filesystem::path(ZEM_BUILD_DIR) / relative;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ostringstream bytes;
  // A file that did not open inserts nothing and only sets the failbit of `bytes`, so the result
  // is an empty string.
  bytes << std::ifstream(path, std::ios::binary).rdbuf();
  return bytes.str();
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace zem::test
