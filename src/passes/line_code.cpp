#include "passes/line_code.h"

#include <algorithm>
#include <utility>

namespace zem::passes {
namespace {

/// The slots that the token takes minus those that it leaves; nothing for a call, where that
/// depends on the arguments.
std::optional<int> StackEffectOf(const Token& token) {
  const int indices = token.operands[1];
  switch (const int effect = InfoOf(token.id).stackEffect) {
    case kIndicesAndValue:
      return indices + 1;
    case kIndicesToValue:
      return indices - 1;
    case kIndices:
      return indices;
    case kCallArguments:
    case kDllArguments:
      return std::nullopt;
    default:
      return effect;
  }
}

}  // namespace

Token LineCode::At(size_t position) const {
  const size_t length = TokenLength(words_.subspan(position));
  if (length == 0) return {TK_END, position, position};
  Token token = {static_cast<TokenId>(words_[position]), position, position + length};
  std::copy_n(words_.begin() + position + 1, std::min(length - 1, token.operands.size()),
              token.operands.begin());
  return token;
}

std::string_view LineCode::TextOf(const Token& token) const {
  return {reinterpret_cast<const char*>(words_.data() + token.start + 2), token.Word()};
}

// An operator that meets the value as its right operand makes the count positive and is passed by.
// The count can then return to 0 only at a token that pushes, which no rule takes for a consumer.
std::optional<Consumer> LineCode::FindValueConsumer(const Token& producer) const {
  int count = 0;
  Token before = producer;
  for (Token token = After(producer); token.id != TK_END; token = After(token)) {
    const std::optional<int> effect = StackEffectOf(token);
    if (!effect) break;
    count += *effect;
    if (count == 0) return Consumer{token, before};
    before = token;
  }
  return std::nullopt;
}

void LineCode::MoveBefore(const Token& token, const Token& target) {
  const auto words = words_.begin();
  std::rotate(words + token.start, words + token.end, words + target.start);
  MarkChanged();
}

bool LineCode::TakeChanged() {
  return std::exchange(changed_, false);
}

void LineCode::Emit(std::string_view text, std::vector<uint16_t>& words) {
  words.push_back(static_cast<uint16_t>(text.size()));
  const size_t start = words.size();
  words.resize(start + (text.size() + 1) / 2);
  std::copy(text.begin(), text.end(), reinterpret_cast<char*>(words.data() + start));
}

size_t LineCode::Overwrite(size_t start, size_t end, std::span<const uint16_t> words) {
  std::copy(words.begin(), words.end(), words_.begin() + start);
  const size_t behind = start + words.size();
  if (behind < end) DeleteTokenWords(behind, end - behind);
  return behind;
}

void LineCode::DeleteTokenWords(size_t position, size_t count) {
  std::copy(words_.begin() + position + count, words_.end(), words_.begin() + position);
  words_ = words_.first(words_.size() - count);
  MarkChanged();
}

std::optional<TokenId> Substitute(std::span<const Substitution> table, TokenId token) {
  for (const Substitution& row : table) {
    if (row.from == token) return row.to;
  }
  return std::nullopt;
}

}  // namespace zem::passes
