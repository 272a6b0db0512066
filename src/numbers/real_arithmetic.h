#pragma once

// What the formulas of the mathematical functions are written in. Their type Real is an Extended in
// the software engines and a double on the coprocessor.

#include <cmath>
#include <cstddef>
#include <numbers>
#include <type_traits>

#include "numbers/engine.h"

namespace zem::numbers {

template <typename Real>
inline constexpr bool kOnCoprocessor = std::is_same_v<Real, double>;

/// A constant in the forms of all engines.
class Constant {
 public:
  constexpr Constant(long double value)
      : extended_(ExtendedConstant(value)), rounded_(static_cast<double>(value)) {}

  constexpr operator double() const { return rounded_; }

  template <Processor kProcessor>
  constexpr operator Extended<kProcessor>() const {
    return extended_;
  }

 private:
  ExtendedReal extended_;
  double rounded_;
};

inline constexpr Constant kHalf = 0.5L;
inline constexpr Constant kOne = 1.0L;
inline constexpr Constant kTwo = 2.0L;

/// Cut off at 64 bits, not rounded.
inline constexpr long double kLongPi = 0xC90FDAA22168C234p-62L;
inline constexpr Constant kPi = kLongPi;
inline constexpr Constant kHalfPi = kLongPi / 2;

/// The formula's value for x, in the engine of gVariant.
template <typename Formula>
double Evaluate(double x, Formula formula) {
  return WithEngine([&]<typename Engine>(Engine) {
    if constexpr (std::is_same_v<Engine, Coprocessor>) {
      return Engine::Checked(formula(x), x, x);
    } else {
      return Engine::Narrow(formula(Engine::Wide::Of(x)));
    }
  });
}

/// By Horner's rule; the highest coefficient comes first.
template <typename Real, size_t kCount>
Real Polynomial(const Real& z, const Constant (&coefficients)[kCount]) {
  Real sum = coefficients[0];
  for (size_t i = 1; i < kCount; ++i) sum = sum * z + Real(coefficients[i]);
  return sum;
}

/// The shape of most approximations: s + s x z N(z) / D(z).
template <typename Real, size_t kNumerator, size_t kDenominator>
Real Rational(const Real& s, const Real& z, const Constant (&numerator)[kNumerator],
              const Constant (&denominator)[kDenominator]) {
  return s + s * (Polynomial(z, numerator) * z) / Polynomial(z, denominator);
}

inline bool IsBelowZero(double x) {
  return x < 0;
}
inline bool IsBelowZero(const ExtendedReal& x) {
  return x.negative;
}

/// So small that its square is lost beside 1.
inline bool IsTiny(double x) {
  return std::abs(x) < 0x1p-26;
}
inline bool IsTiny(const ExtendedReal& x) {
  return x.IsZero() || x.exponent < -26;
}

inline double Root(double x) {
  return std::sqrt(x);
}
inline ExtendedReal Root(const ExtendedReal& x) {
  return SqrtExtended(x);
}

template <typename Real>
Real NegatedIf(bool negate, const Real& x) {
  return negate ? -x : x;
}

template <typename Real>
Real Magnitude(const Real& x) {
  return NegatedIf(IsBelowZero(x), x);
}

}  // namespace zem::numbers
