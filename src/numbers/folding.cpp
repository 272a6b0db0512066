#include "numbers/folding.h"

#include "numbers/engine.h"

namespace zem {
namespace {

/// The tests on the exponents let a few operands through that fail all the same.
std::optional<double> Attempt(double (*operation)(double, double), double a, double b) {
  // An exception that the last run left pending is not this constant's fault.
  ResetEngine();
  try {
    return operation(a, b);
  } catch (const RaisedError&) {
    return std::nullopt;
  }
}

}  // namespace

std::optional<int32_t> FloatToLongChecked(double x) {
  if (!FitsLong(x)) return std::nullopt;
  return static_cast<int32_t>(x);
}

std::optional<int32_t> FloatIsLong(double x) {
  const std::optional<int32_t> whole = FloatToLongChecked(x);
  if (!whole || BitsOf(*whole) != BitsOf(x)) return std::nullopt;
  return whole;
}

double NegateFloat(double x) {
  return WithEngine([=](auto engine) { return engine.Negate(x); });
}

std::optional<double> AddFloatChecked(double a, double b) {
  if (std::max(ExponentField(a), ExponentField(b)) >= kLargestExponentField) return std::nullopt;
  return Attempt(AddFloat, a, b);
}

std::optional<double> MulFloatChecked(double a, double b) {
  const int field = ExponentField(a) + ExponentOf(b);
  if (field < 0 || field > kLargestExponentField) return std::nullopt;
  return Attempt(MulFloat, a, b);
}

std::optional<double> DivFloatChecked(double a, double b) {
  constexpr int kLargestDistance = 127;
  const int distance = ExponentField(a) - ExponentField(b);
  if (ExponentField(b) == 0 || distance < 0 || distance > kLargestDistance) return std::nullopt;
  return Attempt(DivFloat, a, b);
}

}  // namespace zem
