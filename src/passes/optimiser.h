#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace zem {

/// Rewrites one compiled line in place into shorter or cheaper tokens. They compute the same,
/// except that arithmetic on integers wraps, and that constants are joined before they are applied.
/// The code ends with its TK_END, and its names are resolved. Returns the new number of words,
/// TK_END included, which is never more than before.
size_t OptimizeLineCode(std::span<uint16_t> code);

}  // namespace zem
