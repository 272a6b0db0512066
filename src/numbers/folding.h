#pragma once

// Arithmetic on constants, for the optimiser. A result has the bits that the engine of gVariant
// would give at run time. Nothing is raised: what might fail is refused, and left to the run.
// The operations on longs are in long_operations.h.

#include <cstdint>
#include <optional>

namespace zem {

/// The truncated value, if the magnitude is below 2^31.
std::optional<int32_t> FloatToLongChecked(double x);

/// The same, but only if the long converts back to the same bits.
std::optional<int32_t> FloatIsLong(double x);

/// The minus of the language, which never fails.
double NegateFloat(double x);

std::optional<double> AddFloatChecked(double a, double b);
std::optional<double> MulFloatChecked(double a, double b);
std::optional<double> DivFloatChecked(double a, double b);

}  // namespace zem
