#pragma once

// The run loop. It is compiled once for each number engine, each in a file of its own.
//
// What holds between any two tokens:
// - The program counter is at a token word. Every 16-bit value has a place in the table of targets,
//   so whatever stands there leads somewhere.
// - The cursors are locals that no outside function sees, and so stay in registers. A handler from
//   gHandlerTable works on a copy, which is taken back afterwards.
// - The value top is checked at every jump and behind every handler from the table, and the control
//   top wherever it moves. Code that only runs straight on meets the zeros of unused memory, which
//   are TK_END, long before a cursor could leave far memory's margins.
// - An error leaves by an exception. The cursors are lost then; flow.h keeps what is needed of
// them.

#include <algorithm>
#include <type_traits>

#include "core/branches.h"
#include "core/engine_loops.h"
#include "core/for_loop.h"
#include "core/line_start.h"
#include "core/parameters.h"
#include "core/procedures.h"
#include "core/run_loop.h"
#include "core/stack_tokens.h"
#include "numbers/inline_handlers.h"
#include "strings/inline_handlers.h"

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

/// Runs the handlers of tokens that stand behind one another, until one leaves the straight path.
template <typename Engine, TokenId kFirst, TokenId... kRest>
Flow Execute(Cursors& cursors) {
  using First = InlineHandler<kFirst>;
  cursors.SkipWords(1);
  if constexpr (std::is_void_v<decltype(First::template Run<Engine>(cursors))>) {
    First::template Run<Engine>(cursors);
  } else {
    const Flow flow = First::template Run<Engine>(cursors);
    if (flow != Flow::Onward) return flow;
  }
  if constexpr (sizeof...(kRest) > 0) return Execute<Engine, kRest...>(cursors);
  return Flow::Onward;
}

// A label's name is made of the line number of its row, since a fused run has no other.
#define ZEM_PASTE(prefix, line) prefix##line
#define ZEM_RUN_LABEL(line) ZEM_PASTE(run, line)

#define ZEM_DISPATCH() goto* targets[Load<uint16_t>(cursors.programCounter)]

#define ZEM_EXECUTE(...)                                     \
  {                                                          \
    const Flow flow = Execute<Engine, __VA_ARGS__>(cursors); \
    if (flow == Flow::Attend) goto attend;                   \
    if (flow == Flow::End) return;                           \
    ZEM_DISPATCH();                                          \
  }

template <typename Engine>
[[gnu::flatten]] void RunLoop(const Cursors& start) {
  static const void* targets[0x10000];
  if (targets[TK_END] == nullptr) {
    std::fill(std::begin(targets), std::end(targets), &&fromTable);
#define ZEM_INLINE_HANDLER(token, ...) targets[token] = &&at##token;
#include "core/inline_handlers.def"
#undef ZEM_INLINE_HANDLER
    size_t spare = kTokenCount;
#define ZEM_FUSED_RUN(...) targets[spare++] = &&ZEM_RUN_LABEL(__LINE__);
#include "common/fused_runs.def"
#undef ZEM_FUSED_RUN
  }

  Cursors cursors = start;
  Cursors copy = start;
  Handler handler = nullptr;
  ZEM_DISPATCH();

#define ZEM_INLINE_HANDLER(token, ...) at##token : ZEM_EXECUTE(token)
#include "core/inline_handlers.def"
#undef ZEM_INLINE_HANDLER

#define ZEM_FUSED_RUN(...) ZEM_RUN_LABEL(__LINE__) : ZEM_EXECUTE(__VA_ARGS__)
#include "common/fused_runs.def"
#undef ZEM_FUSED_RUN

attend:
  handler = AttendToLine;
  goto call;

fromTable:
  handler = FindHandler(cursors.NextWord());

call:
  copy.programCounter = cursors.programCounter;
  copy.valueTop = cursors.valueTop;
  copy.controlTop = cursors.controlTop;
  handler(copy);
  cursors.programCounter = copy.programCounter;
  cursors.valueTop = copy.valueTop;
  cursors.controlTop = copy.controlTop;
  CheckValueStack(cursors);
  ZEM_DISPATCH();
}

#undef ZEM_EXECUTE
#undef ZEM_DISPATCH
#undef ZEM_RUN_LABEL
#undef ZEM_PASTE

}  // namespace zem::core
