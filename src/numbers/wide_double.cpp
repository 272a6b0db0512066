#include "numbers/wide_double.h"

#include <algorithm>
#include <cmath>

#include "numbers/coprocessor_engine.h"

namespace zem {
namespace {

double Scaled(double fraction, int64_t scale) {
  constexpr int64_t kBeyondAllDoubles = 4096;
  // The scale must fit an int before ldexp takes it. A fraction below 1 already overflows or
  // vanishes at these bounds.
  return std::ldexp(fraction,
                    static_cast<int>(std::clamp(scale, -kBeyondAllDoubles, kBeyondAllDoubles)));
}

}  // namespace

WideDouble::WideDouble(double value, int64_t scale) : fraction_(value) {
  // Zeros, infinities and NaNs keep exponent 0; other values get a fraction from 0.5 up to 1 in
  // magnitude.
  if (value == 0 || !std::isfinite(value)) return;
  int exponent = 0;
  fraction_ = std::frexp(value, &exponent);
  exponent_ = scale + exponent;
}

double WideDouble::ToDouble() const {
  return Coprocessor::Unchecked(Scaled(fraction_, exponent_), fraction_, fraction_);
}

WideDouble operator+(const WideDouble& x, const WideDouble& y) {
  // The exponent of a zero means nothing, and must not push the other operand out.
  const bool yLeads = x.fraction_ == 0 || (y.fraction_ != 0 && y.exponent_ > x.exponent_);
  const int64_t scale = yLeads ? y.exponent_ : x.exponent_;
  const double sum =
      Scaled(x.fraction_, x.exponent_ - scale) + Scaled(y.fraction_, y.exponent_ - scale);
  return {Coprocessor::Unchecked(sum, x.fraction_, y.fraction_), scale};
}

WideDouble operator*(const WideDouble& x, const WideDouble& y) {
  return {Coprocessor::Unchecked(x.fraction_ * y.fraction_, x.fraction_, y.fraction_),
          x.exponent_ + y.exponent_};
}

WideDouble operator/(const WideDouble& x, const WideDouble& y) {
  return {Coprocessor::Unchecked(x.fraction_ / y.fraction_, x.fraction_, y.fraction_),
          x.exponent_ - y.exponent_};
}

}  // namespace zem
