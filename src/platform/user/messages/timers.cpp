/*
 * Keeps the running timers in one unsorted list and works out on request which of them is due, so
 * no WM_TIMER is ever stored here. SetTimer and KillTimer edit the list, and FindTimerMessage
 * builds a message from the timer that has waited longest. Due times are in host milliseconds, and
 * the host's clock is read only after a timer has been found.
 */
#include "platform/user/timers.h"

#include "platform/host/host.h"
#include "platform/user/housekeeping.h"
#include "platform/user/messages/timer_queue.h"

namespace zem {
namespace {

constexpr size_t kMostTimers = 1024;
constexpr uint16_t kShortestPeriod = 10;

struct Timer {
  WindowHandle window;
  uint16_t id;
  uint16_t period;
  FarAddress procedure;
  uint64_t due;
};

std::vector<Timer> gTimers;

Timer* FindTimer(WindowHandle window, uint16_t id) {
  for (Timer& timer : gTimers) {
    if (timer.window == window && timer.id == id) return &timer;
  }
  return nullptr;
}

uint16_t UnusedId() {
  uint16_t id = 1;
  while (FindTimer({}, id) != nullptr) ++id;
  return id;
}

Timer* NextTimer(const user::MessageFilter& filter) {
  Timer* next = nullptr;
  for (Timer& timer : gTimers) {
    // The strict comparison lets the earlier entry win when two are due at the same moment.
    if (filter.Admits(timer.window, WM_TIMER) && (!next || timer.due < next->due)) next = &timer;
  }
  return next;
}

}  // namespace

uint16_t SetTimer(WindowHandle window, uint16_t id, uint16_t milliseconds, FarAddress procedure) {
  if (gHost == nullptr || (window && !IsWindow(window))) return 0;
  // Setting an existing timer replaces it under its id. A windowless timer that did not exist gets
  // the lowest free id, whatever was asked for.
  if (!KillTimer(window, id) && !window) id = UnusedId();
  // A replaced timer has already given up its place, so the limit stops only additional ones.
  if (gTimers.size() == kMostTimers) return 0;
  const uint16_t period = std::max(milliseconds, kShortestPeriod);
  gTimers.push_back({window, id, period, procedure, gHost->Milliseconds() + period});
  // A window's timer may have id 0, which would read as failure, so 1 is returned for it.
  return std::max<uint16_t>(id, 1);
}

bool KillTimer(WindowHandle window, uint16_t id) {
  return std::erase_if(gTimers, [&](const Timer& timer) {
           return timer.window == window && timer.id == id;
         }) > 0;
}

namespace user {

std::optional<Message> FindTimerMessage(const MessageFilter& filter, bool take) {
  Timer* const timer = NextTimer(filter);
  if (timer == nullptr) return std::nullopt;
  const uint64_t now = gHost->Milliseconds();
  // Past this check now - due cannot wrap. With period 100, a timer due at 1000 and taken at 1250
  // is next due at 1250 + 100 - 50 = 1300.
  if (timer->due > now) return std::nullopt;
  // The beat is kept, and periods that were missed are not made up for.
  if (take) timer->due = now + timer->period - (now - timer->due) % timer->period;
  return Message{timer->window, WM_TIMER, timer->id, timer->procedure};
}

std::optional<uint32_t> TimeToNextTimer(const MessageFilter& filter) {
  const Timer* const timer = NextTimer(filter);
  if (timer == nullptr) return std::nullopt;
  // The minimum makes an overdue timer give 0 where the unsigned difference would wrap.
  return static_cast<uint32_t>(timer->due - std::min(timer->due, gHost->Milliseconds()));
}

bool IsTimerProcedure(FarAddress procedure) {
  return std::any_of(gTimers.begin(), gTimers.end(),
                     [&](const Timer& timer) { return timer.procedure == procedure; });
}

void ForgetTimersOf(WindowHandle window) {
  std::erase_if(gTimers, [&](const Timer& timer) { return timer.window == window; });
}

void ResetTimers() {
  gTimers.clear();
}

}  // namespace user
}  // namespace zem
