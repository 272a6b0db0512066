#pragma once

#include <SDL.h>

#include "platform/host/host.h"

namespace zem::sdl {

/// The loudspeaker. Its device is opened by the first sound, and rests while there is none.
class Speaker {
 public:
  Speaker() = default;
  Speaker(const Speaker&) = delete;
  ~Speaker();

  void Beep();
  void SetSource(AudioSource source);
  void RestIfSilent();

 private:
  bool Open();
  void Fill(std::span<int16_t> samples);

  SDL_AudioDeviceID device_ = 0;
  bool hasTriedToOpen_ = false;
  bool isPlaying_ = false;
  // SDL's thread reads these two, so they change only under the device's lock.
  AudioSource source_;
  int beepSamplesLeft_ = 0;
};

}  // namespace zem::sdl
