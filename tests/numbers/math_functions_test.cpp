/*
 * Tests the mathematical functions under three variants, against the host's long double functions
 * and against fixed bits. The functions take their arithmetic from the global gVariant, so each
 * test sets it before it calls them. The table kFunctions serves both the comparison with the host
 * and the last test, which feeds arbitrary bit patterns to the same functions. Errors are compared
 * by number, with one expected number for software and one for the coprocessor.
 */
#include "numbers/math_functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "numbers/engine.h"
#include "outcome.h"

namespace zem {
namespace {

constexpr Variant kEngines[] = {Variant::Zemwin, Variant::Zemwin3, Variant::Zemwin37};
constexpr double kPi = std::numbers::pi;

// One function with its host counterpart, the range to sample and the error allowed to the
// software. ARCOSH, for instance, starts at 1, because smaller arguments raise an error.
struct Function {
  const char* name;
  double (*function)(double);
  long double (*reference)(long double);
  double low;
  double high;
  double softwareError;  ///< relative to the result, or to 1 if that is smaller
};

const Function kFunctions[] = {
    {"SIN", Sine, sinl, -7, 7, 1e-15},
    {"COS", Cosine, cosl, -7, 7, 1e-15},
    {"TAN", Tangent, tanl, -7, 7, 1e-15},
    {"ASIN", ArcSine, asinl, -1, 1, 1e-9},
    {"ACOS", ArcCosine, acosl, -1, 1, 1e-9},
    {"ATN", ArcTangent, atanl, -9, 9, 1e-15},
    {"EXP", Exponential, expl, -30, 700, 1e-15},
    {"LOG", Logarithm, logl, 0.001, 90, 1e-11},
    {"LOG10", Logarithm10, log10l, 0.001, 90, 1e-11},
    {"LOG2", Logarithm2, log2l, 0.001, 90, 2e-11},
    {"SINH", HyperbolicSine, sinhl, -9, 9, 2e-11},
    {"COSH", HyperbolicCosine, coshl, -9, 9, 1e-15},
    {"TANH", HyperbolicTangent, tanhl, -20, 20, 1e-15},
    {"ARSINH", AreaSine, asinhl, -1, 90, 1e-9},
    {"ARCOSH", AreaCosine, acoshl, 1, 90, 1e-9},
    {"ARTANH", AreaTangent, atanhl, -0.9, 0.9, 1e-11},
    {"SQR", [](double x) { return WithEngine([=](auto engine) { return engine.SquareRoot(x); }); },
     sqrtl, 0, 90, 1e-15},
    {"x^1.7", [](double x) { return Power(x, 1.7); }, [](long double x) { return powl(x, 1.7); }, 0,
     90, 2e-11},
};

TEST(MathFunctions, AgreeWithTheHost) {
  constexpr int kSteps = 1024;
  for (const Variant variant : kEngines) {
    gVariant = variant;
    for (const Function& f : kFunctions) {
      long double worst = 0;
      // Both ends of the range are included, which makes 1025 points.
      for (int step = 0; step <= kSteps; ++step) {
        const double x = f.low + (f.high - f.low) * step / kSteps;
        const long double exact = f.reference(x);
        // Dividing by at least 1 makes the measure absolute for small results and relative for
        // large ones. Near a zero of SIN a relative error would be useless, and near EXP(700) an
        // absolute one.
        worst = std::max(worst, std::abs(f.function(x) - exact) / std::max(std::abs(exact), 1.0L));
      }
      // With the coprocessor one bound holds for the whole table; the software needs its own, from
      // 1e-15 up to 1e-9.
      EXPECT_LT(worst, UsesCoprocessor(variant) ? 2e-15 : f.softwareError) << f.name;
    }
  }
}

TEST(MathFunctions, KeepTheLastBitsOfTheSoftware) {
  gVariant = Variant::Zemwin;
  // The calls run while this array is filled, so the variant must be set beforehand. Some expected
  // values are not the best possible ones, such as LOG10(1000) just below 3: the test holds the
  // results to the last bit, so do not replace them with the exact values.
  const std::pair<double, double> cases[] = {
      {ArcSine(0.7), 0.7753974966066169},
      {ArcTangent(1), 0.7853981633974483},
      {ArcTangent(1e300), 1.5707963267948966},
      {Exponential(709), 8.218407461554972e307},
      {Logarithm(1000), 6.907755278978019},
      {Logarithm10(1000), 2.9999999999982117},
      {HyperbolicCosine(700), 5.071160273675023e303},
      {Sine(3), 0.14112000805986724},
      {Sine(0.5), 0.47942553860420306},
      {std::abs(Tangent(kPi / 2)), 1.6353496519246056e16},
      {RadiansToDegrees(kPi), 179.99999999999997},
      {Factorial(170), 7.257415615307999e306},
      {Power(2, 1023), 0x1p1023},
      {Power(-2, 3), -8},
  };
  for (const auto& [actual, expected] : cases)
    EXPECT_EQ(BitsOf(actual), BitsOf(expected)) << expected;

  // What is left of a difference: one unit of the 64th bit shows.
  EXPECT_EQ(Logarithm(0.9999999998), -2.0743436482395516e-10);
}

TEST(MathFunctions, HitTheValuesThatAreExact) {
  for (const Variant variant : kEngines) {
    gVariant = variant;
    // Built anew in each pass, because the calls in it depend on the variant. QuickSine takes
    // degrees, and at 0.5 it gives about half the sine of one degree, 0.0087262, where the true
    // sine is 0.0087265. The last row divides with the variant's own engine, so that its bits can
    // match.
    const std::pair<double, double> cases[] = {
        {Cosine(0), 1},
        {Sine(0), 0},
        {Sine(kPi / 2), 1},
        {ArcSine(1), kPi / 2},
        {ArcCosine(-1), kPi},
        {ArcCosine(1), 0},
        {Exponential(0), 1},
        {Logarithm(1), 0},
        {Logarithm2(1024), 10},
        {HyperbolicTangent(19), 1},
        {HyperbolicSine(1e-10), 1e-10},
        {AreaTangent(0), 0},
        {Power(0, 0), 1},
        {Power(2, -2), 0.25},
        {PowerOfLong(-3, 3), -27},
        {PowerOfLong(-1, INT32_MIN), 1},
        {QuickSine(30), 0.5},
        {QuickSine(45), 0.7071067811921239},
        {QuickSine(0.5), 0.008726201951503754},
        {QuickSine(-90), -1},
        {QuickSine(180), 0},
        {QuickCosine(90), 0},
        {Factorial(0), 1},
        {Permutations(5, 2), 20},
        {Combinations(49, 6), 13983816},
        {RoundToPlaces(1250, -2), 1300},
        {RoundToPlaces(-0.26, 2), DivFloat(-26, 100)},
    };
    // Comparing bits also demands plus zero wherever 0 is expected, as for QuickSine(180).
    for (const auto& row : cases)
      EXPECT_EQ(BitsOf(row.first), BitsOf(row.second))
          << "case " << &row - cases << ": " << row.first;
    // The result is near the top of the range, and steps on the way to it may round, so only a
    // relative bound of 1e-13 is asked for.
    EXPECT_NEAR(Combinations(1000, 500) / 2.7028824094543655e299, 1, 1e-13);
  }
}

TEST(MathFunctions, RaiseTheErrorsOfTheirVariant) {
  struct Case {
    double (*call)();
    int software;
    int coprocessor;
  };
  // An expected 0 means that no error is raised. The lambdas put off each call until the variant
  // is set in the loop below. Power(-8, 3) works only in software, and EXP(-745) fails only there,
  // as its result is too small for a normal double.
  const Case cases[] = {
      {[] { return ArcSine(2); }, 3, 3},
      {[] { return Logarithm(0); }, 3, 3},
      {[] { return AreaCosine(0.5); }, 3, 3},
      {[] { return AreaTangent(-1); }, 3, 1},
      {[] { return Exponential(710); }, 2, 2},
      {[] { return Exponential(1e10); }, 2, 2},
      {[] { return Exponential(-745); }, 2, 0},
      {[] { return Power(0, -1); }, 3, 3},
      {[] { return Power(-8, 3); }, 0, 3},
      {[] { return Power(-8, 0.3); }, 3, 3},
      {[] { return Power(2, 65536); }, 2, 2},
      {[] { return PowerOfLong(0, -1); }, 3, 1},
      {[] { return PowerOfLong(1e300, INT32_MAX); }, 2, 2},
      {[] { return PowerOfLong(10, -400); }, 2, 0},
      {[] { return Factorial(171); }, 2, 2},
      {[] { return Factorial(-1); }, 2, 3},
      {[] { return Combinations(2, 5); }, 3, 3},
      {[] { return Permutations(5, -1); }, 3, 3},
  };
  for (const Variant variant : kEngines) {
    gVariant = variant;
    for (const Case& row : cases) {
      EXPECT_EQ(ErrorOf(row.call), UsesCoprocessor(variant) ? row.coprocessor : row.software)
          << "case " << &row - cases;
    }
  }
}

// The sanitizers judge this one as well.
TEST(MathFunctions, TakeAnyBitPattern) {
  for (const Variant variant : kEngines) {
    gVariant = variant;
    // A new generator for each variant starts the same sequence again, so the variants see the
    // same operands.
    AwkwardDoubles doubles;
    for (int i = 0; i < 1000; ++i) {
      const double x = doubles.Next();
      // An error is as good as a result here, provided its number is not above ERR_NEGATIVE_ROOT.
      const auto expectSound = [&](auto call) { EXPECT_LE(ErrorOf(call), ERR_NEGATIVE_ROOT) << x; };
      for (const Function& f : kFunctions) expectSound([&] { f.function(x); });
      expectSound([&] { Power(x, doubles.Next()); });
      // A NaN would fail this comparison too, so the result must be a real number from -1 to 1.
      expectSound([&] { EXPECT_LE(std::abs(QuickCosine(x)), 1); });
    }
  }
}

}  // namespace
}  // namespace zem
