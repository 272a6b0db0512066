/*
 * Keeps one global allowance of steps, renewed by each grant together with its starting time.
 */
#include "fuzz/doors/budget.h"

namespace zem::fuzz {
namespace {

using Clock = std::chrono::steady_clock;

int gStepsLeft = 0;
Clock::time_point gGranted;

}  // namespace

void GrantSteps(int steps) {
  gStepsLeft = steps;
  gGranted = Clock::now();
}

void SpendSteps(int steps) {
  // Compared before subtracting, so the balance cannot go below zero; spending exactly what is
  // left still succeeds.
  if (gStepsLeft < steps || (gPatience && Clock::now() - gGranted > *gPatience)) throw OutOfSteps{};
  gStepsLeft -= steps;
}

}  // namespace zem::fuzz
