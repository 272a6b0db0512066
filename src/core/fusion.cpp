#include "core/fusion.h"

#include <algorithm>
#include <array>
#include <vector>

#include "common/token.h"

namespace zem {
namespace {

using Run = std::vector<TokenId>;

struct Candidate {
  Run tokens;
  uint16_t word;
};

using CandidatesByFirstToken = std::array<std::vector<Candidate>, kTokenCount>;

CandidatesByFirstToken ListCandidates() {
  CandidatesByFirstToken candidates;
  uint16_t word = kTokenCount;
  const auto add = [&](std::initializer_list<TokenId> run) {
    candidates[*run.begin()].push_back({run, word++});
  };
#define ZEM_FUSED_RUN(...) add({__VA_ARGS__});
#include "common/fused_runs.def"
#undef ZEM_FUSED_RUN
  return candidates;
}

/// The tokens of the code, and where each begins.
struct Outline {
  std::vector<TokenId> tokens;
  std::vector<size_t> positions;
};

Outline OutlineOf(std::span<const uint16_t> code) {
  Outline outline;
  for (size_t at = 0; const size_t length = TokenLength(code.subspan(at)); at += length) {
    outline.tokens.push_back(TokenOfWord(code[at]));
    outline.positions.push_back(at);
  }
  return outline;
}

}  // namespace

// Going backward, each token gets the run that leaves the fewest dispatches from there to the end.
// So the choice is the best one wherever a jump comes in.
void FuseTokens(std::span<uint16_t> code) {
  if (!gFuseTokens) return;
  static const CandidatesByFirstToken candidates = ListCandidates();
  const auto [tokens, positions] = OutlineOf(code);
  std::vector<size_t> dispatches(tokens.size() + 1);
  for (size_t i = tokens.size(); i-- > 0;) {
    code[positions[i]] = tokens[i];
    dispatches[i] = dispatches[i + 1] + 1;
    size_t longest = 1;
    for (const auto& [run, word] : candidates[tokens[i]]) {
      if (run.size() > tokens.size() - i || !std::equal(run.begin(), run.end(), &tokens[i]))
        continue;
      const size_t count = dispatches[i + run.size()] + 1;
      if (count > dispatches[i] || (count == dispatches[i] && run.size() < longest)) continue;
      dispatches[i] = count;
      longest = run.size();
      code[positions[i]] = word;
    }
  }
}

}  // namespace zem
