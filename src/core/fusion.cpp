#include "core/fusion.h"

#include <map>
#include <vector>

#include "common/fused_runs.h"

namespace zem {
namespace {

using fusion::FusedRun;

/// All the tokens of a run in one number, eleven bits to each; the first token leads.
__extension__ using RunKey = unsigned __int128;
static_assert(kTokenCount <= 1 << 11);

RunKey Lengthened(RunKey key, TokenId token) {
  const bool likeIf = key != 0 && fusion::kLikeIf.Contains(token);
  return key << 11 | (likeIf ? TK_IF : token);
}

std::map<RunKey, uint16_t> IndexRuns() {
  std::map<RunKey, uint16_t> words;
  uint16_t word = kTokenCount;
  for (const FusedRun& run : fusion::kFusedRuns) {
    RunKey key = 0;
    for (const TokenId token : run) key = Lengthened(key, token);
    words.emplace(key, word++);
  }
  return words;
}

struct PlacedToken {
  TokenId token;
  size_t position;
  bool belongsToSelect;  ///< SELECT reads such a word as it stands
};

std::vector<PlacedToken> ListTokens(std::span<const uint16_t> code) {
  std::vector<PlacedToken> tokens;
  bool inCaseList = false;
  for (size_t at = 0, length; (length = TokenLength(code.subspan(at))) != 0; at += length) {
    const TokenId token = TokenOfWord(code[at]);
    inCaseList = token == TK_CASE || (inCaseList && token != TK_CASE_BODY);
    tokens.push_back({token, at, inCaseList || token == TK_DEFAULT || token == TK_ENDSELECT});
  }
  return tokens;
}

}  // namespace

// Going backward, each token gets the run that leaves the fewest dispatches from there to the end.
// So the choice is the best one wherever a jump comes in.
void FuseTokens(std::span<uint16_t> code) {
  if (!gFuseTokens) return;
  static const std::map<RunKey, uint16_t> words = IndexRuns();
  const std::vector<PlacedToken> tokens = ListTokens(code);
  std::vector<size_t> dispatches(tokens.size() + 1);

  for (size_t first = tokens.size(); first-- > 0;) {
    const auto [token, position, belongsToSelect] = tokens[first];
    code[position] = token;
    dispatches[first] = dispatches[first + 1] + (token == TK_LINE ? 0 : 1);
    if (belongsToSelect) continue;

    RunKey key = token;
    const size_t limit = std::min(first + fusion::kLongestRun, tokens.size());
    for (size_t last = first + 1; last < limit; ++last) {
      key = Lengthened(key, tokens[last].token);
      const auto run = words.find(key);
      if (run == words.end() || dispatches[last + 1] + 1 > dispatches[first]) continue;
      dispatches[first] = dispatches[last + 1] + 1;
      code[position] = run->second;
    }
  }
}

}  // namespace zem
