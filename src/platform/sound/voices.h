#pragma once

// The sound driver. It has one voice, number 1, which plays a queue of notes in the background.
// An int result is 0 for success, or one of the S_SER constants.

#include <cstdint>

#include "platform/base/far_memory.h"

namespace zem {

/// Returns the number of voices; S_SERDVNA if the driver is open already.
int OpenSound();
void CloseSound();

/// A note takes 6 bytes. Only while nothing is playing.
int SetVoiceQueueSize(int voice, int bytes);

/// For the notes that follow: quarter notes to a minute (32 to 255), a volume up to 255, one of
/// S_NORMAL, S_LEGATO and S_STACCATO, and half tones to add (up to 83).
int SetVoiceAccent(int voice, int tempo, int volume, int mode, int pitch);

/// The square wave, shape 0, is the only one.
int SetVoiceEnvelope(int voice, int shape, int repeat);

/// The note 1 to 84, of which 34 is the A of 440 Hz, or 0 for a rest. A length of 4 is a quarter
/// note, and each dot makes it half as long again.
int SetVoiceNote(int voice, int note, int length, int dots);

/// The frequency has the hertz in its high word and their fraction in its low word. These two count
/// in ticks of 2.5 ms.
int SetVoiceSound(int voice, uint32_t frequency, int duration);
int SetSoundNoise(int source, int duration);

/// Plays until the queue is empty.
int StartSound();

/// Empties the queue too.
int StopSound();
int SyncAllVoices();
int CountVoiceNotes(int voice);

/// The threshold is reached when the queue falls below that many notes.
int SetVoiceThreshold(int voice, int notes);

/// Bit 0 tells whether the threshold was reached since the last call.
int GetThresholdStatus();

/// The address of a word with the same bit, which every call of the driver brings up to date.
FarAddress GetThresholdEvent();

/// Waits for S_QUEUEEMPTY, S_THRESHOLD or S_ALLTHRESHOLD, but only as long as notes are playing.
int WaitSoundState(int state);

/// How WaitSoundState passes the time. The function returns false to end the wait early. Without
/// one, nothing is waited for.
void SetSoundSleeper(bool (*sleep)(uint32_t milliseconds));

}  // namespace zem
