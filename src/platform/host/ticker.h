#pragma once

#include <condition_variable>
#include <functional>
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

  /// Runs the host's wait. Nobody looks at the flags meanwhile, so the ticker raises them once and
  /// then rests too.
  void RestDuring(const std::function<void()>& wait);

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  bool mayRest_ = false;
  bool isResting_ = false;
  std::thread thread_;
};

}  // namespace zem
