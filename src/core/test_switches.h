#pragma once

namespace zem {

/// For fuzzing, where code without line starts must come to an end too. It is called between any
/// two steps of the run loop, but only in a build whose steps do not jump to one another.
inline void (*gAfterStep)() = nullptr;

}  // namespace zem
