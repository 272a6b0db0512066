// The system functions Catch and Throw. For a program, what they save and restore is the
// interpreter's state.

#include <algorithm>
#include <map>
#include <vector>

#include "common/api_function.h"
#include "common/far_blocks.h"
#include "core/procedures.h"
#include "platform/base/tick.h"
#include "runtime/system/system_statements.h"
#include "strings/string_space.h"

namespace zem {
namespace {

constexpr uint32_t kCatchBufferBytes = 18;

struct CatchPoint {
  Cursors cursors;
  const uint8_t* line;
  uint16_t lineValueTop;
  std::vector<ValueSlot> waitingValues;
};

/// All that the program's buffer holds.
struct CatchKey {
  // The same Catch reached again at the same control depth replaces its entry, while one in a
  // deeper recursion gets its own.
  FarAddress programCounter;
  FarAddress controlTop;

  friend auto operator<=>(const CatchKey&, const CatchKey&) = default;
};

std::map<CatchKey, CatchPoint> gCatchPoints;

void Catch(Cursors& cursors) {
  // The address is popped before the cursors are saved, so the saved value stack no longer holds
  // the argument.
  uint8_t* buffer = LoadCheckedFarPointer(cursors.PopAddress(), kCatchBufferBytes).data();
  CheckValueStack(cursors);
  const CatchKey key{cursors.AddressOf(cursors.programCounter),
                     cursors.AddressOf(cursors.controlTop)};
  Store<CatchKey>(buffer, key);
  // The slots are copied because later statements may reuse them. The range starts above the base
  // slot and is empty if nothing waits.
  gCatchPoints[key] = {
      cursors, gLinePtr, gLineValueTop, {ValueStackBase() + 1, cursors.valueTop + 1}};
  cursors.PushLong(0);
}

/// Ends the loops and the procedures that were entered since.
void UnwindTo(Cursors& cursors, const uint8_t* controlTop) {
  // The control stack grows upward. A top entry that is no loop frame is taken for a procedure,
  // which Return ends.
  while (cursors.controlTop > controlTop) {
    if (LoopFrameBytesBelow(cursors.controlTop) != 0) {
      DropLoopFrame(cursors);
    } else {
      core::Return(cursors);
    }
  }
  // The top is lower than the target if, for example, the procedure that called Catch has already
  // returned.
  if (cursors.controlTop != controlTop) RaiseError(ERR_BAD_GOTO);
}

void Throw(Cursors& cursors) {
  // Its Catch may stand in the same line.
  if (gPollDue.load(std::memory_order_relaxed)) runtime::WatchForBreak();
  // Only the low 16 bits count, with their sign: 40000 arrives as -25536.
  const auto value = static_cast<int16_t>(cursors.PopLong());
  const uint8_t* buffer = LoadCheckedFarPointer(cursors.PopAddress(), kCatchBufferBytes).data();
  const auto found = gCatchPoints.find(Load<CatchKey>(buffer));
  if (found == gCatchPoints.end()) RaiseError(ERR_BAD_GOTO);
  const CatchPoint& point = found->second;
  // Unwinding needs the live cursors, so it comes before they are overwritten.
  UnwindTo(cursors, point.cursors.controlTop);
  std::copy(point.waitingValues.begin(), point.waitingValues.end(), ValueStackBase() + 1);
  // The waiting values must be back in their slots by now, since those slots name the temporary
  // strings to keep.
  ReleaseTempStringsExcept({ValueStackBase() + 1, point.waitingValues.size()});
  // This also sets the program counter, so the program goes on as if Catch had just returned, now
  // with the thrown value.
  cursors = point.cursors;
  gLinePtr = point.line;
  gLineValueTop = point.lineValueTop;
  cursors.PushLong(value);
}

}  // namespace

void runtime::InstallCatchAndThrow(HandlerTable& table) {
  for (const ApiName& function : ApiNameTable()) {
    if (function.name == "Catch") table.Add(function.token, Catch);
    if (function.name == "Throw") table.Add(function.token, Throw);
  }
}

void runtime::ForgetCatchPoints() {
  gCatchPoints.clear();
}

}  // namespace zem
