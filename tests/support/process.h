#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zem::test {

struct ProcessResult {
  int exitCode;  ///< 128 plus the signal's number if one ended it
  std::string output;
  std::string errors;
};

/// Runs a program, found along PATH, to its end.
ProcessResult RunProcess(const std::vector<std::string>& arguments, std::string_view input = "");

}  // namespace zem::test
