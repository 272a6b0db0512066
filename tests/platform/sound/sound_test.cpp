#include <gtest/gtest.h>

#include "platform/base/constants.h"
#include "platform/host/headless_host.h"
#include "platform/sound/speaker.h"
#include "platform/sound/voices.h"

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
      waves += sample > 0 && previous <= 0;
      previous = sample;
    }
    return waves;
  }

  HeadlessHost host_;
};

TEST_F(Sound, TheSpeakerFollowsItsPorts) {
  WriteSpeakerPort(0x43, 0xB6);
  WriteSpeakerPort(0x42, 1193 & 0xFF);
  WriteSpeakerPort(0x42, 1193 >> 8);
  EXPECT_EQ(CountWaves(100), 0);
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
  EXPECT_EQ(SetVoiceNote(1, 1, 4, 0), S_SERQFUL);
  StartSound();
  EXPECT_NEAR(CountWaves(1000), 440, 1);
  EXPECT_NEAR(CountWaves(1000), 880 * 0.75, 1);

  host_.Advance(999);
  EXPECT_EQ(GetThresholdStatus(), 0);
  host_.Advance(1);
  EXPECT_EQ(CountVoiceNotes(1), 1);
  EXPECT_EQ(GetThresholdStatus(), 1);
  SetSoundSleeper([](uint32_t milliseconds) {
    static_cast<HeadlessHost*>(gHost)->Advance(milliseconds);
    return true;
  });
  WaitSoundState(S_QUEUEEMPTY);
  EXPECT_EQ(host_.Milliseconds(), 1750u);
}

}  // namespace
}  // namespace zem
