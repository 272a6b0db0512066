/*
 * Emulates the timer chip's counters and the speaker control port, and passes the resulting pitch
 * to the mixer. Port writes go to a Counter or to gControl, and UpdatePitch then derives the pitch
 * from both. StartSpeaker and StopSpeaker use the same port writes, so programs that read the
 * ports see a consistent state.
 */
#include "platform/sound/speaker.h"

#include <array>
#include <utility>

#include "platform/kernel/bios.h"
#include "platform/sound/mixer.h"
#include "platform/sound/voices.h"

namespace zem {
namespace {

constexpr uint16_t kFirstCounterPort = 0x40;
constexpr uint16_t kSpeakerCounterPort = 0x42;
constexpr uint16_t kCommandPort = 0x43;
constexpr uint16_t kControlPort = 0x61;

constexpr uint8_t kSpeakerOn = 0x03;
constexpr uint8_t kRefreshBit = 0x10;
constexpr uint8_t kSquareWaveCommand = 0xB6;

/// One of the chip's three counters, whose 16 bits pass through an 8-bit port.
class Counter {
 public:
  // The 16-bit register cannot hold 0x10000, so 0 stands for it.
  uint32_t Divisor() const { return divisor_ == 0 ? 0x10000 : divisor_; }

  void Command(uint8_t command) {
    const auto access = static_cast<Access>(command >> 4 & 3);
    if (access == kLatch) {
      // Freezes the count for the coming reads and leaves the access mode as it was.
      latched_ = Count();
    } else {
      access_ = access;
    }
    isHighByteNext_ = false;
  }

  void Write(uint8_t byte) {
    if (NextIsHigh()) {
      // With both bytes in use, the divisor changes only when the high byte arrives; until then
      // the old one counts.
      divisor_ = static_cast<uint16_t>(byte << 8 | (access_ == kLowThenHigh ? lowByte_ : 0));
    } else if (access_ == kLowOnly) {
      divisor_ = byte;
    } else {
      lowByte_ = byte;
    }
  }

  uint8_t Read() {
    const uint16_t count = latched_.value_or(Count());
    const bool isHigh = NextIsHigh();
    // A latched count lasts until its last byte is read: after the high byte in the two-byte mode,
    // after a single read in the others.
    if (!isHighByteNext_) latched_.reset();
    return static_cast<uint8_t>(isHigh ? count >> 8 : count);
  }

 private:
  enum Access { kLatch, kLowOnly, kHighOnly, kLowThenHigh };

  bool NextIsHigh() {
    if (access_ != kLowThenHigh) return access_ == kHighOnly;
    // Reads and writes share this flag, so a two-byte access should be completed before the other
    // kind begins. A command resets it.
    return std::exchange(isHighByteNext_, !isHighByteNext_);
  }

  uint16_t Count() const {
    // Counts down from the divisor to 1 and starts again. A full 0x10000 wraps to 0.
    return static_cast<uint16_t>(Divisor() -
                                 MachineMilliseconds() * kTimerHertz / 1000 % Divisor());
  }

  Access access_ = kLowThenHigh;
  bool isHighByteNext_ = false;
  uint8_t lowByte_ = 0;
  uint16_t divisor_ = 0;
  std::optional<uint16_t> latched_;
};

std::array<Counter, 3> gCounters;
uint8_t gControl = 0;

bool IsCounterPort(uint16_t port) {
  return port >= kFirstCounterPort && port <= kSpeakerCounterPort;
}

void UpdatePitch() {
  // Both bits have to be set; either one alone leaves the speaker silent.
  const bool isOn = (gControl & kSpeakerOn) == kSpeakerOn;
  sound::SetSpeakerPitch(isOn ? double{kTimerHertz} / gCounters.back().Divisor() : 0);
}

}  // namespace

std::optional<uint8_t> ReadSpeakerPort(uint16_t port) {
  if (IsCounterPort(port)) return gCounters[port - kFirstCounterPort].Read();
  // Programs time short waits by the memory refresh bit, so it must keep changing.
  if (port == kControlPort) return std::exchange(gControl, gControl ^ kRefreshBit);
  return std::nullopt;
}

void WriteSpeakerPort(uint16_t port, uint8_t value) {
  if (IsCounterPort(port)) gCounters[port - kFirstCounterPort].Write(value);
  // The top two bits choose the counter. A value of 3 names none of the three and is ignored.
  if (const size_t counter = value >> 6; port == kCommandPort && counter < gCounters.size()) {
    gCounters[counter].Command(value);
  }
  if (port == kControlPort) gControl = value;
  if (port == kControlPort || port == kSpeakerCounterPort) UpdatePitch();
}

void StartSpeaker(uint32_t hertz) {
  const uint32_t divisor = kTimerHertz / hertz;
  // 0xB6 selects counter 2 with the low byte first, and resets the byte order. A divisor of 0x04A9
  // then goes out as A9h and 04h. The speaker is switched on last, so that it does not start at
  // the old pitch.
  WriteSpeakerPort(kCommandPort, kSquareWaveCommand);
  WriteSpeakerPort(kSpeakerCounterPort, static_cast<uint8_t>(divisor));
  WriteSpeakerPort(kSpeakerCounterPort, static_cast<uint8_t>(divisor >> 8));
  WriteSpeakerPort(kControlPort, gControl | kSpeakerOn);
}

void StopSpeaker() {
  WriteSpeakerPort(kControlPort, gControl & ~kSpeakerOn);
}

void ResetSound() {
  StopSpeaker();
  CloseSound();
  sound::StopMixer();
}

}  // namespace zem
