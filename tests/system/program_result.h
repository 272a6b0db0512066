#pragma once

// Runs a program whose results go to a file, for the tests of whole programs.

#include <string>

#include "common/error.h"
#include "interpreter/interpreter.h"
#include "program/listing_loader.h"
#include "program/program_store.h"
#include "support/paths.h"

namespace zem::test {

/// Runs the lines behind an OPEN of channel `channel` onto a file, and gives what the program wrote
/// there followed by the error that ended it, if any.
inline std::string ProgramResult(int channel, const std::string& lines) {
  ClearProgram();
  const std::string open = "OPEN \"O\",#" + std::to_string(channel) + ",\"out\"\n";
  EXPECT_TRUE(LoadListingText(open + lines).empty()) << lines;
  std::string error;
  try {
    EXPECT_FALSE(StartProgramRun().Failed()) << lines;
  } catch (const RunError& ended) {
    error = "error " + std::to_string(ended.code);
  }
  return ReadFile("out") + error;
}

}  // namespace zem::test
