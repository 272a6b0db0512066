/*
 * Keeps the queue of the single sound voice and works out by the machine's clock which notes are
 * over, whether or not they are heard. The setters turn notes into finished tones; StartSound
 * hands the queue to the mixer, and later tones follow as they are added. There is no timer:
 * FindVoice drops the played notes whenever a function asks for the voice, so go through it
 * instead of reading gVoice directly. OpenSound has to come first.
 */
#include "platform/sound/voices.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <utility>

#include "platform/base/constants.h"
#include "platform/base/system_selectors.h"
#include "platform/kernel/bios.h"
#include "platform/sound/mixer.h"

namespace zem {
namespace {

using sound::Tone;

constexpr int kVoices = 1;
constexpr int kNoteBytes = 6;
constexpr int kHighestNote = 84;
constexpr double kTickMilliseconds = 2.5;
constexpr FarAddress kThresholdEvent = MakeFar(kSoundEventSelector);

struct Voice {
  std::deque<Tone> queue;
  size_t capacity = 32;
  size_t threshold = 0;
  // While this is true the queue is not empty, which UntilFirstNoteEnds relies on.
  bool isPlaying = false;
  double firstNoteStart = 0;

  int tempo = 120;
  uint8_t volume = 128;
  int mode = S_NORMAL;
  int pitch = 0;

  double UntilFirstNoteEnds() const {
    return firstNoteStart + queue.front().milliseconds - static_cast<double>(MachineMilliseconds());
  }

  void DropPlayedNotes() {
    while (isPlaying && UntilFirstNoteEnds() <= 0) {
      // Adds the note's length instead of taking the present time, so a late call causes no drift
      // and can drop several notes.
      firstNoteStart += queue.front().milliseconds;
      // Set as the queue falls below the threshold: with 3, when the third-last note ends. A
      // threshold of 0 is never reached here, as the queue still holds a note.
      if (queue.size() == threshold) WriteFar<uint16_t>(kThresholdEvent, 1);
      queue.pop_front();
      isPlaying = !queue.empty();
    }
  }

  int Add(const Tone& tone) {
    if (queue.size() >= capacity) return S_SERQFUL;
    queue.push_back(tone);
    // Before the start, tones only wait here; StartSound passes them on together.
    if (isPlaying) sound::PlayTone(tone);
    return 0;
  }
};

std::optional<Voice> gVoice;
// Waits for the given milliseconds. Null or a result of false ends WaitSoundState early.
bool (*gSleep)(uint32_t) = nullptr;

/// The voice as it is by now, or null.
Voice* FindVoice(int number = 1) {
  if (!gVoice || number != 1) return nullptr;
  gVoice->DropPlayedNotes();
  return &*gVoice;
}

bool Within(int value, int first, int last) {
  return value >= first && value <= last;
}

double PitchOf(int note) {
  constexpr int kConcertA = 34;
  // Twelve notes make an octave: note 34 is 440 hertz and note 46 is 880.
  return 440 * std::exp2((note - kConcertA) / 12.0);
}

}  // namespace

int OpenSound() {
  if (gVoice) return S_SERDVNA;
  gVoice.emplace();
  // GetThresholdEvent creates the block, so it has to be called before anything writes the event.
  WriteFar<uint16_t>(GetThresholdEvent(), 0);
  return kVoices;
}

void CloseSound() {
  StopSound();
  gVoice.reset();
}

int SetVoiceQueueSize(int number, int bytes) {
  Voice* voice = FindVoice(number);
  if (voice == nullptr) return S_SERDVNA;
  if (voice->isPlaying) return S_SERMACT;
  if (bytes < kNoteBytes) return S_SEROFM;
  // 192 bytes hold 32 notes; a remainder is dropped. Notes still waiting are lost.
  voice->capacity = bytes / kNoteBytes;
  voice->queue.clear();
  return 0;
}

int SetVoiceAccent(int number, int tempo, int volume, int mode, int pitch) {
  Voice* voice = FindVoice(number);
  if (voice == nullptr) return S_SERDVNA;
  if (!Within(tempo, 32, 255)) return S_SERDTP;
  if (!Within(volume, 0, 255)) return S_SERDVL;
  if (!Within(mode, S_NORMAL, S_STACCATO)) return S_SERDMD;
  if (!Within(pitch, 0, kHighestNote - 1)) return S_SERDPT;
  // Reached only if all four values are valid, so an error changes nothing. Tones already queued
  // keep their old settings.
  voice->tempo = tempo;
  voice->volume = static_cast<uint8_t>(volume);
  voice->mode = mode;
  voice->pitch = pitch;
  return 0;
}

int SetVoiceEnvelope(int number, int shape, int) {
  if (FindVoice(number) == nullptr) return S_SERDVNA;
  return shape == 0 ? 0 : S_SERDSH;
}

int SetVoiceNote(int number, int note, int length, int dots) {
  constexpr double kSoundingParts[] = {7.0 / 8, 1, 3.0 / 4};
  constexpr double kWholeNoteAtTempoOne = 4 * 60'000;
  Voice* voice = FindVoice(number);
  if (voice == nullptr) return S_SERDVNA;
  if (!Within(note, 0, kHighestNote)) return S_SERBDNT;
  if (!Within(length, 1, 255)) return S_SERDLN;
  if (!Within(dots, 0, 15)) return S_SERDCC;
  // At tempo 120, a length of 4 gives 240000 / 480 = 500 milliseconds, or 750 with one dot. The
  // pitch offset wraps at the top: note 84 raised by 1 becomes note 1. Note 0 is a rest and is not
  // shifted.
  return voice->Add({note == 0 ? 0 : PitchOf((note - 1 + voice->pitch) % kHighestNote + 1),
                     kWholeNoteAtTempoOne / (voice->tempo * length) * std::pow(1.5, dots),
                     kSoundingParts[voice->mode], voice->volume});
}

int SetVoiceSound(int number, uint32_t frequency, int duration) {
  Voice* voice = FindVoice(number);
  if (voice == nullptr) return S_SERDVNA;
  if (HighWord(frequency) > INT16_MAX) return S_SERDFQ;
  if (duration < 0) return S_SERDDR;
  // The frequency has 16 fractional bits: 0x01B80000 is 440 hertz. A duration of 400 lasts one
  // second.
  return voice->Add({frequency / 65536.0, duration * kTickMilliseconds, 1, voice->volume});
}

int SetSoundNoise(int source, int duration) {
  Voice* voice = FindVoice();
  if (voice == nullptr) return S_SERDVNA;
  if (!Within(source, S_PERIOD512, S_WHITEVOICE)) return S_SERDSR;
  if (duration < 0) return S_SERDDR;
  // Both kinds divide the timer's clock by 512, 1024 or 2048. The fourth source would follow a
  // further voice, and here is an octave lower again.
  return voice->Add({double{kTimerHertz} / (512 << source % S_WHITE512),
                     duration * kTickMilliseconds, 1, voice->volume, source >= S_WHITE512});
}

int StartSound() {
  Voice* voice = FindVoice();
  if (voice == nullptr) return S_SERDVNA;
  // Starting twice would give the mixer the same tones again.
  if (voice->isPlaying || voice->queue.empty()) return 0;
  voice->isPlaying = true;
  voice->firstNoteStart = static_cast<double>(MachineMilliseconds());
  for (const Tone& tone : voice->queue) sound::PlayTone(tone);
  return 0;
}

int StopSound() {
  Voice* voice = FindVoice();
  if (voice == nullptr) return S_SERDVNA;
  voice->isPlaying = false;
  voice->queue.clear();
  // The mixer holds its own copies, which would play on after the queue is cleared.
  sound::DropTones();
  return 0;
}

int SyncAllVoices() {
  return FindVoice() == nullptr ? S_SERDVNA : 0;  // One voice is always in step.
}

int CountVoiceNotes(int number) {
  const Voice* voice = FindVoice(number);
  // Includes the note that is sounding now.
  return voice == nullptr ? 0 : static_cast<int>(voice->queue.size());
}

int SetVoiceThreshold(int number, int notes) {
  Voice* voice = FindVoice(number);
  if (voice == nullptr) return S_SERDVNA;
  voice->threshold = std::max(notes, 0);
  return 0;
}

FarAddress GetThresholdEvent() {
  CreateFixedBlockOnce(kSoundEventSelector, sizeof(uint16_t));
  // Brings the event up to date, since notes may have ended since the last call.
  FindVoice();
  return kThresholdEvent;
}

int GetThresholdStatus() {
  const auto status = ReadFar<uint16_t>(GetThresholdEvent());
  // Reading clears the event, so each crossing is reported once.
  WriteFar<uint16_t>(kThresholdEvent, 0);
  return status;
}

int WaitSoundState(int state) {
  if (!Within(state, S_QUEUEEMPTY, S_ALLTHRESHOLD)) return S_SERDST;
  // Looks the voice up again each time, because notes end, and the voice may be closed, during the
  // sleep.
  while (const Voice* voice = FindVoice()) {
    if (!voice->isPlaying || (state != S_QUEUEEMPTY && voice->queue.size() < voice->threshold)) {
      break;
    }
    // Rounded up, so that 62.5 milliseconds sleep for 63 and the note is over on waking.
    const double wait = std::max(std::ceil(voice->UntilFirstNoteEnds()), 0.0);
    if (gSleep == nullptr || !gSleep(static_cast<uint32_t>(wait))) break;
  }
  return 0;
}

void SetSoundSleeper(bool (*sleep)(uint32_t)) {
  gSleep = sleep;
}

}  // namespace zem
