/*
 * Loads source text into the global program and turns it back into text for comparison; source
 * that does not compile throws in Compile and is reported as a test failure by SetProgram.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "compiler/tokenize_line.h"
#include "program/listing_form.h"
#include "program/listing_loader.h"
#include "program/program_store.h"

namespace zem::test {

inline CompiledLine Compile(std::string_view source) {
  return TokenizeLine(source).line.value();
}

inline void SetProgram(std::string_view listing) {
  ClearProgram();
  EXPECT_TRUE(LoadListingText(listing).empty()) << listing;
}

/// Each line with a line feed behind it, and "--" between two blocks.
inline std::string ProgramText() {
  std::string text;
  for (int line = 0; line < LineCount(); ++line) {
    const LinePosition at = SeekLine(line);
    // The main program gets no mark, so a text that starts with "--" cannot occur.
    if (at.index == 0 && !at.InMainProgram()) text += "--\n";
    text += ShownLine(line) + "\n";
  }
  return text;
}

}  // namespace zem::test
