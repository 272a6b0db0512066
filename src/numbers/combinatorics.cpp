/*
 * Counts ordered and unordered selections. The products are formed in the wide type of the engine
 * in use and narrowed to a double only at the end.
 */
#include "numbers/engine.h"
#include "numbers/math_functions.h"

namespace zem {
namespace {

/// n x (n - 1) x ..., with that many factors.
template <typename Engine>
typename Engine::Wide FallingProduct(int n, int factors) {
  using Wide = typename Engine::Wide;
  Wide product = Wide::Of(1);
  for (int i = 0; i < factors; ++i) product = product * Wide::Of(n - i);
  return product;
}

void CheckSelection(int n, int k) {
  // A negative n fails here too, since no k satisfies 0 <= k <= n.
  if (k < 0 || k > n) RaiseError(ERR_DOMAIN);
}

}  // namespace

double Factorial(int16_t n) {
  if (n < 0) RaiseError(UsesCoprocessor(gVariant) ? ERR_DOMAIN : ERR_OVERFLOW);
  return Permutations(n, n);
}

double Permutations(int16_t n, int16_t k) {
  CheckSelection(n, k);
  return WithEngine(
      [=]<typename Engine>(Engine) { return Engine::Narrow(FallingProduct<Engine>(n, k)); });
}

double Combinations(int16_t n, int16_t k) {
  CheckSelection(n, k);
  return WithEngine([=]<typename Engine>(Engine) {
    // For n = 5 and k = 2 this is (5 x 4) / (2 x 1) = 10.
    return Engine::Narrow(FallingProduct<Engine>(n, k) / FallingProduct<Engine>(k, k));
  });
}

}  // namespace zem
