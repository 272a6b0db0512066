/*
 * Runs the chain of steps from RunSteps on. A token without an inline step goes through
 * HandlerTableStep to a handler from gHandlerTable. Such a handler works on gCursors, which is
 * loaded from the step's arguments before the call and read back after it.
 */
#include "core/step.h"

#include "core/line_start.h"
#include "core/run_loop.h"
#include "core/test_switches.h"
#include "numbers/engine.h"

namespace zem::core {
namespace {

Handler FindHandler(uint16_t word) {
  const Handler handler =
      word < kTokenCount ? gHandlerTable.Find(static_cast<TokenId>(word)) : nullptr;
  return handler != nullptr ? handler : RefuseToken;
}

bool HandlerTableStep(const uint8_t* programCounter, ValueSlot* valueTop, uint8_t* controlTop,
                      uint8_t* memory, const StepTable& table) {
  gCursors = {programCounter, valueTop, controlTop, memory};
  const Handler handler = FindHandler(gCursors.NextWord());
  handler(gCursors);
  Cursors cursors = gCursors;
  CheckValueStack(cursors);
  return NextToken(cursors, table);
}

template <typename Engine>
const StepTable& StepsOf(Engine) {
  static StepTable table;
  // A static table starts out as null pointers, so a null entry means that it is still to be
  // filled. The inline steps come second because they overwrite the general entry.
  if (table[TK_END] == nullptr) {
    table.fill(HandlerTableStep);
    AddInlineSteps<Engine>(table);
  }
  return table;
}

}  // namespace

bool AttendStep(const uint8_t* programCounter, ValueSlot* valueTop, uint8_t* controlTop,
                uint8_t* memory, const StepTable& table) {
  gCursors = {programCounter, valueTop, controlTop, memory};
  AttendToLine(gCursors);
  return NextToken(gCursors, table);
}

void RunSteps(const Cursors& start) {
  const StepTable& table = *WithEngine([](auto engine) { return &StepsOf(engine); });
  gCursors = start;
  // With tail calls one EnterStep lasts for the whole run. Without them it does a single step,
  // which leaves the next cursors in gCursors.
  while (EnterStep(gCursors, table)) {
    if (gAfterStep != nullptr) gAfterStep();
  }
}

void RefuseToken(Cursors&) {
  RaiseError(ERR_RESERVED);
}

}  // namespace zem::core
