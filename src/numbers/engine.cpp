/*
 * Gives callers the commonest operations as plain functions, each of which looks up the engine of
 * gVariant anew on every call.
 */
#include "numbers/engine.h"

namespace zem {

double AddFloat(double a, double b) {
  return WithEngine([=](auto engine) { return engine.Add(a, b); });
}

double MulFloat(double a, double b) {
  return WithEngine([=](auto engine) { return engine.Multiply(a, b); });
}

double DivFloat(double a, double b) {
  return WithEngine([=](auto engine) { return engine.Divide(a, b); });
}

int32_t FloatToLong(double x) {
  return WithEngine([=](auto engine) { return engine.ToLong(x); });
}

void ResetEngine() {
  // Needs no look at gVariant, because it only restores static fields.
  Coprocessor::Reset();
}

}  // namespace zem
