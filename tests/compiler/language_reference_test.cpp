/*
 * Takes the fenced basic examples out of the language reference, then loads, lists and prepares
 * each one as a program of its own.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "program/listing_form.h"
#include "program/listing_loader.h"
#include "program/preparation.h"
#include "program/program_store.h"
#include "support/paths.h"

namespace zem {
namespace {

// A block ends at the bare fence or at the end of the text. Each line gets back the '\n' that
// std::getline removed, since the listing built below ends its lines that way too.
std::vector<std::string> Examples() {
  std::istringstream reference(test::ReadFile(test::SourcePath("docs/language.md")));
  std::vector<std::string> examples;
  for (std::string line; std::getline(reference, line);) {
    if (line != "```basic") continue;
    examples.emplace_back();
    while (std::getline(reference, line) && line != "```") examples.back() += line + '\n';
  }
  return examples;
}

// Listing back unchanged shows that no line was refused, or taken for another statement.
TEST(LanguageReference, ExamplesCompileAsTheyAreWritten) {
  const std::vector<std::string> examples = Examples();
  // With no examples found the loop would run zero times and the test would pass without checking
  // anything.
  ASSERT_FALSE(examples.empty());
  for (const std::string& example : examples) {
    ClearProgram();
    LoadListingText(example);
    std::string listed;
    for (int i = 0; i < LineCount(); ++i) listed += ListLine(i) + '\n';
    EXPECT_EQ(listed, example);
    TestProgram();
    EXPECT_TRUE(gProgramPrepared) << example;
  }
}

}  // namespace
}  // namespace zem
