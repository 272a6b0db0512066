#pragma once

// The PC's speaker, and the timer chip that drives it.

#include <cstdint>
#include <optional>

namespace zem {

/// Nothing for a port that is not one of 40h to 43h and 61h.
std::optional<uint8_t> ReadSpeakerPort(uint16_t port);
void WriteSpeakerPort(uint16_t port, uint8_t value);

// These two go through the ports, as a program would. The pitch is not 0.
void StartSpeaker(uint32_t hertz);
void StopSpeaker();

/// Silences the speaker, closes the voice, and lets go of the host's audio device.
void ResetSound();

}  // namespace zem
