/*
 * Mixes an optional sound source and a beep into one mono stream. Beep, and SetSource when given a
 * source, open or wake the device and then change the shared state under its lock; SDL's audio
 * thread calls Fill, which reads that state. RestIfSilent, called from the host's event polling,
 * pauses the device until the next sound.
 */
#include "platform/host/sdl_speaker.h"

#include <fcntl.h>
#include <unistd.h>
#include <cmath>
#include <numbers>
#include <utility>

namespace zem::sdl {
namespace {

constexpr int kBufferSamples = 512;
constexpr int kBeepSamples = kAudioSamplesPerSecond / 8;
constexpr double kBeepHertz = 880;
constexpr double kBeepAmplitude = 6000;

/// A tone that dies away.
int BeepSample(int samplesLeft) {
  // The count runs down, so it also serves as the volume: full at 5512 samples left, half at 2756,
  // nearly nothing at 1.
  const double phase = 2 * std::numbers::pi * kBeepHertz * samplesLeft / kAudioSamplesPerSecond;
  return static_cast<int>(std::sin(phase) * kBeepAmplitude * samplesLeft / kBeepSamples);
}

/// On a machine without a sound card, the sound libraries fill the terminal with complaints.
class MutedErrorOutput {
 public:
  MutedErrorOutput() {
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere < 0) return;
    saved_ = dup(STDERR_FILENO);
    // Standard error is redirected only once a copy of it is saved; without one the destructor
    // could not restore it.
    if (saved_ >= 0) dup2(nowhere, STDERR_FILENO);
    close(nowhere);
  }
  MutedErrorOutput(const MutedErrorOutput&) = delete;
  ~MutedErrorOutput() {
    if (saved_ < 0) return;
    dup2(saved_, STDERR_FILENO);
    close(saved_);
  }

 private:
  int saved_ = -1;
};

}  // namespace

Speaker::~Speaker() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
}

bool Speaker::Open() {
  // Only one attempt is made: after a failure device_ stays 0 and later sounds are skipped.
  if (!std::exchange(hasTriedToOpen_, true)) {
    const MutedErrorOutput muted;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec format{};
    format.freq = kAudioSamplesPerSecond;
    format.format = AUDIO_S16SYS;
    format.channels = 1;
    format.samples = kBufferSamples;
    format.userdata = this;
    format.callback = [](void* self, Uint8* bytes, int size) {
      static_cast<Speaker*>(self)->Fill(
          {reinterpret_cast<int16_t*>(bytes), size / sizeof(int16_t)});
    };
    device_ = SDL_OpenAudioDevice(nullptr, SDL_FALSE, &format, nullptr, 0);
  }
  if (device_ == 0) return false;
  // SDL opens a device paused; this also wakes one that RestIfSilent has put to rest.
  SDL_PauseAudioDevice(device_, SDL_FALSE);
  isPlaying_ = true;
  return true;
}

void Speaker::Beep() {
  if (!Open()) return;
  SDL_LockAudioDevice(device_);
  beepSamplesLeft_ = kBeepSamples;
  SDL_UnlockAudioDevice(device_);
}

void Speaker::SetSource(AudioSource source) {
  if (source) Open();
  if (device_ == 0) return;
  // The lock waits for a running Fill, so the former source is out of use on return.
  SDL_LockAudioDevice(device_);
  source_ = std::move(source);
  SDL_UnlockAudioDevice(device_);
}

void Speaker::RestIfSilent() {
  if (!isPlaying_) return;
  SDL_LockAudioDevice(device_);
  isPlaying_ = source_ || beepSamplesLeft_ > 0;
  SDL_UnlockAudioDevice(device_);
  if (!isPlaying_) SDL_PauseAudioDevice(device_, SDL_TRUE);
}

void Speaker::Fill(std::span<int16_t> samples) {
  std::fill(samples.begin(), samples.end(), 0);
  if (source_) source_(samples);
  for (size_t i = 0; i < samples.size() && beepSamplesLeft_ > 0; ++i) {
    // The sum is an int, so 30000 + 5000 is clamped to 32767 rather than wrapping round.
    const int mixed = samples[i] + BeepSample(beepSamplesLeft_--);
    samples[i] = static_cast<int16_t>(std::clamp<int>(mixed, INT16_MIN, INT16_MAX));
  }
}

}  // namespace zem::sdl
