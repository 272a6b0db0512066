/*
 * Starts a program on empty stacks and keeps it going through its errors until it ends. RunProgram
 * resets the state that belongs to a single run, points the cursors at the first token and enters
 * a loop that hands each raised error to TrapError before it runs on. Handlers end the run by
 * moving the program counter to kEndOfRun, or leave it by throwing. The table filled by
 * InstallCoreHandlers serves the tokens that are not inlined.
 */
#include "core/run_loop.h"

#include "core/clear_variables.h"
#include "core/continuations.h"
#include "core/data.h"
#include "core/error_trap.h"
#include "core/event_procedures.h"
#include "core/line_start.h"
#include "core/parameters.h"
#include "core/procedures.h"
#include "core/run_environment.h"
#include "core/run_exits.h"
#include "core/select_case.h"
#include "core/step.h"
#include "numbers/engine.h"
#include "platform/base/host_memory.h"
#include "platform/base/scoped_value.h"

namespace zem {
namespace {

// The list is expanded to its tokens alone, so HasHandler learns of the inlined ones without a
// second list to keep in step.
constexpr TokenId kInlineTokens[] = {
#define ZEM_INLINE_HANDLER(token, ...) token,
#include "core/inline_handlers.def"
#undef ZEM_INLINE_HANDLER
};

// Names that the compiler knows but that stand for nothing yet, and marks that are never executed.
constexpr TokenId kRefusedTokens[] = {
    TK_GC,           TK_MKGC,         TK_RMGC,           TK_CREATEDIB,      TK_RGBPOINT,
    TK_LOADFONT,     TK_RESERVED_1DC, TK_RESERVED_319,   TK_RESERVED_31B,   TK_RESERVED_31F,
    TK_RESERVED_320, TK_RESERVED_321, TK_RESERVED_375,   TK_RESERVED_376,   TK_RESERVED_386,
    TK_RESERVED_3AD, TK_RESERVED_430, TK_RESERVED_463,   TK_CASE_TO,        TK_CASE_BODY,
    TK_DEFFN,        TK_DEFFN_STR,    TK_CASE_NEXT_ITEM, TK_ON_GOSUB_ENTRY,
};

bool gInsideRun = false;

void EndProgram(Cursors& cursors) {
  gRunEnvironment->CloseAllChannels();
  EndRun(cursors);
}

void Stop(Cursors& cursors) {
  if (gRunEnvironment->AskStop()) EndRun(cursors);
}

void Quit(Cursors& cursors) {
  // Only the low 16 bits count, as a signed number: 65535 exits with -1.
  ExitProgram(static_cast<int16_t>(cursors.PopLong()));
}

// An open loop counts as well as a procedure, since either leaves a frame on the control stack.
void RequireOutermostLevel(const Cursors& cursors) {
  if (!IsControlStackEmpty(cursors)) RaiseError(ERR_NOT_OUTERMOST);
}

void Clear(Cursors& cursors) {
  RequireOutermostLevel(cursors);
  ClearVariables();
}

void SetStackSize(Cursors& cursors) {
  constexpr uint32_t kSmallest = 8000;
  constexpr uint32_t kLargest = 0xFFFF;
  // A negative size turns into a huge unsigned one and is clamped to the largest: -1 becomes
  // 65535, which is then rounded down to whole paragraphs.
  const uint32_t bytes = std::clamp<uint32_t>(cursors.PopLong(), kSmallest, kLargest);
  RequireOutermostLevel(cursors);
  ResizeInterpreterStack(bytes - bytes % kParagraphBytes);
}

Cursors StartCursors(FarAddress start) {
  Cursors cursors{
      .programCounter = FarBytes(start), .valueTop = ValueStackBase(), .memory = gFarBase};
  SetControlTop(cursors, FarBytes(kControlStackBase));
  // No line has started yet, so this gives an error before the first one a position.
  gLinePtr = cursors.programCounter;
  gLineValueTop = OffsetOf(kValueStackBase);
  return cursors;
}

void RunTrappingErrors(Cursors cursors) {
  std::optional<ErrorCode> error;
  for (;;) {
    try {
      ResetEngine();
      // Calling the ON ERROR procedure can fail too.
      if (error) core::TrapError(cursors, *error);
      core::RunSteps(cursors);
      return;
    } catch (const RaisedError& raised) {
      error = raised.code;
    } catch (const std::bad_alloc&) {
      // Thrown from a catch clause, this is not caught by the loop, so ON ERROR does not see it.
      ThrowRunError(ERR_OUT_OF_MEMORY);
    }
  }
}

}  // namespace

void InstallCoreHandlers(HandlerTable& table) {
  table.Add({
      {TK_END_PROGRAM, EndProgram},
      {TK_EDIT, EndProgram},
      // The main program ends where it runs into a procedure.
      {TK_PROCEDURE, EndProgram},
      {TK_FUNCTION, EndProgram},
      {TK_FUNCTION_STR, EndProgram},
      {TK_STOP, Stop},
      {TK_QUIT, Quit},
      {TK_CLEAR, Clear},
      {TK_STACKSIZE, SetStackSize},
  });
  // These get a handler too, so HasHandler is true for them.
  for (const TokenId token : kRefusedTokens) table.Add(token, core::RefuseToken);
  core::InstallDataHandlers(table);
  core::InstallErrorHandlers(table);
  core::InstallEventHandlers(table);
  core::InstallLineHandlers(table);
  core::InstallParameterHandlers(table);
  core::InstallProcedureHandlers(table);
  core::InstallSelectHandlers(table);
}

bool HasHandler(TokenId token) {
  return gHandlerTable.Find(token) != nullptr || std::ranges::count(kInlineTokens, token) != 0;
}

void RunProgram(FarAddress start) {
  WriteFar<core::Continuations>(core::kContinuations, {});
  core::RestoreData();
  core::ForgetResumePoint();
  // The flag is set back even when an exception leaves the run.
  const ScopedValue inside(gInsideRun, true);
  RunTrappingErrors(StartCursors(start));
}

bool IsInsideRun() {
  return gInsideRun;
}

void RequireHostMemory() {
  if (HasHostMemoryRunOut()) ThrowRunError(ERR_OUT_OF_MEMORY);
}

void EndRun(Cursors& cursors) {
  cursors.programCounter = FarBytes(core::kEndOfRun);
}

}  // namespace zem
