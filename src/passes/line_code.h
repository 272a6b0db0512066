#pragma once

// What the optimiser's rules are written with.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "common/token.h"

namespace zem::passes {

/// The two operand words of a scalar variable.
struct Variable {
  uint16_t name;
  uint16_t frame;

  bool operator==(const Variable&) const = default;
};

/// A token of the line. It is a copy, so it can still be read after the line has changed.
struct Token {
  TokenId id = TK_END;
  size_t start = 0;  ///< the index of its first word
  size_t end = 0;    ///< the index of the next token
  std::array<uint16_t, 4> operands = {};

  uint16_t Word() const { return operands[0]; }
  int32_t Long() const { return Load<int32_t>(operands.data()); }
  double Double() const { return Load<double>(operands.data()); }
  Variable Operand() const { return {operands[0], operands[1]}; }

  bool IsIn(TokenId first, TokenId last) const { return id >= first && id <= last; }
};

/// The token that takes a value as its left operand, and the last token of its right operand.
struct Consumer {
  Token token;
  Token before;
};

/// Where the walk goes on after a rule has applied; nothing if none did.
using Step = std::optional<size_t>;

/// One compiled line, which can be rewritten but never grows.
class LineCode {
 public:
  explicit LineCode(std::span<uint16_t> words) : words_(words) {}

  size_t Size() const { return words_.size(); }

  /// TK_END at and behind the end.
  Token At(size_t position) const;
  Token After(const Token& token) const { return At(token.end); }

  /// The counted text of a string literal. Good until the line changes.
  std::string_view TextOf(const Token& token) const;

  std::optional<Consumer> FindValueConsumer(const Token& producer) const;

  /// Writes token numbers, constants, variables and texts over the tokens from first to last, and
  /// deletes the words that are left over. Returns the position behind what was written.
  template <typename... Parts>
  size_t Replace(const Token& first, const Token& last, const Parts&... parts) {
    std::vector<uint16_t> words;
    (Emit(parts, words), ...);
    return Overwrite(first.start, last.end, words);
  }

  /// Returns the position of what follows them.
  size_t Remove(const Token& first, const Token& last) { return Replace(first, last); }
  size_t Remove(const Token& token) { return Replace(token, token); }

  /// Removes the token and the next one, if that is the one that undoes it.
  Step RemovePair(const Token& token, TokenId inverse) {
    const Token next = After(token);
    return next.id == inverse ? Step(Remove(token, next)) : std::nullopt;
  }

  /// For two tokens with the same operands.
  void Rename(const Token& token, TokenId id) { words_[token.start] = id; }

  /// Lets the tokens between the two slide back.
  void MoveBefore(const Token& token, const Token& target);

  /// Asks for another pass. Every deletion does; a rewrite of the same length has to.
  void MarkChanged() { changed_ = true; }
  bool TakeChanged();

 private:
  template <typename Part>
  static void Emit(const Part& part, std::vector<uint16_t>& words) {
    constexpr size_t kBytes = sizeof part;
    static_assert(kBytes % sizeof(uint16_t) == 0);
    const auto partWords = Load<std::array<uint16_t, kBytes / sizeof(uint16_t)>>(&part);
    words.insert(words.end(), partWords.begin(), partWords.end());
  }
  static void Emit(std::string_view text, std::vector<uint16_t>& words);

  size_t Overwrite(size_t start, size_t end, std::span<const uint16_t> words);
  void DeleteTokenWords(size_t position, size_t count);

  std::span<uint16_t> words_;
  bool changed_ = false;
};

/// A row of a table that turns one token into another.
struct Substitution {
  TokenId from;
  TokenId to;
};

std::optional<TokenId> Substitute(std::span<const Substitution> table, TokenId token);

constexpr int32_t Truth(bool value) {
  return value ? -1 : 0;
}

}  // namespace zem::passes
