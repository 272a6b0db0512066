// EXP and LOG, and what is built on them: powers and the hyperbolic functions.

#include "numbers/math_functions.h"
#include "numbers/real_arithmetic.h"

namespace zem {
namespace numbers {
namespace {

constexpr Constant kLn2 = 0xB17217F7D1CF79ABp-64L;  // cut off, not rounded
constexpr Constant kLog2OfE = std::numbers::log2e_v<long double>;
constexpr Constant kLog10OfE = std::numbers::log10e_v<long double>;

// Highest power first. The last coefficients here and in kExponentialEven are about 1/4 and 1/2,
// so for small r the quotient odd / (even - odd) is close to r / 2.
constexpr Constant kExponentialOdd[] = {1.6520330026827912350e-05L, 0.0069436000151179289031L,
                                        0xFFFFFFFFFFFFFDFBp-66L};
constexpr Constant kExponentialEven[] = {0.00049586288490544125785L, 0.055553866696900121303L,
                                         0.5L};

// Just below 1 the logarithm is a small difference, in which all 64 bits of these show.
constexpr Constant kLogarithmNumerator[] = {-0.78956112887491257267L, 16.383943563021534222L,
                                            -64.124943423745581147L};
// The last coefficients of numerator and denominator have the ratio 1/12, as in ln m = w + w^3 /
// 12 + ... with w = 2(m - 1) / (m + 1).
constexpr Constant kLogarithmDenominator[] = {1, -35.667977739034646171L, 312.03222091924532844L,
                                              -769.49932108494879777L};

// ln 2 in two parts, of which the first has so few bits that its multiples are exact.
constexpr Constant kLn2Head = 0.693359375L;
// Head and tail add up to ln 2: 0.693359375 - 0.000212194... = 0.693147180...
constexpr Constant kLn2Tail = -0.00021219444005469058277L;

constexpr Constant kSinhNumerator[] = {-0.78966127417357101503L, -163.75798202630750211L,
                                       -11563.521196851768764L, -351812.83430177118862L};
// The last coefficients have the ratio 1/6, that of the cubic term in sinh x = x + x^3 / 6 + ...
constexpr Constant kSinhDenominator[] = {1, -277.73523119650701574L, 36162.723109421836853L,
                                         -2110877.0058106272481L};

constexpr Constant kTanhNumerator[] = {-0.96437492777225475304L, -99.225929672236077295L,
                                       -1613.4119023996227043L};
constexpr Constant kTanhDenominator[] = {1, 112.74474380534948637L, 2233.7720718962314095L,
                                         4840.2357071988690222L};
// 27 ln 2. Beyond it tanh differs from 1 by less than 2^-53.
constexpr Constant kTanhIsOne = 18.714973873999998233L;
// ln 3 / 2, where tanh is exactly 1/2.
constexpr Constant kTanhIsHalf = 0.54930614433405489105L;

template <typename Real>
Real ExponentialOf(const Real& x) {
  // Far outside the range of a double either way; and the count below must fit a long.
  constexpr int kHopelessExponent = 16;
  // The sign plays no part, so a huge negative x raises the overflow as well instead of giving 0.
  if (x.exponent >= kHopelessExponent) RaiseError(ERR_OVERFLOW);

  const Real doublings = RoundExtendedToInteger(x * Real(kLog2OfE));
  const Real r = x - doublings * Real(kLn2);
  const Real z = r * r;
  const Real odd = r * Polynomial(z, kExponentialOdd);
  // This is e^r / 2, which is why the exponent grows by one more than the doublings. For x = 1
  // there is 1 doubling, r is 0.3069 and the result 0.6796; raising the exponent by 2 gives
  // 2.7183.
  Real result = odd / (Polynomial(z, kExponentialEven) - odd) + Real(kHalf);
  result.exponent += ExtendedToLong(doublings) + 1;
  return result;
}

// A plain function is preferred to a template for the same argument, so the shared code below
// reaches the host's library through this overload whenever Real is double. The other overloads on
// double work the same way.
double ExponentialOf(double x) {
  return std::exp(x);
}

/// The mantissa is not folded into a range around 1, so the result is poor just below a power of 2.
template <typename Real>
Real LogarithmOf(const Real& x) {
  if (x.IsZero() || x.negative) RaiseError(ERR_DOMAIN);
  const Real doublings = LongToExtended(x.exponent);
  const Real m = ExtendedReal{x.mantissa};
  const Real w = (m - Real(kOne)) / ((m + Real(kOne)) * Real(kHalf));
  // The large, exact multiple of the head is added last, after the small terms have been summed.
  return Rational(w, w * w, kLogarithmNumerator, kLogarithmDenominator) +
         doublings * Real(kLn2Tail) + doublings * Real(kLn2Head);
}

double Positive(double x) {
  // Stops both zeros before the library turns them into an infinity. A NaN compares false and
  // passes through.
  if (x <= 0) RaiseError(ERR_DOMAIN);
  return x;
}

double LogarithmOf(double x) {
  return std::log(Positive(x));
}

/// (e^t + e^-t) / 2, or with the difference.
template <typename Real>
Real MeanOfExponentials(const Real& t, bool subtract) {
  // One exponential serves for both terms, as e^-t is its reciprocal. The callers pass a magnitude
  // and put the sign back themselves. For t = 2 the terms are 7.389 and 0.135, so the difference
  // gives 3.627 and the sum 3.762.
  const Real grown = ExponentialOf(t);
  return (grown + NegatedIf(subtract, Real(kOne) / grown)) * Real(kHalf);
}

double MeanOfExponentials(double t, bool subtract) {
  return subtract ? std::sinh(t) : std::cosh(t);
}

template <typename Real>
Real HyperbolicSineOf(const Real& x) {
  if (IsTiny(x)) return x;
  const Real t = Magnitude(x);
  // For small t the two exponentials are nearly equal and their difference would lose leading
  // bits, so a rational approximation takes over.
  if (t < Real(kOnCoprocessor<Real> ? kOne : kTwo)) {
    return Rational(x, x * x, kSinhNumerator, kSinhDenominator);
  }
  return NegatedIf(IsBelowZero(x), MeanOfExponentials(t, true));
}

template <typename Real>
Real HyperbolicTangentOf(const Real& x) {
  if (IsTiny(x)) return x;
  const Real t = Magnitude(x);
  const Real one = kOne;
  // Must come before the exponential, which would overflow for a large t although the result is
  // just 1.
  if (Real(kTanhIsOne) < t) return NegatedIf(IsBelowZero(x), one);
  if (Real(kTanhIsHalf) < t) {
    // For t = 1 this is 1 - 2 / (7.389 + 1) = 0.7616.
    return NegatedIf(IsBelowZero(x), one - Real(kTwo) / (ExponentialOf(t + t) + one));
  }
  return Rational(x, x * x, kTanhNumerator, kTanhDenominator);
}

/// ln(x + root(x^2 + addend))
template <typename Real>
Real AreaOf(const Real& x, const Real& addend) {
  // With so large an x the addend no longer counts and the root is x itself. The result is ln(2x),
  // taken as ln x + ln 2 because 2x might overflow too.
  if constexpr (kOnCoprocessor<Real>) {
    // The square fits a register of the coprocessor, but not a double.
    if (std::isinf(x * x)) return LogarithmOf(x) + kLn2;
  }
  // For x = 0.75 and an addend of 1 the root is 1.25, and the result ln 2.
  return LogarithmOf(x + Root(x * x + addend));
}

template <typename Real>
Real AreaTangentOf(const Real& x) {
  const Real one = kOne;
  if (one < Magnitude(x)) RaiseError(ERR_DOMAIN);
  // At a magnitude of exactly 1, either 1 - x or 1 + x is zero, and the quotient below has no
  // usable logarithm.
  if (!(Magnitude(x) < one)) RaiseError(kOnCoprocessor<Real> ? ERR_DIVISION_BY_ZERO : ERR_DOMAIN);
  return LogarithmOf((one + x) / (one - x)) * Real(kHalf);
}

template <typename Real>
Real RepeatedSquaring(Real square, uint32_t count, Real result) {
  // The product of result and square^count stays the same from round to round. With a count of 5,
  // result takes in square, skips square^2 and takes in square^4.
  while (count != 0) {
    if (count % 2 != 0) result = result * square;
    count /= 2;
    // The square after the last bit is not needed, and forming it could overflow for nothing.
    if (count != 0) square = square * square;
  }
  return result;
}

template <typename Engine>
double WholePower(double base, int32_t exponent) {
  // Widened first, because the magnitude of the lowest long, 2^31, does not fit an int32_t.
  const auto count = static_cast<uint32_t>(std::abs(int64_t{exponent}));
  if constexpr (std::is_same_v<Engine, Coprocessor>) {
    // The squares lie between 1 and the power: if that is an ordinary double, so were they.
    const double power = RepeatedSquaring(base, count, 1.0);
    // Anything else is worked out again in the wide type. For 2^-1060, the double 2^1060 is
    // already infinite, though the reciprocal wanted is a denormal.
    if (std::isnormal(power)) {
      return exponent < 0 ? Engine::Divide(1, power) : Engine::Checked(power);
    }
  } else {
    if (exponent < 0 && BitsOf(base) == 0) RaiseError(ERR_DOMAIN);
  }
  using Wide = typename Engine::Wide;
  const Wide power = RepeatedSquaring(Wide::Of(base), count, Wide::Of(1));
  return Engine::Narrow(exponent < 0 ? Wide::Of(1) / power : power);
}

template <typename Engine>
double PowerIn(double base, double exponent) {
  // Tested before the base, so that 0^0 is 1.
  if (Engine::IsZero(exponent)) return 1;
  if (Engine::IsZero(base)) {
    if (Engine::IsNegative(exponent)) RaiseError(ERR_DOMAIN);
    return base;
  }
  if constexpr (std::is_same_v<Engine, Coprocessor>) {
    // A negative base is an error here even with a whole exponent, unlike in the software engines.
    return Engine::Checked(std::pow(Positive(base), exponent), base, exponent);
  } else {
    // Whole exponents go through multiplication, which also allows a negative base: (-2)^3 is -8.
    // The logarithm below would raise ERR_DOMAIN for it. FitsLong comes first to keep the exponent
    // within reach of ToLong.
    if (FitsLong(exponent) && Engine::Equal(exponent, Engine::Truncate(exponent))) {
      return WholePower<Engine>(base, Engine::ToLong(exponent));
    }
    using Real = typename Engine::Wide;
    return Engine::Narrow(ExponentialOf(Real::Of(exponent) * LogarithmOf(Real::Of(base))));
  }
}

}  // namespace
}  // namespace numbers

using namespace numbers;

double Exponential(double x) {
  return Evaluate(x, [](auto real) { return ExponentialOf(real); });
}

double Logarithm(double x) {
  return Evaluate(x, [](auto real) { return LogarithmOf(real); });
}

double Logarithm10(double x) {
  // The argument stands in for both operands, so that an infinity passed in is not taken for an
  // overflow.
  if (UsesCoprocessor(gVariant)) return Coprocessor::Checked(std::log10(Positive(x)), x, x);
  return Evaluate(x, []<typename Real>(Real real) { return LogarithmOf(real) * Real(kLog10OfE); });
}

double Logarithm2(double x) {
  if (UsesCoprocessor(gVariant)) return Coprocessor::Checked(std::log2(Positive(x)), x, x);
  return Evaluate(x, []<typename Real>(Real real) { return LogarithmOf(real) * Real(kLog2OfE); });
}

double Power(double base, double exponent) {
  return WithEngine([=]<typename Engine>(Engine) { return PowerIn<Engine>(base, exponent); });
}

double PowerOfLong(double base, int32_t exponent) {
  return WithEngine([=]<typename Engine>(Engine) { return WholePower<Engine>(base, exponent); });
}

double HyperbolicSine(double x) {
  return Evaluate(x, [](auto real) { return HyperbolicSineOf(real); });
}

double HyperbolicCosine(double x) {
  // The cosine is even, so the sign can be dropped beforehand.
  return Evaluate(x, [](auto real) { return MeanOfExponentials(Magnitude(real), false); });
}

double HyperbolicTangent(double x) {
  return Evaluate(x, [](auto real) { return HyperbolicTangentOf(real); });
}

double AreaSine(double x) {
  // Real is named because kOne has a type of its own, and deduction from both arguments would
  // conflict.
  return Evaluate(x, []<typename Real>(Real real) { return AreaOf<Real>(real, kOne); });
}

double AreaCosine(double x) {
  // Below 1 the root would be of a negative number. Exactly 1 passes and gives ln 1 = 0.
  if (OrderKey(x) < OrderKey(1)) RaiseError(ERR_DOMAIN);
  return Evaluate(x, []<typename Real>(Real real) { return AreaOf(real, -Real(kOne)); });
}

double AreaTangent(double x) {
  return Evaluate(x, [](auto real) { return AreaTangentOf(real); });
}

}  // namespace zem
