/*
 * Rounds at a decimal place by scaling with a power of ten, rounding to a whole number and scaling
 * back.
 */
#include <algorithm>
#include <cstdlib>

#include "numbers/engine.h"
#include "numbers/math_functions.h"

namespace zem {

double RoundToPlaces(double x, int16_t places) {
  constexpr int kMostPlaces = 19;
  double power = 1;  // exact in every step
  // Counts beyond 19 either way act as 19.
  for (int i = std::min(std::abs(places), kMostPlaces); i > 0; --i) power *= 10;

  return WithEngine([=](auto engine) {
    if (places > 0) return engine.Divide(engine.Round(engine.Multiply(x, power)), power);
    if (places < 0) return engine.Multiply(engine.Round(engine.Divide(x, power)), power);
    return engine.Round(x);
  });
}

}  // namespace zem
