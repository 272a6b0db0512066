#pragma once

// The three number engines. Each is a type with the same static functions on doubles:
//
//   FromLong ToLong                                       conversions; ToLong truncates
//   Add Subtract Multiply Divide Modulo FloorDivide       the operators
//   Increment Decrement Twice Halve Square SquareRoot
//   Negate Sign                                           the minus of the language, and SGN
//   Equal NotEqual Less LessOrEqual Greater GreaterOrEqual
//   IsZero IsNotZero IsNegative IsNotNegative IsPositive IsNotPositive
//   Floor Ceiling Truncate Round Fraction
//   Reset                                                 at the start of a run and at each error
//
// They raise the errors of their variant through RaiseError. Hot code takes the engine as a
// template parameter; the rest asks WithEngine. The mathematical functions are in math_functions.h.

#include "common/variant.h"
#include "numbers/coprocessor_engine.h"
#include "numbers/software_engine.h"

namespace zem {

/// Calls the function with the engine of gVariant:
///   WithEngine([&](auto engine) { return engine.Multiply(a, b); })
template <typename Function>
decltype(auto) WithEngine(Function&& function) {
  if (UsesCoprocessor(gVariant)) return function(Coprocessor{});
  if (Needs386(gVariant)) return function(Software386{});
  return function(Software286{});
}

// The commonest operations, in the engine of gVariant.

double AddFloat(double a, double b);
double MulFloat(double a, double b);
double DivFloat(double a, double b);
int32_t FloatToLong(double x);

/// For the start of a run, and for every error: forgets the coprocessor's pending exceptions.
void ResetEngine();

}  // namespace zem
