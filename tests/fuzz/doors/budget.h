#pragma once

// Whatever could go on for ever spends steps, and is cut off when they are used up.

#include <chrono>
#include <optional>

namespace zem::fuzz {

struct OutOfSteps {};

/// The fuzzer also cuts off an input whose steps are slow. A replay goes by steps alone.
inline std::optional<std::chrono::milliseconds> gPatience;

void GrantSteps(int steps);

/// Throws OutOfSteps.
void SpendSteps(int steps);

}  // namespace zem::fuzz
