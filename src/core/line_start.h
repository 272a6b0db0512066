#pragma once

// The start of a line: where Break is noticed and TRON does its work.

#include "common/handler_table.h"
#include "core/flow.h"
#include "platform/base/tick.h"

namespace zem {

/// For a routine that sees the Break key while it waits. The next line will deal with it.
void RequestBreak();

bool IsBreakRequested();

/// Asks for the Break key. True if it ends a wait; the next line will deal with it.
bool NoticeBreak();

/// Has the next line ask for the Break key, whatever BREAKCOUNT says.
void RequestBreakPoll();

/// True under ON BREAK CONT.
bool IsBreakIgnored();

/// Forgets a requested Break and switches tracing off.
void ClearPendingFlags();

namespace core {

/// TK_LINE. Keys cannot change between two ticks of the host, so lines are counted towards the next
/// poll only once a tick has come. Whoever else needs a line's attention raises the same flag.
inline Flow StartLine(Cursors& cursors) {
  gLinePtr = cursors.programCounter;
  if (gPollDue.load(std::memory_order_relaxed)) [[unlikely]] {
    return Flow::Attend;
  }
  return Flow::Onward;
}

/// The rest of TK_LINE.
void AttendToLine(Cursors& cursors);

void ForgetTracedLine();
void InstallLineHandlers(HandlerTable& table);

}  // namespace core
}  // namespace zem
