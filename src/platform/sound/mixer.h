#pragma once

// Turns what the speaker and the voice are doing into samples. Nothing ever waits for it, so sounds
// take the same time with or without a loudspeaker.

#include <cstdint>

namespace zem::sound {

struct Tone {
  double hertz = 0;  // 0 is a rest.
  double milliseconds = 0;
  double soundingPart = 1;  // The rest of the time is silence.
  uint8_t volume = 128;
  bool isNoise = false;
};

/// Sounds until it is set to 0.
void SetSpeakerPitch(double hertz);

/// Plays it after those that were given before.
void PlayTone(const Tone& tone);
void DropTones();

/// Lets go of the host's audio device.
void StopMixer();

}  // namespace zem::sound
