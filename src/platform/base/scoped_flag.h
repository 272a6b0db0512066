#pragma once

#include <utility>

namespace zem {

/// Keeps a flag raised while it lives.
class ScopedFlag {
 public:
  explicit ScopedFlag(bool& flag) : flag_(flag), earlier_(std::exchange(flag, true)) {}
  ScopedFlag(const ScopedFlag&) = delete;
  ~ScopedFlag() { flag_ = earlier_; }

 private:
  bool& flag_;
  bool earlier_;
};

}  // namespace zem
