// corpus.lst holds every form of every statement and function, each spelt as it is listed.

#include <gtest/gtest.h>

#include <fstream>

#include "common/token.h"
#include "compile.h"
#include "program/listing_form.h"
#include "support/paths.h"

namespace zem {
namespace {

std::vector<std::string> Corpus() {
  std::ifstream file(test::SourcePath("tests/compiler/corpus.lst"));
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  EXPECT_FALSE(lines.empty());
  return lines;
}

/// Follows the depth of the value stack through a line, by the token table.
class StackModel {
 public:
  void Run(std::span<const uint16_t> code) {
    while (const size_t length = TokenLength(code)) {
      Step(code.first(length));
      code = code.subspan(length);
    }
    EXPECT_TRUE(code.empty());
    EXPECT_EQ(depth_, 0);
  }

 private:
  void Step(std::span<const uint16_t> token) {
    // The items of a CASE are read by SELECT, never executed.
    if (token[0] == TK_CASE || token[0] == TK_CASE_BODY) inCaseItems_ = token[0] == TK_CASE;
    if (inCaseItems_) return;
    depth_ -= Effect(token);
    ASSERT_GE(depth_, 0) << InfoOf(TokenId{token[0]}).name;
  }

  /// The table leaves calls to their two ends, so they are settled here. An argument is a value
  /// and a tag; a header finds its arguments on the stack, and a function's result leaves with it.
  int Effect(std::span<const uint16_t> token) {
    const int effect = InfoOf(TokenId{token[0]}).stackEffect;
    const int count = token.size() > 2 ? token[2] : 0;
    switch (token[0]) {
      case TK_GOSUB:
        return 2 * count;
      case TK_FN:
      case TK_FN_STR:
        return 2 * count - 1;
      case TK_PROCEDURE:
      case TK_FUNCTION:
      case TK_FUNCTION_STR:
      case TK_DEFFN:
      case TK_DEFFN_STR:
        return -2 * count;
      case TK_ARRAY_ARG:
        return 0;
      case TK_PARAM_ARRAY:
        return effect + InfoOf(TK_ARRAY_ARG).stackEffect;
      case TK_RETURN_VALUE:
      case TK_RETURN_STR:
      case TK_MCALL_ARG_WORD:
      case TK_MCALL_ARG_LONG:
      case TK_MCALL_C:
      case TK_MCALL_P:
        return 1;
      default:
        break;
    }
    if (effect == kIndicesAndValue) return count + 1;
    if (effect == kIndicesToValue || effect == kDllArguments) return count - 1;
    return effect == kIndices ? count : effect;
  }

  int depth_ = 0;
  bool inCaseItems_ = false;
};

TEST(Corpus, ListsBackAndCompilesToTheSameAgain) {
  for (const std::string& source : Corpus()) {
    const CompiledLine line = Compile(source);
    const std::string listed = DecodeListingForm(EncodeListingForm(line));
    EXPECT_EQ(listed, source);
    EXPECT_EQ(Compile(listed).code, line.code) << source;
  }
}

TEST(Corpus, LeavesTheValueStackAsItFoundIt) {
  for (const bool optimizerOff : {true, false}) {
    gCompilerSwitches.optimizerOff = optimizerOff;
    for (const std::string& source : Corpus()) {
      SCOPED_TRACE(source);
      StackModel().Run(Compile(source).code);
    }
  }
}

TEST(Corpus, AnyPartOfALineIsRefusedOrGivesWholeTokens) {
  for (const std::string& source : Corpus()) {
    for (size_t length = 0; length < source.size(); ++length) {
      const TokenizeResult result = TokenizeLine(source.substr(0, length));
      EXPECT_LE(result.errorColumn, length);
      if (!result.line) continue;
      SCOPED_TRACE(source.substr(0, length));
      StackModel().Run(result.line->code);
    }
  }
}

}  // namespace
}  // namespace zem
