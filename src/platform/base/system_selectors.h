#pragma once

// The selectors that the platform layer keeps for itself, between the BIOS data area and the
// application's.

#include "platform/base/far_memory.h"

namespace zem {

inline constexpr Selector kApplicationDataSelector = 0x50;
inline constexpr Selector kProgramPrefixSelector = 0x51;
inline constexpr Selector kEnvironmentSelector = 0x52;
inline constexpr Selector kTextScreenSelector = 0x53;
inline constexpr Selector kCommEventSelector = 0x54;
inline constexpr Selector kSoundEventSelector = 0x55;
inline constexpr Selector kMachineStackSelector = 0x56;
inline constexpr Selector kSystemCodeSelector = 0x57;
inline constexpr Selector kTaskSelector = 0x58;
inline constexpr Selector kFirstSystemModuleSelector = 0x60;

static_assert(kApplicationDataSelector > kBiosDataSelector);
static_assert(kFirstSystemModuleSelector + 0x10 <= kFirstApplicationSelector);

/// Gives the selector its zeroed block unless it has one, and tells whether it did.
inline bool CreateFixedBlockOnce(Selector selector, uint32_t bytes) {
  if (FindBlock(selector)) return false;
  ResizeFixedBlock(selector, bytes);
  return true;
}

}  // namespace zem
