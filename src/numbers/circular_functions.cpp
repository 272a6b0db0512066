/*
 * Computes the circular functions and their inverses, and converts between degrees and radians.
 * The public functions hand Evaluate a generic lambda, so one template serves several number
 * types; for double, overloads replace the reduction by pi, the tangent and the arctangent. The
 * templates share a pattern: fold the argument into a small range, apply a polynomial or rational
 * approximation there, then restore sign and offset. Tiny arguments skip the approximation.
 */
#include "numbers/math_functions.h"
#include "numbers/real_arithmetic.h"

namespace zem {
namespace numbers {
namespace {

constexpr Constant kInversePi = std::numbers::inv_pi_v<long double>;

constexpr Constant kSineSeries[] = {-7.3706627750711413746e-13L, 1.6047844632381690409e-10L,
                                    -2.5051870883470577341e-08L, 2.7557316421292643689e-06L,
                                    -0.00019841269823222507335L, 0.0083333333332759208095L,
                                    -0.16666666666665966301L};

constexpr Constant kTangentNumerator[] = {-7.4836349666120649613e-06L, 0.0028059182411699890546L,
                                          -0.12828347040957438496L};
constexpr Constant kTangentDenominator[] = {-0.00020844804422038708432L, 0.023344852822068728332L,
                                            -0.46161680374290486872L, 1};

constexpr Constant kArcSineNumerator[] = {-0.69674573447350651723L, 10.152522233806463348L,
                                          -39.688862997504877228L, 57.208227877891729918L,
                                          -27.368494524164255211L};
constexpr Constant kArcSineDenominator[] = {1,
                                            -23.823859153670237987L,
                                            150.95270841030605879L,
                                            -381.86303361750151453L,
                                            417.14430248260413236L,
                                            -164.21096714498560232L};

constexpr Constant kArcTangentNumerator[] = {-0.83758299368150057607L, -8.4946240351320678741L,
                                             -20.505855195861652618L, -13.688768894191927217L};
constexpr Constant kArcTangentDenominator[] = {1, 15.024001160028575441L, 59.578436142597347214L,
                                               86.157349597130249208L, 41.066306682575778098L};
constexpr Constant kRootOf3 = std::numbers::sqrt3_v<long double>;
constexpr Constant kTangentOf15Degrees = 2 - std::numbers::sqrt3_v<long double>;
// Indexed by 2 * inverted + turned. The last entry is pi/2 - pi/6, because inverting also reverses
// the turn by 30 degrees.
constexpr Constant kArcTangentOffsets[] = {0, kLongPi / 6, kLongPi / 2, kLongPi / 3};

/// An angle less the nearest multiple of a period.
template <typename Real>
struct Reduced {
  Real rest;
  bool odd;  ///< whether the multiple is; one that does not fit a long counts as even
};

template <Processor kProcessor>
Reduced<Extended<kProcessor>> ReduceByPi(const Extended<kProcessor>& x) {
  using Real = Extended<kProcessor>;
  const Real multiple = RoundExtendedToInteger(x * Real(kInversePi));
  // Compared with 0 and not with 1, because the remainder of a negative odd number is -1.
  return {x - multiple * Real(kPi), ExtendedToLong(multiple) % 2 != 0};
}

Reduced<double> ReduceByPi(double x) {
  const double multiple = std::rint(x * kInversePi);
  // The range test must come first: converting a double that does not fit int32_t is undefined.
  return {x - static_cast<double>(multiple * kLongPi),
          FitsLong(multiple) && static_cast<int32_t>(multiple) % 2 != 0};
}

template <typename Real>
Real SineOf(const Real& x) {
  // Sine changes sign with each half turn. For x = 4 the multiple is 1 and r is 0.8584, whose sine
  // 0.7568 is negated for the odd multiple. For x = -4 the two sign changes cancel.
  auto [r, odd] = ReduceByPi(Magnitude(x));
  if (!IsTiny(r)) {
    const Real z = r * r;
    r = r + r * z * Polynomial(z, kSineSeries);
  }
  return NegatedIf(IsBelowZero(x) != odd, r);
}

template <typename Real>
Real TangentOf(const Real& x) {
  // Doubling x before the reduction finds the nearest multiple of pi/2 and leaves r within about
  // pi/4 of zero. At an odd multiple the tangent is the negative cotangent of r, hence the swapped
  // fraction at the end. For x = -1 the multiple is -1 and r is 0.5708, which gives -1 / 0.6421 =
  // -1.557.
  const auto [twiceTheRest, odd] = ReduceByPi(x * Real(kTwo));
  const Real r = twiceTheRest * Real(kHalf);
  Real numerator = r;
  Real denominator = kOne;
  if (!IsTiny(r * Real(kHalf))) {
    const Real z = r * r;
    numerator = r + r * z * Polynomial(z, kTangentNumerator);
    denominator = Polynomial(z, kTangentDenominator);
  }
  return odd ? -denominator / numerator : numerator / denominator;
}

// Chosen over the template when the argument is a double.
double TangentOf(double x) {
  return std::tan(x);
}

template <typename Real>
struct ArcSinePart {
  Real angle;
  bool reflected;  ///< if so, the angle is the arcsine less a right angle
};

/// For the magnitude of x.
template <typename Real>
ArcSinePart<Real> PartOfArcSine(const Real& x) {
  // Both branches keep the squared argument at 1/4 or less, where one approximation serves. From
  // 1/2 on, arcsin t = pi/2 - 2 arcsin(sqrt((1 - t) / 2)): for t = 0.8, z is 0.1 and the angle
  // -0.6435, and adding pi/2 gives 0.9273.
  const Real t = Magnitude(x);
  if (IsTiny(t)) return {t, false};
  if (t < Real(kHalf)) return {Rational(t, t * t, kArcSineNumerator, kArcSineDenominator), false};
  // Magnitudes above 1 have no arcsine; 1 itself passes and gives z = 0.
  if (Real(kOne) < t) RaiseError(ERR_DOMAIN);
  const Real z = (Real(kOne) - t) * Real(kHalf);
  return {Rational(-Real(kTwo) * Root(z), z, kArcSineNumerator, kArcSineDenominator), true};
}

template <typename Real>
Real ArcSineOf(const Real& x) {
  const auto [angle, reflected] = PartOfArcSine(x);
  // The right angle is added before the sign, as the part belongs to the magnitude of x.
  return NegatedIf(IsBelowZero(x), reflected ? angle + Real(kHalfPi) : angle);
}

template <typename Real>
Real ArcCosineOf(const Real& x) {
  const auto [angle, reflected] = PartOfArcSine(x);
  if (!reflected) return Real(kHalfPi) + NegatedIf(!IsBelowZero(x), angle);
  // The reflected angle is used directly: 0.8 gives 0.6435 and -0.8 gives pi - 0.6435. Going
  // through the arcsine would subtract two nearly equal numbers when x is close to 1.
  return IsBelowZero(x) ? Real(kPi) + angle : Real() - angle;
}

template <typename Real>
Real ArcTangentOf(const Real& x) {
  // Two folds bring t down to the tangent of 15 degrees at most: 1 / t above 1, then a turn by 30
  // degrees. For x = 2, t becomes 0.5 and then -0.0600; the negated arctangent 0.0600 plus pi/3 is
  // 1.1071.
  Real t = Magnitude(x);
  const bool inverted = Real(kOne) < t;
  if (inverted) t = Real(kOne) / t;
  const bool turned = Real(kTangentOf15Degrees) < t;
  if (turned) t = (t * Real(kRootOf3) - Real(kOne)) / (t + Real(kRootOf3));
  if (!IsTiny(t)) t = Rational(t, t * t, kArcTangentNumerator, kArcTangentDenominator);
  return NegatedIf(IsBelowZero(x),
                   NegatedIf(inverted, t) + Real(kArcTangentOffsets[2 * inverted + turned]));
}

double ArcTangentOf(double x) {
  return std::atan(x);
}

}  // namespace
}  // namespace numbers

using namespace numbers;

double Sine(double x) {
  return Evaluate(x, [](auto real) { return SineOf(real); });
}

double Cosine(double x) {
  // Uses cos x = sin(x + pi/2), with the shift added in the number type that Evaluate supplies.
  return Evaluate(x, []<typename Real>(Real real) { return SineOf(real + Real(kHalfPi)); });
}

double Tangent(double x) {
  // Zero, and positive values too small to set the top word, are their own tangent and bypass
  // Evaluate.
  if (TopWord(x) == 0) return x;
  return Evaluate(x, [](auto real) { return TangentOf(real); });
}

double ArcSine(double x) {
  return Evaluate(x, [](auto real) { return ArcSineOf(real); });
}

double ArcCosine(double x) {
  return Evaluate(x, [](auto real) { return ArcCosineOf(real); });
}

double ArcTangent(double x) {
  return Evaluate(x, [](auto real) { return ArcTangentOf(real); });
}

double RadiansToDegrees(double x) {
  // Given as bits, the factor does not depend on how a decimal literal is rounded. Whole turns are
  // kept, as nothing is reduced here.
  constexpr double kDegreesPerRadian = DoubleOfBits(0x404CA5DC1A63C1F8);
  return MulFloat(x, kDegreesPerRadian);
}

double DegreesToRadians(double x) {
  constexpr double kRadiansPerDegree = DoubleOfBits(0x3F91DF46A2529D39);
  return MulFloat(x, kRadiansPerDegree);
}

}  // namespace zem
