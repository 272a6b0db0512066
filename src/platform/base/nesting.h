#pragma once

namespace zem {

/// Counts the callbacks that are running inside each other. Programs can wire procedures into a
/// circle, which must end before the host's stack does.
class Nesting {
 public:
  Nesting() { ++depth_; }
  Nesting(const Nesting&) = delete;
  ~Nesting() { --depth_; }

  bool IsTooDeep() const { return depth_ > kDeepest; }

 private:
  static constexpr int kDeepest = 200;
  static inline int depth_ = 0;
};

}  // namespace zem
