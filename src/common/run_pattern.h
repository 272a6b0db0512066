#pragma once

// The notation of fused_runs.h.

#include <algorithm>
#include <array>
#include <initializer_list>
#include <span>

#include "common/token.h"

namespace zem::fusion {

inline constexpr size_t kLongestRun = 7;

/// A short list that the compiler can work with.
template <typename Item, size_t kCapacity>
struct List {
  std::array<Item, kCapacity> items{};
  size_t size = 0;

  constexpr void Add(const Item& item) { items[size++] = item; }
  constexpr const Item* begin() const { return items.data(); }
  constexpr const Item* end() const { return items.data() + size; }
};

/// The tokens of which any may stand at one place of a run.
struct OneOf : List<TokenId, 128> {
  constexpr OneOf() = default;
  constexpr OneOf(TokenId token) { Add(token); }
  constexpr OneOf(std::initializer_list<OneOf> choices) {
    for (const OneOf& choice : choices) {
      for (const TokenId token : choice) Add(token);
    }
  }

  constexpr bool Contains(TokenId token) const { return std::find(begin(), end(), token) != end(); }
};

using FusedRun = List<TokenId, kLongestRun>;

/// Stands for every run that takes one token from each of its places.
struct Pattern : List<OneOf, kLongestRun> {
  constexpr Pattern(std::initializer_list<OneOf> places) {
    for (const OneOf& place : places) Add(place);
  }

  constexpr size_t RunCount() const {
    size_t count = 1;
    for (const OneOf& place : *this) count *= place.size;
    return count;
  }

  constexpr FusedRun Run(size_t index) const {
    FusedRun run;
    for (const OneOf& place : *this) {
      run.Add(place.items[index % place.size]);
      index /= place.size;
    }
    return run;
  }
};

constexpr size_t CountRuns(std::span<const Pattern> patterns) {
  size_t count = 0;
  for (const Pattern& pattern : patterns) count += pattern.RunCount();
  return count;
}

template <size_t kCount>
constexpr std::array<FusedRun, kCount> ListRuns(std::span<const Pattern> patterns) {
  std::array<FusedRun, kCount> runs;
  size_t count = 0;
  for (const Pattern& pattern : patterns) {
    for (size_t i = 0, end = pattern.RunCount(); i < end; ++i) runs[count++] = pattern.Run(i);
  }
  return runs;
}

}  // namespace zem::fusion
