/*
 * Checks the pitch and timing of the speaker and the voices by counting waves in the samples they
 * produce. The Sound fixture uses a headless host whose clock moves only when advanced, while
 * PitchThroughSdl lets real time pass and reads the samples from a file. Both call ResetSound
 * before they clear gHost, while the host still exists.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "platform/base/constants.h"
#include "platform/host/headless_host.h"
#include "platform/host/sdl_host.h"
#include "platform/sound/speaker.h"
#include "platform/sound/voices.h"
#include "support/paths.h"

namespace zem {
namespace {

class Sound : public testing::Test {
 protected:
  void SetUp() override { gHost = &host_; }
  void TearDown() override {
    ResetSound();
    gHost = nullptr;
  }

  /// The number of waves in the next milliseconds.
  int CountWaves(int milliseconds) {
    int waves = 0;
    int16_t previous = 0;
    for (int16_t sample : host_.Listen(kAudioSamplesPerSecond * milliseconds / 1000)) {
      // A wave counts where the samples rise above zero. A cut at either end can add or lose one,
      // hence the tolerance of 1 in the tests.
      waves += sample > 0 && previous <= 0;
      previous = sample;
    }
    return waves;
  }

  HeadlessHost host_;
};

TEST_F(Sound, TheSpeakerFollowsItsPorts) {
  // Sets the timer channel of the speaker to take its divisor as low byte, then high byte. The
  // timer runs at about 1,193,182 Hz, so 1193 gives 1000 Hz.
  WriteSpeakerPort(0x43, 0xB6);
  WriteSpeakerPort(0x42, 1193 & 0xFF);
  WriteSpeakerPort(0x42, 1193 >> 8);
  EXPECT_EQ(CountWaves(100), 0);
  // The two low bits connect the timer to the speaker; until then it is silent. The other bits are
  // kept.
  WriteSpeakerPort(0x61, *ReadSpeakerPort(0x61) | 3);
  EXPECT_NEAR(CountWaves(1000), 1000, 1);
  StopSpeaker();
  EXPECT_EQ(CountWaves(100), 0);
}

TEST_F(Sound, TheVoicePlaysItsQueueInTime) {
  EXPECT_EQ(SetVoiceNote(1, 34, 4, 0), S_SERDVNA);
  ASSERT_EQ(OpenSound(), 1);
  SetVoiceQueueSize(1, 12);
  SetVoiceAccent(1, 60, 100, S_LEGATO, 0);
  SetVoiceThreshold(1, 2);
  EXPECT_EQ(SetVoiceNote(1, 34, 4, 0), 0);
  EXPECT_EQ(SetVoiceNote(1, 46, 8, 1), 0);
  // The queue has room for just the two notes above.
  EXPECT_EQ(SetVoiceNote(1, 1, 4, 0), S_SERQFUL);
  StartSound();
  EXPECT_NEAR(CountWaves(1000), 440, 1);
  // At 60 quarters a minute a quarter lasts 1000 ms, and a dotted eighth 500 + 250 = 750 ms. Note
  // 46 is an octave above 34 and so sounds at 880 Hz for three quarters of this second.
  EXPECT_NEAR(CountWaves(1000), 880 * 0.75, 1);

  // Listening did not move the clock, so the first note is still playing until 1000 ms. Then one
  // note is left, which is below the threshold of 2.
  host_.Advance(999);
  EXPECT_EQ(GetThresholdStatus(), 0);
  host_.Advance(1);
  EXPECT_EQ(CountVoiceNotes(1), 1);
  EXPECT_EQ(GetThresholdStatus(), 1);
  // Waiting moves the host's clock instead of really sleeping.
  SetSoundSleeper([](uint32_t milliseconds) {
    static_cast<HeadlessHost*>(gHost)->Advance(milliseconds);
    return true;
  });
  WaitSoundState(S_QUEUEEMPTY);
  EXPECT_EQ(host_.Milliseconds(), 1750u);
}

/// Sounds the speaker for a while through SDL, whose disk driver writes the samples into a file
/// instead of playing them, and measures the pitch of what was written there.
double PitchThroughSdl(uint32_t hertz) {
  const std::string file = "heard" + std::to_string(hertz) + ".raw";
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  {
    // The host is destroyed at the end of this block, before the file is read.
    const std::unique_ptr<Host> host = OpenDisplayHost();
    if (host == nullptr) return 0;
    gHost = host.get();
    StartSpeaker(hertz);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    ResetSound();
    gHost = nullptr;
  }
  const std::string bytes = test::ReadFile(file);
  std::vector<int16_t> samples(bytes.size() / sizeof(int16_t));
  std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(int16_t));
  // The device may start before the speaker and go on after it, so count from wave to wave.
  std::vector<size_t> rises;
  for (size_t i = 1; i < samples.size(); ++i) {
    if (samples[i] > 0 && samples[i - 1] <= 0) rises.push_back(i);
  }
  if (rises.size() < 2) return 0;
  // Between the first and last of n rises lie n - 1 whole waves.
  return (rises.size() - 1) * double(kAudioSamplesPerSecond) / double(rises.back() - rises.front());
}

TEST(SoundDevice, HearsThePitchOfTheSpeaker) {
  for (const uint32_t hertz : {440u, 1000u}) EXPECT_NEAR(PitchThroughSdl(hertz), hertz, 2) << hertz;
}

}  // namespace
}  // namespace zem
