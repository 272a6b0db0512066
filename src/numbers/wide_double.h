#pragma once

#include <cstdint>

namespace zem {

/// What a coprocessor register holds: 53 bits like a double, but an exponent that does not run out.
/// Its operations leave their exceptions pending, as Coprocessor::Unchecked does.
class WideDouble {
 public:
  WideDouble() = default;
  static WideDouble Of(double x) { return {x, 0}; }

  /// An infinity, with the overflow pending, if the value is too large.
  double ToDouble() const;

  friend WideDouble operator-(const WideDouble& x) { return {-x.fraction_, x.exponent_}; }
  friend WideDouble operator+(const WideDouble& x, const WideDouble& y);
  friend WideDouble operator*(const WideDouble& x, const WideDouble& y);
  friend WideDouble operator/(const WideDouble& x, const WideDouble& y);

 private:
  WideDouble(double value, int64_t scale);

  double fraction_ = 0;
  int64_t exponent_ = 0;
};

}  // namespace zem
