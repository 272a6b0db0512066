#pragma once

#include <cstdint>
#include <random>

#include "numbers/double_bits.h"

namespace zem {

/// The number of the error that the action raises, or 0.
template <typename Action>
int ErrorOf(Action action) {
  try {
    action();
    return 0;
  } catch (const RaisedError& error) {
    return error.code;
  }
}

#define EXPECT_RAISES(expression, number) EXPECT_EQ(ErrorOf([&] { (void)(expression); }), number)

/// Doubles that favour the ends of the range, near exponents, and runs of equal bits.
class AwkwardDoubles {
 public:
  double Next() {
    constexpr int kFields[] = {0, 50, 990, 1010, 1023, 1023, 1023, 2020};
    const int field = kFields[random_() % std::size(kFields)] + static_cast<int>(random_() % 28);
    uint64_t fraction = random_() >> (random_() % 3 == 0 ? random_() % 64 : 0);
    if (random_() % 3 == 0) fraction <<= random_() % 64;
    if (random_() % 2 == 0) fraction = ~fraction;
    return PackDouble(random_(), field, fraction);
  }

 private:
  std::mt19937_64 random_;
};

}  // namespace zem
