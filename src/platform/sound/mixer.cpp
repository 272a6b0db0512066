/*
 * Adds a speaker tone and a queue of voice tones into 16-bit samples. The setters change gMixer
 * under its mutex, and the host pulls samples through Mix, which holds the same mutex for a whole
 * buffer. Connect registers Mix when there is something to sound, and has to run before the lock
 * is taken.
 */
#include "platform/sound/mixer.h"

#include <algorithm>
#include <deque>
#include <mutex>

#include "platform/host/host.h"

namespace zem::sound {
namespace {

constexpr int kSpeakerAmplitude = 4000;
constexpr int kAmplitudePerVolume = 32;
constexpr double kMillisecondsPerSample = 1000.0 / kAudioSamplesPerSecond;

class SquareWave {
 public:
  /// 1 or -1; 0 for a pitch that the samples cannot hold.
  int Next(double hertz, bool isNoise = false) {
    // Below half the sample rate the phase grows by less than 0.5, so one subtraction is enough to
    // wrap it.
    if (hertz <= 0 || hertz >= kAudioSamplesPerSecond / 2.0) return 0;
    phase_ += hertz / kAudioSamplesPerSecond;
    if (phase_ >= 1) {
      phase_ -= 1;
      // A shift register that steps once per cycle, so the pitch sets how coarse the noise is.
      noise_ = noise_ >> 1 ^ ((noise_ & 1) != 0 ? kNoiseTaps : 0);
    }
    return (isNoise ? (noise_ & 1) != 0 : phase_ < 0.5) ? 1 : -1;
  }

 private:
  static constexpr uint16_t kNoiseTaps = 0xB400;

  double phase_ = 0;
  // Must not be 0, since a register of 0 would stay there.
  uint16_t noise_ = 1;
};

/// Shared with the host's audio thread.
struct Mixer {
  std::mutex mutex;
  double speakerHertz = 0;
  std::deque<Tone> tones;
  double intoFirstTone = 0;
  SquareWave speaker;
  SquareWave voice;

  int NextVoiceSample() {
    while (!tones.empty() && intoFirstTone >= tones.front().milliseconds) {
      // Carries the excess into the next tone, so rounding to whole samples does not add up.
      intoFirstTone -= tones.front().milliseconds;
      tones.pop_front();
    }
    if (tones.empty()) return 0;
    const Tone& tone = tones.front();
    intoFirstTone += kMillisecondsPerSample;
    if (intoFirstTone > tone.milliseconds * tone.soundingPart) return 0;
    return voice.Next(tone.hertz, tone.isNoise) * tone.volume * kAmplitudePerVolume;
  }
} gMixer;

void Mix(std::span<int16_t> samples) {
  const std::lock_guard lock(gMixer.mutex);
  for (int16_t& sample : samples) {
    // At most 4000 + 255 * 32 = 12160, which fits in 16 bits.
    sample = static_cast<int16_t>(gMixer.speaker.Next(gMixer.speakerHertz) * kSpeakerAmplitude +
                                  gMixer.NextVoiceSample());
  }
}

/// Never under the mutex: the host waits here for a Mix that is running.
void Connect() {
  if (gHost != nullptr) gHost->SetAudioSource(Mix);
}

}  // namespace

void SetSpeakerPitch(double hertz) {
  // Silencing does not need the host, so it does not claim the audio device.
  if (hertz != 0) Connect();
  const std::lock_guard lock(gMixer.mutex);
  gMixer.speakerHertz = hertz;
}

void PlayTone(const Tone& tone) {
  constexpr size_t kMaxWaiting = 0x4000;  // Without a loudspeaker, nobody takes them.
  Connect();
  const std::lock_guard lock(gMixer.mutex);
  if (gMixer.tones.size() < kMaxWaiting) gMixer.tones.push_back(tone);
}

void DropTones() {
  const std::lock_guard lock(gMixer.mutex);
  gMixer.tones.clear();
  // Otherwise the next tone would lose its beginning.
  gMixer.intoFirstTone = 0;
}

void StopMixer() {
  if (gHost != nullptr) gHost->SetAudioSource({});
}

}  // namespace zem::sound
