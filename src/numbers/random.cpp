/*
 * Two linear congruential generators with separate states, seeded together, so that one seed
 * repeats both sequences.
 */
#include "numbers/random.h"

#include "platform/base/bytes.h"

namespace zem {
namespace {

uint64_t gRndState = 0;  // 48 bits
uint32_t gRandState = 0;

}  // namespace

void SeedRandom(uint32_t seed) {
  // The seed's words change places above 16 zero bits: 0x00010002 gives 0x000200010000.
  gRndState = uint64_t{LowWord(seed)} << 32 | uint64_t{HighWord(seed)} << 16;
  gRandState = seed;
}

double NextRnd() {
  constexpr uint64_t kMultiplier = 0x5DEECE66D;
  constexpr uint64_t kIncrement = 11;
  constexpr uint64_t kModulus = uint64_t{1} << 48;
  gRndState = (kMultiplier * gRndState + kIncrement) % kModulus;
  return static_cast<double>(gRndState) / kModulus;
}

int32_t NextRand(uint16_t limit) {
  constexpr uint32_t kMultiplier = 1103515245;
  constexpr uint32_t kIncrement = 12345;
  gRandState = kMultiplier * gRandState + kIncrement;
  // Scales the high word instead of taking a remainder: 0x8000 with limit 10 gives 5.
  return HighWord(uint32_t{HighWord(gRandState)} * limit);
}

}  // namespace zem
