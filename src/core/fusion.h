#pragma once

#include <cstdint>
#include <span>

namespace zem {

/// On from the start. Tests switch it off to show that it changes nothing but the speed.
inline bool gFuseTokens = true;

/// Marks the runs of common/fused_runs.h in code that has been through the structure pass. Only
/// the first word of a run changes, so a jump into the middle of one finds ordinary tokens.
void FuseTokens(std::span<uint16_t> code);

}  // namespace zem
