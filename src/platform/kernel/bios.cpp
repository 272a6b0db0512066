#include "platform/kernel/bios.h"

#include "platform/base/system_selectors.h"
#include "platform/host/host.h"

namespace zem {
namespace {

constexpr uint64_t kCountsPerTick = 65536;

}  // namespace

uint64_t MachineMilliseconds() {
  return gHost == nullptr ? 0 : gHost->Milliseconds();
}

uint64_t BiosTicks() {
  return MachineMilliseconds() * kTimerHertz / (kCountsPerTick * 1000);
}

uint64_t MillisecondsAtTick(uint64_t tick) {
  return (tick * kCountsPerTick * 1000 + kTimerHertz - 1) / kTimerHertz;
}

void RefreshBiosData() {
  constexpr uint16_t kTickCountOffset = 0x6C;
  CreateFixedBlockOnce(kBiosDataSelector, kSegmentBytes);
  WriteFar<uint32_t>(MakeFar(kBiosDataSelector, kTickCountOffset),
                     static_cast<uint32_t>(BiosTicks()));
}

Selector TextScreen() {
  CreateFixedBlockOnce(kTextScreenSelector, kTextScreenColumns * kTextScreenRows * 2);
  return kTextScreenSelector;
}

}  // namespace zem
