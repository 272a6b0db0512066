/*
 * A thread raises two atomic flags on a timer, and one mutex guards the three booleans that tell
 * it when to rest or stop.
 */
#include "platform/host/ticker.h"

#include <chrono>

#include "platform/base/tick.h"

namespace zem {

constexpr std::chrono::microseconds kTickPeriod(1'000'000 / 60);

void RaiseTickFlags() {
  gFrameDue.store(true, std::memory_order_relaxed);
  gPollDue.store(true, std::memory_order_relaxed);
}

// thread_ is the last member, so everything that Run uses exists before it starts.
Ticker::Ticker() : thread_([this] { Run(); }) {}

Ticker::~Ticker() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void Ticker::RestDuring(const std::function<void()>& wait) {
  std::unique_lock lock(mutex_);
  mayRest_ = true;
  lock.unlock();
  wait();
  lock.lock();
  mayRest_ = false;
  if (isResting_) wake_.notify_one();
}

void Ticker::Run() {
  std::unique_lock lock(mutex_);
  while (!wake_.wait_for(lock, kTickPeriod, [this] { return stopping_; })) {
    RaiseTickFlags();
    isResting_ = true;
    // Outside RestDuring mayRest_ is false, so this returns at once and the next period begins.
    wake_.wait(lock, [this] { return stopping_ || !mayRest_; });
    isResting_ = false;
  }
}

}  // namespace zem
