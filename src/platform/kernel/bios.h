#pragma once

// The memory that a PC has at fixed places.

#include "platform/base/far_memory.h"

namespace zem {

/// The timer chip's clock. Its channel 0 divides it by 65,536 to make the BIOS tick.
inline constexpr uint32_t kTimerHertz = 1'193'180;

/// The host's milliseconds; 0 while there is no desktop.
uint64_t MachineMilliseconds();

/// 18.2 to a second.
uint64_t BiosTicks();

/// When the count reaches that tick.
uint64_t MillisecondsAtTick(uint64_t tick);

/// Creates the BIOS data area if need be, and brings its tick count up to date. To be called before
/// each access to that area.
void RefreshBiosData();

inline constexpr int kTextScreenColumns = 80;
inline constexpr int kTextScreenRows = 26;

/// The monochrome text screen: a character and an attribute to each cell. Nothing displays it.
Selector TextScreen();

}  // namespace zem
