#pragma once

// Makes the steps of the inline handlers and of the fused runs. See step.h.

#include <type_traits>
#include <utility>

#include "common/fused_runs.h"
#include "core/branches.h"
#include "core/for_loop.h"
#include "core/line_start.h"
#include "core/parameters.h"
#include "core/procedures.h"
#include "core/stack_tokens.h"
#include "core/step.h"
#include "numbers/inline_handlers.h"
#include "strings/inline_handlers.h"

// Thousands of instrumented copies of the handlers would take minutes to compile.
#ifdef ZEM_TAIL_CALLS
#define ZEM_INLINE_ALL [[gnu::flatten]]
#else
#define ZEM_INLINE_ALL
#endif

namespace zem::core {

template <TokenId kToken>
struct InlineHandler;

#define ZEM_INLINE_HANDLER(token, ...)  \
  template <>                           \
  struct InlineHandler<token> {         \
    template <typename Engine>          \
    static auto Run(Cursors& cursors) { \
      return __VA_ARGS__(cursors);      \
    }                                   \
  };
#include "core/inline_handlers.def"
#undef ZEM_INLINE_HANDLER

template <typename Engine, TokenId kToken>
Flow Execute(Cursors& cursors) {
  using Handler = InlineHandler<kToken>;
  cursors.SkipWords(1);
  if constexpr (std::is_void_v<decltype(Handler::template Run<Engine>(cursors))>) {
    Handler::template Run<Engine>(cursors);
    return Flow::Onward;
  } else {
    return Handler::template Run<Engine>(cursors);
  }
}

/// Runs the handlers of tokens that stand behind one another, until one leaves the straight path.
template <typename Engine, TokenId... kTokens>
ZEM_INLINE_ALL bool InlineStep(const uint8_t* programCounter, ValueSlot* valueTop,
                               uint8_t* controlTop, uint8_t* memory, const StepTable& table) {
  Cursors cursors{programCounter, valueTop, controlTop, memory};
  Flow flow = Flow::Onward;
  static_cast<void>((((flow = Execute<Engine, kTokens>(cursors)) == Flow::Onward) && ...));
  if (flow == Flow::End) return false;

  // Most statements are followed by a line, and most jumps lead to one. Starting it right here
  // saves a step, and keeps TK_LINE out of the fused runs.
  constexpr bool kLineMayFollow = !fusion::kInsideStatement.Contains(std::array{kTokens...}.back());
  if (kLineMayFollow && flow != Flow::Attend && Load<TokenId>(cursors.programCounter) == TK_LINE)
      [[likely]] {
    flow = Execute<Engine, TK_LINE>(cursors);
  }
  if (flow == Flow::Attend) [[unlikely]] {
    return AttendStep(cursors.programCounter, cursors.valueTop, cursors.controlTop, memory, table);
  }
  return NextToken(cursors, table);
}

template <typename Engine, size_t kRun, size_t... kPlaces>
constexpr Step* StepOfRun(std::index_sequence<kPlaces...>) {
  return InlineStep<Engine, fusion::kFusedRuns[kRun].items[kPlaces]...>;
}

template <typename Engine, size_t... kRuns>
constexpr std::array<Step*, sizeof...(kRuns)> StepsOfRuns(std::index_sequence<kRuns...>) {
  return {StepOfRun<Engine, kRuns>(std::make_index_sequence<fusion::kFusedRuns[kRuns].size>())...};
}

template <typename Engine>
void AddInlineSteps(StepTable& table) {  // NOLINT(readability-function-size): a row per token
#define ZEM_INLINE_HANDLER(token, ...) table[token] = InlineStep<Engine, token>;
#include "core/inline_handlers.def"
#undef ZEM_INLINE_HANDLER

  static constexpr auto kFusedSteps =
      StepsOfRuns<Engine>(std::make_index_sequence<fusion::kFusedRuns.size()>());
  std::ranges::copy(kFusedSteps, &table[kTokenCount]);
}

}  // namespace zem::core
