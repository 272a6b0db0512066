#pragma once

// Menus, list boxes, regions, metafiles and the like live in the host's heap. Each has its bounds,
// but a program that makes them in a loop would still take all the memory of the machine.

#include <cstddef>

namespace zem {

inline size_t gHostMemoryAllowance = size_t{2} << 30;

/// True if the heap has outgrown the allowance. Much of it may never be given back, so the
/// allowance then moves a little beyond it: a program that asks for no more can still be run.
bool HasHostMemoryRunOut();

}  // namespace zem
