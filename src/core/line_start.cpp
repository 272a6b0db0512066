/*
 * Does what may be due before a line runs: polling the break key, answering a break and tracing.
 * Requests are noted in gPendingFlags or the countdown and raise gPollDue; AttendToLine then acts
 * on them. The trace tokens keep their target in the Trace slot of gEventProcTable, which
 * TraceLine reads to choose between a procedure and printed output.
 */
#include "core/line_start.h"

#include "core/continuations.h"
#include "core/event_procedures.h"
#include "core/procedures.h"
#include "core/run_environment.h"
#include "core/run_loop.h"
#include "program/line_of_address.h"
#include "strings/string_stack.h"

namespace zem {
namespace {

constexpr int kTraceChannels = 100;

/// In the trace slot, where a channel is its number plus one.
constexpr FarAddress kTraceToConsole = 0xFFFF;

struct PendingFlags {
  bool breakRequested = false;
  bool tracing = false;
} gPendingFlags;

// Counts calls of AttendToLine, which polls once this falls below zero. Reset to 10, it reaches 0
// after ten calls, and the eleventh polls.
int gBreakCountdown = 10;
int16_t gBreakInterval = 10;

/// The line that TRACE$ shows; 0 outside the trace procedure.
FarAddress gTracedLine = 0;

void WantNextLine() {
  gPollDue.store(true, std::memory_order_relaxed);
}

void SetTracing(bool on) {
  gPendingFlags.tracing = on;
  if (on) WantNextLine();
}

void PollBreakKey() {
  RequireHostMemory();
  gBreakCountdown = gBreakInterval;
  // Tracing needs to see each line, so the flag stays up while it is on.
  gPollDue.store(gPendingFlags.tracing, std::memory_order_relaxed);
  if (gRunEnvironment->IsBreakKeyDown()) gPendingFlags.breakRequested = true;
}

void HandleBreak(Cursors& cursors) {
  // Cleared first, because RaiseError leaves by an exception and the same request would otherwise
  // stay pending.
  gPendingFlags.breakRequested = false;
  if (gEventProcTable.IsArmed(EventSlot::Break)) {
    CallEventProcedure(cursors, EventSlot::Break);
  } else if (!IsBreakIgnored() && gRunEnvironment->AskStop()) {
    RaiseError(ERR_STOPPED);
  }
}

/// The procedure returns to kTraceDone, which switches tracing on again and returns to the line.
void CallTraceProcedure(Cursors& cursors) {
  gTracedLine = cursors.AddressOf(cursors.programCounter);
  // Off while the procedure runs, or its own lines would be traced too.
  SetTracing(false);
  // This frame leads back to the line. The procedure then returns to kTraceDone, whose handler
  // returns through this frame, so the program counter must be moved between the two.
  cursors.controlTop = core::WriteReturnFrame(cursors);
  cursors.programCounter = FarBytes(core::kTraceDone);
  CallEventProcedure(cursors, EventSlot::Trace);
}

void FinishTraceProcedure(Cursors& cursors) {
  // The procedure may have said TROFF.
  SetTracing(gEventProcTable[EventSlot::Trace] != 0);
  gTracedLine = 0;
  core::Return(cursors);
}

void TraceLine(Cursors& cursors) {
  if (gEventProcTable.IsArmed(EventSlot::Trace)) return CallTraceProcedure(cursors);
  const FarAddress output = gEventProcTable[EventSlot::Trace];
  if (output == 0) return;
  const auto channel = output == kTraceToConsole ? std::nullopt : std::optional<int>(output - 1);
  gRunEnvironment->PrintTrace(channel,
                              GetLineTextOfAddress(cursors.AddressOf(cursors.programCounter)));
}

void SetTraceSlot(FarAddress slot) {
  gEventProcTable[EventSlot::Trace] = slot;
  SetTracing(slot != 0);
}

void TraceToChannel(Cursors& cursors) {
  const int32_t channel = cursors.PopLong();
  // Channel 0 is stored as 1 and 99 as 100, because 0 means off. Channels from 100 up switch
  // tracing off.
  SetTraceSlot(channel < 0 ? kTraceToConsole : channel < kTraceChannels ? channel + 1 : 0);
}

void TraceToProcedure(Cursors& cursors) {
  SetTraceSlot(cursors.PopAddress());
}

void StopTracing(Cursors&) {
  SetTraceSlot(0);
}

void PushTracedLine(Cursors& cursors) {
  PushString(cursors, GetLineTextOfAddress(gTracedLine));
}

void SetBreakCount(Cursors& cursors) {
  // The countdown under way is not changed; the new interval counts from the next poll. With 0 or
  // less, each call of AttendToLine polls.
  gBreakInterval = static_cast<int16_t>(cursors.PopLong());
}

}  // namespace

void RequestBreak() {
  gPendingFlags.breakRequested = true;
  WantNextLine();
}

bool IsBreakRequested() {
  return gPendingFlags.breakRequested;
}

bool NoticeBreak() {
  if (!gRunEnvironment->IsBreakKeyDown() || IsBreakIgnored()) return false;
  RequestBreak();
  return true;
}

void RequestBreakPoll() {
  // The next AttendToLine takes this to -1 and so polls at once.
  gBreakCountdown = 0;
  WantNextLine();
}

bool IsBreakIgnored() {
  return gEventProcTable[EventSlot::Break] == kIgnoreBreak;
}

void ClearPendingFlags() {
  gPendingFlags = {};
}

void core::AttendToLine(Cursors& cursors) {
  if (--gBreakCountdown < 0) PollBreakKey();
  // A pending break goes first, and the same call then traces nothing.
  if (gPendingFlags.breakRequested) {
    HandleBreak(cursors);
  } else if (gPendingFlags.tracing) {
    TraceLine(cursors);
  }
}

void core::ForgetTracedLine() {
  gTracedLine = 0;
}

void core::InstallLineHandlers(HandlerTable& table) {
  table.Add({
      {TK_TRON, TraceToChannel},
      {TK_TRON_PROC, TraceToProcedure},
      {TK_TROFF, StopTracing},
      {TK_TRACE_STR, PushTracedLine},
      {TK_BREAKCOUNT, SetBreakCount},
      {kTraceDoneToken, FinishTraceProcedure},
  });
}

}  // namespace zem
