#pragma once

// The arithmetic of the MAT statements. In software it is that of the operators, errors included.
// On the coprocessor it raises nothing: an exception stays pending for the next checked operation.

#include <type_traits>

#include "numbers/engine.h"

namespace zem::matrix {

template <typename Engine>
struct Arithmetic : Engine {};

template <>
struct Arithmetic<Coprocessor> {
  static double Add(double a, double b) { return Coprocessor::Unchecked(a + b, a, b); }
  static double Subtract(double a, double b) { return Coprocessor::Unchecked(a - b, a, b); }
  static double Multiply(double a, double b) { return Coprocessor::Unchecked(a * b, a, b); }
  static double Divide(double a, double b) { return Coprocessor::Unchecked(a / b, a, b); }
};

/// Calls the function with the Arithmetic of gVariant.
template <typename Function>
decltype(auto) WithArithmetic(Function&& function) {
  return WithEngine([&]<typename Engine>(Engine) { return function(Arithmetic<Engine>{}); });
}

/// A double with the operators of a software engine.
template <typename Engine>
struct SoftwareTerm {
  double value;

  static SoftwareTerm Of(double x) { return {x}; }
  double ToDouble() const { return value; }

  friend SoftwareTerm operator-(SoftwareTerm x) { return {FlipSign(x.value)}; }
  friend SoftwareTerm operator+(SoftwareTerm x, SoftwareTerm y) {
    return {Engine::Add(x.value, y.value)};
  }
  friend SoftwareTerm operator*(SoftwareTerm x, SoftwareTerm y) {
    return {Engine::Multiply(x.value, y.value)};
  }
  friend SoftwareTerm operator/(SoftwareTerm x, SoftwareTerm y) {
    return {Engine::Divide(x.value, y.value)};
  }
};

/// An intermediate result of a closed formula. The coprocessor keeps those in its registers.
template <typename Engine>
using Term =
    std::conditional_t<std::is_same_v<Engine, Coprocessor>, WideDouble, SoftwareTerm<Engine>>;

}  // namespace zem::matrix
