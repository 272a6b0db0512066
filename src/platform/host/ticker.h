#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace zem {

/// Raises both flags of platform/base/tick.h.
void RaiseTickFlags();

/// Raises them 60 times a second for as long as it lives.
class Ticker {
 public:
  Ticker();
  ~Ticker();

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace zem
