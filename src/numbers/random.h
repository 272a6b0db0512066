#pragma once

// The two random generators.

#include <cstdint>

namespace zem {

void SeedRandom(uint32_t seed);

/// RND: from 0 up to, but not including, 1.
double NextRnd();

/// RAND: from 0 up to, but not including, the limit; 0 if that is 0.
int32_t NextRand(uint16_t limit);

}  // namespace zem
