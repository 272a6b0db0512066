#include "core/error_trap.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/branches.h"
#include "core/continuations.h"
#include "core/event_procedures.h"
#include "core/parameters.h"
#include "core/procedures.h"
#include "program/line_of_address.h"
#include "strings/string_stack.h"

namespace zem {
namespace {

ErrorCode gErr{};

/// The last trapped error cost a procedure its frame.
bool gErrorFatal = false;
bool gFrameWasRefused = false;

/// The failing line of the error that the ON ERROR procedure was last called for.
FarAddress gTrappedPosition = 0;

/// The control top of that line; null when there is nothing to resume.
uint8_t* gResumeBp = nullptr;

/// Takes the stacks back to where the failing line began, and leaves a procedure's frame usable.
void AbandonStatement(Cursors& cursors) {
  const size_t levelBytes = uint16_t(gLineValueTop - OffsetOf(kValueStackBase));
  const size_t waiting = std::min(levelBytes, kValueStackBytes) / sizeof(ValueSlot);
  ReleaseTempStringsExcept({ValueStackBase() + 1, waiting});
  cursors.valueTop = ValueStackBase() + waiting;
  cursors.controlTop = gLineBp;
  cursors.programCounter = gLinePtr;
  core::BindMissingParameters(cursors);
}

/// The ON ERROR procedure has returned instead of resuming.
void FailWithTrappedError(Cursors&) {
  gLinePtr = FarBytes(gTrappedPosition);
  ThrowRunError(gErr);
}

/// Only the ON ERROR procedure's return frame may lie above the failing line's level.
void RequireResumePoint(const Cursors& cursors) {
  if (gResumeBp == nullptr || cursors.controlTop != gResumeBp + core::kReturnFrameBytes) {
    RaiseError(ERR_BAD_RESUME);
  }
}

void LeaveErrorProcedure(Cursors& cursors, FarAddress target) {
  SetControlTop(cursors, std::exchange(gResumeBp, nullptr));
  JumpFar(cursors, target);
}

/// Calls visit(token, the address behind its operands) for each token of the line.
template <typename Visitor>
void ForEachToken(const LineOfAddress& line, Visitor visit) {
  std::span code(reinterpret_cast<const uint16_t*>(FarBytes(line.start)),
                 (line.nextStart - line.start) / sizeof(uint16_t));
  while (const size_t length = TokenLength(code)) {
    visit(TokenOfWord(code.front()), FarAddressOf(code.data() + length));
    code = code.subspan(length);
  }
}

/// Behind the line's start token. The arguments of a call are gone, so the line of a procedure or
/// a DEFFN runs again from behind its parameters.
FarAddress RestartOf(const LineOfAddress& line) {
  constexpr TokenId kOpeningTokens[] = {TK_LINE,  TK_PROCEDURE, TK_FUNCTION,   TK_FUNCTION_STR,
                                        TK_DEFFN, TK_DEFFN_STR, TK_PARAM_ARRAY};
  FarAddress restart = line.start;
  ForEachToken(line, [&](TokenId token, FarAddress behind) {
    if (IsParameterToken(token) || std::ranges::count(kOpeningTokens, token) != 0) restart = behind;
  });
  return restart;
}

// RESUME. The line may have called a function by the time it failed, so look for its start.
void Resume(Cursors& cursors) {
  RequireResumePoint(cursors);
  const std::optional<LineOfAddress> line = FindLineOfAddress(gTrappedPosition);
  LeaveErrorProcedure(cursors, line ? RestartOf(*line) : gTrappedPosition);
}

// RESUME NEXT. A loop whose FOR or NEXT has failed is over: its body could not run without its
// frame, nor what follows with it.
void ResumeNext(Cursors& cursors) {
  RequireResumePoint(cursors);
  const std::optional<LineOfAddress> line = FindLineOfAddress(gTrappedPosition);
  if (!line) RaiseError(ERR_BAD_RESUME);
  LeaveErrorProcedure(cursors, line->nextStart);

  TokenId last = TK_END;
  ForEachToken(*line, [&last](TokenId token, FarAddress) { last = token; });
  if (IsForToken(last)) Jump(cursors, ReadFar<uint16_t>(line->nextStart - sizeof(uint16_t)));
  if (IsNextToken(last) && LoopFrameBytesBelow(cursors.controlTop) != 0) DropLoopFrame(cursors);
}

// RESUME label
void ResumeAtLabel(Cursors& cursors) {
  const LabelEntry label = NextElement<LabelEntry>(cursors, NameClass::Label);
  RequireResumePoint(cursors);
  if (!core::CanReach(label, gTrappedPosition)) RaiseError(ERR_BAD_RESUME);
  LeaveErrorProcedure(cursors, label.target);
  core::JumpToLabel(cursors, label);
}

void RaiseGivenError(Cursors& cursors) {
  RaiseError(static_cast<ErrorCode>(cursors.PopLong()));
}

void PushErr(Cursors& cursors) {
  cursors.PushLong(gErr);
}

void PushFatal(Cursors& cursors) {
  cursors.PushLong(gErrorFatal ? 1 : 0);
}

void PushErrorText(Cursors& cursors) {
  PushString(cursors, FindErrorText(static_cast<int16_t>(cursors.PopLong())));
}

}  // namespace

FarAddress ErrorPosition() {
  return gLinePtr == nullptr ? 0 : FarAddressOf(gLinePtr);
}

void core::RaiseFrameOverflow() {
  gFrameWasRefused = true;
  RaiseError(ERR_STACK_OVERFLOW);
}

void core::TrapError(Cursors& cursors, ErrorCode code) {
  gErr = code;
  const bool frameWasRefused = std::exchange(gFrameWasRefused, false);
  if (code == ERR_TOO_COMPLEX) gEventProcTable[EventSlot::Error] = 0;
  if (code == ERR_STOPPED || !gEventProcTable.IsArmed(EventSlot::Error)) {
    ReleaseTempStringsExcept({});
    ThrowRunError(code);
  }

  AbandonStatement(cursors);
  gErrorFatal = frameWasRefused;
  gTrappedPosition = ErrorPosition();
  gResumeBp = cursors.controlTop;
  cursors.programCounter = FarBytes(kErrorUnhandled);
  // It may use half of the room that other procedures leave, or it could never trap a lack of it.
  EnterProcedure(cursors, std::exchange(gEventProcTable[EventSlot::Error], 0), 0,
                 kProcedureRoom / 2);
}

void core::ForgetResumePoint() {
  gResumeBp = nullptr;
}

void core::InstallErrorHandlers(HandlerTable& table) {
  table.Add({
      {TK_RESUME, Resume},
      {TK_RESUME_NEXT, ResumeNext},
      {TK_RESUME_LABEL, ResumeAtLabel},
      {TK_ERROR, RaiseGivenError},
      {TK_ERR, PushErr},
      {TK_FATAL, PushFatal},
      {TK_ERR_STR, PushErrorText},
      {kErrorUnhandledToken, FailWithTrappedError},
  });
}

}  // namespace zem
