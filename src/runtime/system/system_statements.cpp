#include "runtime/system/system_statements.h"

#include <algorithm>

#include "platform/dos/programs.h"
#include "platform/kernel/task.h"
#include "platform/sound/speaker.h"
#include "runtime/console.h"
#include "strings/string_stack.h"

namespace zem {
namespace {

// RC_INTERSECT(x1, y1, w1, h1, x2, y2, w2, h2) leaves the new x2, y2, w2 and h2 for the code that
// follows to store, in that order, and the result beneath them.
void IntersectRectangles(Cursors& cursors) {
  const auto [x1, y1, w1, h1, x2, y2, w2, h2] = cursors.PopArguments<8, int16_t>();
  const auto word = [](int value) { return static_cast<int16_t>(value); };
  const int16_t left = std::max(x1, x2);
  const int16_t top = std::max(y1, y2);
  const int16_t width = word(std::min(word(x1 + w1), word(x2 + w2)) - left);
  const int16_t height = word(std::min(word(y1 + h1), word(y2 + h2)) - top);
  cursors.PushTruth(width >= 0 && height >= 0);
  for (int16_t value : {height, width, top, left}) cursors.PushLong(value);
}

void SetWordWrap(Cursors& cursors) {
  gWordWrap = (cursors.PopLong() & 0xFF) != 0;
}

// SCROLL is accepted and does nothing.
void Scroll(Cursors& cursors) {
  cursors.Drop();
}

void Monitor(Cursors& cursors) {
  cursors.Drop();
  DebugBreak();
}

// SYSTEM(text$) does nothing, and gives 0.
void SystemFunction(Cursors& cursors) {
  PopStringView(cursors);
  cursors.PushLong(0);
}

void PushBasePage(Cursors& cursors) {
  cursors.PushAddress(MakeFar(ProgramSegmentPrefix()));
}

}  // namespace

void InstallSystemStatements(HandlerTable& table) {
  table.Add({
      {TK_RC_INTERSECT, IntersectRectangles},
      {TK_WRAP, SetWordWrap},
      {TK_SCROLL, Scroll},
      {TK_MONITOR, Monitor},
      {TK_SYSTEM_FN, SystemFunction},
      {TK_BASEPAGE, PushBasePage},
  });
  runtime::InstallHardwareStatements(table);
  runtime::InstallMemoryStatements(table);
  runtime::InstallRegisterStatements(table);
  runtime::InstallMachineCalls(table);
  runtime::InstallWaitingStatements(table);
  runtime::InstallCatchAndThrow(table);
}

void ResetSystemStatements() {
  ResetSound();
  runtime::ForgetCatchPoints();
}

}  // namespace zem
